/*
 * Checks how numbers become text, first in the number formatter itself and then in the value and
 * axis formatters that hold one. The tests also follow the flag and the optional decimal count
 * these wrappers carry beside it: setting a count adjusts the held formatter, while handing in a
 * formatter clears the flag and leaves that formatter's own settings alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chartengine/data/DefaultAxisValueFormatter.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/NumberFormatter.h"

namespace chartengine {
namespace {

// Passes null and zero for the other arguments, so the tests rely on the text coming from the
// value alone.
QString valueText(DefaultValueFormatter& formatter, double value) {
  return formatter.stringForValue(value, nullptr, 0, nullptr);
}

TEST(NumberFormatterTest, FractionDigitsGroupingAndRounding) {
  struct Case {
    double value;
    qint64 minDigits, maxDigits;
    bool grouping;
    const char* text;
  };
  // Grouping applies to the rounded number: 999.999 with two digits carries to 1000.00 and so
  // gains a separator.
  const Case cases[] = {
      {1234567.891, 0, 0, false, "1234568"},
      {1234567.891, 2, 2, true, "1,234,567.89"},
      {-1234.5, 1, 1, true, "-1,234.5"},
      {999.999, 2, 2, true, "1,000.00"},
      {2.5, 0, 0, false, "2"},  // halves go to the even neighbour
      {3.5, 0, 0, false, "4"},
      {1.5, 0, 3, false, "1.5"},  // trailing zeros down to the minimum
      {1.0, 1, 3, false, "1.0"},
      {0.0001, 0, 3, false, "0"},
      {12, -3, -3, true, "12"},  // a negative count means none
      {123, 0, 0, true, "123"},
  };
  for (const Case& c : cases) {
    NumberFormatter formatter;
    formatter.setMinimumFractionDigits(c.minDigits);
    formatter.setMaximumFractionDigits(c.maxDigits);
    formatter.setUsesGroupingSeparator(c.grouping);
    EXPECT_EQ(formatter.stringFromNumber(c.value), QString::fromUtf8(c.text)) << c.value;
  }
  NumberFormatter plain;
  EXPECT_EQ(plain.stringFromNumber(std::nan("")), QStringLiteral("NaN"));
  EXPECT_EQ(plain.stringFromNumber(-INFINITY), QStringLiteral("-∞"));
  // 1e300 has 301 digits before the point, so this length rules out an exponent, separators and a
  // fraction.
  EXPECT_EQ(plain.stringFromNumber(1e300).size(), 301);
}

TEST(DefaultValueFormatterTest, InitialisersSetTheFlagsAsTheirOwnersExpect) {
  const auto plain = DefaultValueFormatter::create();
  EXPECT_TRUE(plain->hasAutoDecimals());
  EXPECT_FALSE(plain->decimals());
  EXPECT_EQ(valueText(*plain, 1234.56), QStringLiteral("1235"));

  const auto given =
      DefaultValueFormatter::createWithFormatter(std::make_shared<NumberFormatter>());
  EXPECT_FALSE(given->hasAutoDecimals());
  EXPECT_FALSE(given->decimals());

  const auto two = DefaultValueFormatter::createWithDecimals(2);
  EXPECT_TRUE(two->hasAutoDecimals());
  EXPECT_EQ(two->decimals(), 2);
  EXPECT_EQ(valueText(*two, 1234.5), QStringLiteral("1,234.50"));
  // A count of 0 still turns grouping on, unlike the plain formatter above.
  EXPECT_EQ(valueText(*DefaultValueFormatter::createWithDecimals(0), 1234567.4),
            QStringLiteral("1,234,567"));
}

TEST(DefaultValueFormatterTest, WritingTheFormatterClearsTheFlagAndKeepsItsSettings) {
  const auto formatter = DefaultValueFormatter::createWithDecimals(2);
  formatter->setFormatter(std::make_shared<NumberFormatter>());
  EXPECT_FALSE(formatter->hasAutoDecimals());
  EXPECT_EQ(formatter->decimals(), 2);
  // 1234.5 is a tie that goes to the even 1234; the kept count of 2 isn't applied to the new
  // formatter.
  EXPECT_EQ(valueText(*formatter, 1234.5), QStringLiteral("1234")) << "not re-tuned";

  formatter->setFormatter(nullptr);
  EXPECT_EQ(valueText(*formatter, 1234.5), QString());
}

TEST(DefaultValueFormatterTest, WritingDecimalsRetunesTheFormatterAtOnce) {
  const auto formatter = DefaultValueFormatter::create();
  formatter->setDecimals(3);
  EXPECT_TRUE(formatter->hasAutoDecimals());
  EXPECT_EQ(valueText(*formatter, 1234.5), QStringLiteral("1,234.500"));
  // Clearing the count leaves the digits and grouping set by the earlier 3 in place.
  formatter->setDecimals(std::nullopt);
  EXPECT_FALSE(formatter->decimals());
  EXPECT_EQ(valueText(*formatter, 1234.5), QStringLiteral("1,234.500"));
}

TEST(DefaultAxisValueFormatterTest, FormatsLikeTheValueFormatter) {
  for (qint64 decimals : {0, 1, 4}) {
    const auto value = DefaultValueFormatter::createWithDecimals(decimals);
    const auto axis = DefaultAxisValueFormatter::createWithDecimals(decimals);
    for (double number : {0.0, -12345.678, 0.5, 1e9})
      EXPECT_EQ(axis->stringForValue(number, nullptr), valueText(*value, number));
  }
  const auto axis = DefaultAxisValueFormatter::create();
  // Even a null formatter clears the flag, and formatting then gives an empty string.
  axis->setFormatter(nullptr);
  EXPECT_FALSE(axis->hasAutoDecimals());
  EXPECT_EQ(axis->stringForValue(5, nullptr), QString());
}

}  // namespace
}  // namespace chartengine
