/*
 * Writes QVariant lists and maps as multi-line log text. Both writers call elementText() for each
 * value, and it calls them back for nested collections, so nesting is handled by recursion. Inner
 * lines get no extra indentation.
 */
#include "app/core/NSArrayLog.h"

namespace {

// An element's own text; nested collections are written the same way as the outer one.
QString elementText(const QVariant& element) {
  switch (element.typeId()) {
    case QMetaType::QVariantList:
      return NSArrayLog::descriptionWithLocale(element.toList());
    case QMetaType::QStringList:
      // toList() converts the string list, so both list types share one writer.
      return NSArrayLog::descriptionWithLocale(element.toList());
    case QMetaType::QVariantMap:
      return NSDictionaryLog::descriptionWithLocale(element.toMap());
    case QMetaType::Bool:
      // toString() would write "true" or "false" here.
      return element.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      break;
  }
  // An invalid variant matches no case above, and toString() would leave it blank.
  if (!element.isValid()) return QStringLiteral("<null>");
  return element.toString();
}

}  // namespace

namespace NSArrayLog {

QString descriptionWithLocale(const QVariantList& array) {
  QString text = QStringLiteral("(\n");
  for (const QVariant& element : array) {
    text += QLatin1Char('\t') + elementText(element) + QLatin1String(",\n");
  }
  return text + QLatin1Char(')');
}

}  // namespace NSArrayLog

namespace NSDictionaryLog {

QString descriptionWithLocale(const QVariantMap& dictionary) {
  QString text = QStringLiteral("{\n");
  for (auto entry = dictionary.cbegin(); entry != dictionary.cend(); ++entry) {
    text += QLatin1Char('\t') + entry.key() + QLatin1String(" = ") + elementText(entry.value()) +
            QLatin1String(";\n");
  }
  // A nested map ends its own line, so the outer separator starts the next one.
  return text + QLatin1String("}\n");
}

}  // namespace NSDictionaryLog
