#pragma once

#include <QString>
#include <QVariant>

// Log texts of collections that show each element's own text (Chinese included) instead of an
// escaped form.
namespace NSArrayLog {

// "(\n", then "\t<element>,\n" per element, then ")".
QString descriptionWithLocale(const QVariantList& array);

}  // namespace NSArrayLog

namespace NSDictionaryLog {

// "{\n", then "\t<key> = <value>;\n" per entry in key order, then "}\n".
QString descriptionWithLocale(const QVariantMap& dictionary);

}  // namespace NSDictionaryLog
