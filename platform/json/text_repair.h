#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace jsonmap::detail {

// The JSON text with the flaws parse() forgives rewritten so that the parser takes them (see
// parse.h): a lone escaped surrogate becomes "\ufffd", an exponent of ten digits or more
// becomes "999999999" with its sign, which reads as out of range the same way. Nothing when
// the text holds neither flaw. Works on any bytes; what is not JSON stays not JSON.
std::optional<QByteArray> repairedJsonText(QByteArrayView text);

}  // namespace jsonmap::detail
