#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace gfx {
class Font;
}

// Money texts, the deposit bonus, small text edits and the app's folders.
namespace NSStringExtension {

// The number at the start of the text, as the platform's doubleValue reads it: blanks, an
// optional sign, digits with an optional fraction and exponent; 0 when the text does not start
// with a number or the number is beyond a double.
double doubleValue(const QString& text);
// The value with two decimals cut, not rounded ("%f" printing rounds at the sixth decimal
// first, so 1.9999999 gives "2.00"); the empty text for not-a-number and infinities.
QString dontRoundingWithDecimal(double value);
// The deposit bonus for a dollar amount: none below 100, half below 200, three quarters below
// 500, the full amount from 500 on; text that does not start with a number reads as 0.
QString bonusWithDollar(const QString& dollarText);
// The text up to two characters after the first "."; nothing without a ".".
std::optional<QString> persistTwo(const QString& text);
// The text before the first " +".
QString deleteTimeZone(const QString& text);

// The size the text takes in the font within the maximum size, lines measured from their
// origin without the font's leading.
QSizeF sizeWithFont(const QString& text, const gfx::Font& font, QSizeF maxSize);
QSizeF sizeWithText(const QString& text, const gfx::Font& font, QSizeF maxSize);

// Platform directory codes the app's folders answer to.
enum class SearchPathDirectory {
  Documents = 9,
  Caches = 13,
  ApplicationSupport = 14,
  PreferencePanes = 22,
};

QString pathForDocuments();
QString pathForCaches();
QString pathForMainBundle();
QString pathForTemp();
QString pathForPreferences();
// The folder of a directory code; the empty text for a code the app has no folder for.
QString pathForSystemFile(SearchPathDirectory directory);

QString filePathAtDocumentsWithFileName(const QString& fileName);
QString filePathAtCachesWithFileName(const QString& fileName);
QString filePathAtMainBundleWithFileName(const QString& fileName);
QString filePathAtTempWithFileName(const QString& fileName);
QString filePathAtPreferencesWithFileName(const QString& fileName);
QString filePathForSystemFile(SearchPathDirectory directory, const QString& fileName);

}  // namespace NSStringExtension
