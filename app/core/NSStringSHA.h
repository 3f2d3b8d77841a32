#pragma once

#include <QString>

// Lower-case hex digests of all the UTF-8 bytes of a text.
namespace NSStringSHA {

QString sha1(const QString& text);
QString sha224(const QString& text);
QString sha256(const QString& text);
QString sha384(const QString& text);
QString sha512(const QString& text);

}  // namespace NSStringSHA
