#pragma once

#include <QByteArray>
#include <QString>

// Base64 with the standard alphabet and "=" padding.
namespace NSDataQV_Base64 {

// Lines of 64 characters (48 bytes) joined by CR LF, no line break after the last line.
QString base64EncodedString(const QByteArray& data);
// Decodes an ASCII text, skipping every character outside the alphabet wherever it stands
// (line breaks, blanks, "="); a text with a character beyond ASCII decodes as empty.
QByteArray dataFromBase64String(const QString& text);

}  // namespace NSDataQV_Base64
