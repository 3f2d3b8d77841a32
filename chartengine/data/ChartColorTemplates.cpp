/*
 * Builds lists of colour objects from fixed component tables and turns colour text into a colour
 * object. The text is lower-cased once and its prefix picks the reader: a leading '#' goes to the
 * hexadecimal reader, and the rgb, rgba and argb forms go to a scanner. The scanner keeps one
 * position that its calls move forward, so they must follow the order of the items in the text.
 * Both readers end in the same conversion from components out of 255, while the palettes and the
 * clear fallback make their colours directly.
 */
#include "chartengine/data/ChartColorTemplates.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace chartengine {
namespace {

struct Rgb {
  int red;
  int green;
  int blue;
};

template <size_t N>
std::vector<NSUIColor> palette(const std::array<Rgb, N>& colors) {
  std::vector<NSUIColor> list;
  list.reserve(N);
  for (const Rgb& color : colors)
    list.push_back(makeNSUIColor(color.red, color.green, color.blue));
  return list;
}

// A colour from components out of 255, which may lie outside 0 ... 255, and an alpha fraction.
NSUIColor colorFromComponents(double red, double green, double blue, double alpha) {
  // std::clamp returns NaN for NaN, so that case is turned into 0 first.
  const double a = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
  // The components are divided but not clamped, so 510 is passed on as 2.0; only alpha is held
  // within 0 ... 1.
  return makeNSUIColor(QColor::fromRgbF(static_cast<float>(red / 255.0),
                                        static_cast<float>(green / 255.0),
                                        static_cast<float>(blue / 255.0), static_cast<float>(a)));
}

// Knows lower-case letters only and relies on colorFromString having lower-cased the text: 'c'
// gives 12.
int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return 0;  // not a hexadecimal digit: counts as 0
}

// Reads the text the way the colour texts are written: white space before an item is skipped,
// an item that cannot be read leaves the position where it was.
class TextScanner {
 public:
  // Keeps a view, not a copy, so the text must outlive the scanner.
  explicit TextScanner(QStringView text) : text_(text) {}

  // Moves past the keyword only on an exact, case-sensitive match at the position after any white
  // space.
  bool scanString(QStringView keyword) {
    skipWhiteSpace();
    if (!text_.mid(position_).startsWith(keyword)) return false;
    position_ += keyword.size();
    return true;
  }

  // Skips a run of any length, even none, of characters from the set in any order. Separators are
  // therefore optional: "1 2" and "1,,2" both lead on to the 2.
  void scanCharacters(QStringView set) {
    skipWhiteSpace();
    while (position_ < text_.size() && set.contains(text_[position_]))
      ++position_;
  }

  // Reads an optional sign and ASCII digits. A sign without a digit after it reads nothing, and
  // the position stays in front of the sign.
  std::optional<int> scanInt() {
    skipWhiteSpace();
    qsizetype at = position_;
    bool negative = false;
    if (at < text_.size() && (text_[at] == u'-' || text_[at] == u'+')) {
      negative = text_[at] == u'-';
      ++at;
    }
    const qsizetype digitsStart = at;
    long long value = 0;
    while (at < text_.size() && text_[at].isDigit() && text_[at].unicode() < 128) {
      // Once the value has passed the int range, further digits are consumed but no longer added,
      // so the long long cannot overflow. "99999999999" stops growing at 9999999999 and is clamped
      // to 2147483647 below.
      if (value <= std::numeric_limits<int>::max())
        value = value * 10 + (text_[at].unicode() - u'0');
      ++at;
    }
    if (at == digitsStart) return std::nullopt;
    position_ = at;
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
  }

  // Needs at least one digit, before or after the point, so ".5" and "5." are both read while "."
  // is not.
  std::optional<float> scanFloat() {
    skipWhiteSpace();
    qsizetype at = position_;
    if (at < text_.size() && (text_[at] == u'-' || text_[at] == u'+')) ++at;
    qsizetype digits = 0;
    while (at < text_.size() && isAsciiDigit(text_[at]))
      ++at, ++digits;
    if (at < text_.size() && text_[at] == u'.') {
      ++at;
      while (at < text_.size() && isAsciiDigit(text_[at]))
        ++at, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // The exponent belongs to the number only if a digit follows it; "2em" reads 2 and leaves the
    // position at the 'e'.
    if (at < text_.size() && (text_[at] == u'e' || text_[at] == u'E')) {
      qsizetype exponent = at + 1;
      if (exponent < text_.size() && (text_[exponent] == u'-' || text_[exponent] == u'+'))
        ++exponent;
      if (exponent < text_.size() && isAsciiDigit(text_[exponent])) {
        at = exponent;
        while (at < text_.size() && isAsciiDigit(text_[at]))
          ++at;
      }
    }
    const QString number = text_.mid(position_, at - position_).toString();
    position_ = at;
    return number.toFloat();
  }

 private:
  static bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

  void skipWhiteSpace() {
    while (position_ < text_.size() && text_[position_].isSpace())
      ++position_;
  }

  QStringView text_;
  qsizetype position_ = 0;
};

// Used as sets of single characters for scanCharacters, not as texts to match whole.
const QString kOpening = QStringLiteral("( ");
const QString kSeparators = QStringLiteral(", ");

// Reads "red, green, blue" as whole numbers; a component that cannot be read counts as 0.
Rgb scanComponents(TextScanner& scanner) {
  // An unreadable component is not skipped, so those after it count as 0 too: "1, x, 3" gives 1,
  // 0, 0.
  Rgb color{0, 0, 0};
  color.red = scanner.scanInt().value_or(0);
  scanner.scanCharacters(kSeparators);
  color.green = scanner.scanInt().value_or(0);
  scanner.scanCharacters(kSeparators);
  color.blue = scanner.scanInt().value_or(0);
  return color;
}

// Takes the digits after the '#' and picks the layout by their count; any count other than 8, 6 or
// 3 keeps the starting values, opaque black.
NSUIColor colorFromHex(QStringView digits) {
  int alpha = 255, red = 0, green = 0, blue = 0;
  // Two digits make one component: "8c" gives 8 * 16 + 12 = 140.
  auto pair = [&](qsizetype at) { return hexDigit(digits[at]) * 16 + hexDigit(digits[at + 1]); };
  // Alpha comes first in the long form: "80ff0000" is red with alpha 128 / 255, about 0.5.
  if (digits.size() == 8) {
    alpha = pair(0);
    red = pair(2);
    green = pair(4);
    blue = pair(6);
  } else if (digits.size() == 6) {
    red = pair(0);
    green = pair(2);
    blue = pair(4);
  } else if (digits.size() == 3) {
    // Times 17 is the same as writing the digit twice: 'a' gives 170, which is "aa".
    red = hexDigit(digits[0]) * 17;
    green = hexDigit(digits[1]) * 17;
    blue = hexDigit(digits[2]) * 17;
  }
  return colorFromComponents(red, green, blue, alpha / 255.0);
}

}  // namespace

std::vector<NSUIColor> ChartColorTemplates::liberty() {
  return palette(std::array<Rgb, 5>{
      {{207, 248, 246}, {148, 212, 212}, {136, 180, 187}, {118, 174, 175}, {42, 109, 130}}});
}

std::vector<NSUIColor> ChartColorTemplates::joyful() {
  return palette(std::array<Rgb, 5>{
      {{217, 80, 138}, {254, 149, 7}, {254, 247, 120}, {106, 167, 134}, {53, 194, 209}}});
}

std::vector<NSUIColor> ChartColorTemplates::pastel() {
  return palette(std::array<Rgb, 5>{
      {{64, 89, 128}, {149, 165, 124}, {217, 184, 162}, {191, 134, 134}, {179, 48, 80}}});
}

std::vector<NSUIColor> ChartColorTemplates::colorful() {
  return palette(std::array<Rgb, 5>{
      {{193, 37, 82}, {255, 102, 0}, {245, 199, 0}, {106, 150, 31}, {179, 100, 53}}});
}

std::vector<NSUIColor> ChartColorTemplates::vordiplom() {
  return palette(std::array<Rgb, 5>{
      {{192, 255, 140}, {255, 247, 140}, {255, 208, 140}, {140, 234, 255}, {255, 140, 157}}});
}

std::vector<NSUIColor> ChartColorTemplates::material() {
  return palette(
      std::array<Rgb, 4>{{{46, 204, 113}, {241, 196, 15}, {231, 76, 60}, {52, 152, 219}}});
}

NSUIColor ChartColorTemplates::colorFromString(const QString& colorString) {
  // The prefix tests and hexDigit need lower case, and this local string is what the scanners
  // view.
  const QString text = colorString.toLower();

  if (text.startsWith(QLatin1Char('#'))) return colorFromHex(QStringView(text).mid(1));

  // Must come before the "rgb" test, which this text would pass as well; that branch would then
  // stop at the 'a' and read every component as 0.
  if (text.startsWith(QLatin1String("rgba"))) {
    TextScanner scanner(text);
    scanner.scanString(u"rgba");
    scanner.scanCharacters(kOpening);
    const Rgb color = scanComponents(scanner);
    scanner.scanCharacters(kSeparators);
    // A missing or unreadable alpha means opaque.
    const float alpha = scanner.scanFloat().value_or(1.0f);
    return colorFromComponents(color.red, color.green, color.blue, alpha);
  }

  if (text.startsWith(QLatin1String("argb"))) {
    TextScanner scanner(text);
    scanner.scanString(u"argb");
    scanner.scanCharacters(kOpening);
    const float alpha = scanner.scanFloat().value_or(1.0f);
    scanner.scanCharacters(kSeparators);
    const Rgb color = scanComponents(scanner);
    return colorFromComponents(color.red, color.green, color.blue, alpha);
  }

  if (text.startsWith(QLatin1String("rgb"))) {
    TextScanner scanner(text);
    scanner.scanString(u"rgb");
    scanner.scanCharacters(kOpening);
    const Rgb color = scanComponents(scanner);
    return colorFromComponents(color.red, color.green, color.blue, 1.0);
  }

  return makeNSUIColor(QColor(0, 0, 0, 0));
}

}  // namespace chartengine
