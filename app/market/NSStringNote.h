#pragma once

#include <QString>

// Two small text functions for quotes.
namespace NSStringNote {

// "market_data." followed by the symbol.
QString channelNameWithSymbol(const QString& symbol);
// The text cut, never rounded, after `precision` digits behind its first "."; with 0, the text
// before the point. A text without a point, or a negative precision, comes back unchanged.
QString subStringWithPrecision(const QString& text, int precision);

}  // namespace NSStringNote
