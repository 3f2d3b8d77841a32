/*
 * Builds a channel name and shortens a price text, working on characters without parsing a number.
 */
#include "app/market/NSStringNote.h"

namespace NSStringNote {

QString channelNameWithSymbol(const QString& symbol) {
  return QStringLiteral("market_data.") + symbol;
}

QString subStringWithPrecision(const QString& text, int precision) {
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0 || precision < 0) return text;
  if (precision == 0) return text.left(point);
  // "1.2345" with 2 has its point at 1, so 4 characters stay: "1.23". A shorter text such as "1.2"
  // comes back whole, without padding.
  return text.left(point + 1 + precision);
}

}  // namespace NSStringNote
