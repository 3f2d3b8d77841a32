/*
 * Runs jsonmap::coerce over tables of JSON texts, one table for each target type: text, bool, int,
 * 64-bit integer and double. A row pairs a JSON text with the expected result; checkCases parses
 * it, calls coerce on a target that already holds a known value, then compares both the returned
 * flag and the target. The raw boost::json::value target is checked by hand in the last test. One
 * contract holds throughout: coerce returns true after writing, or false with the target left as
 * it was.
 */
#include "platform/json/coerce.h"

#include <gtest/gtest.h>

#include <QString>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// An expected false, 0 or empty text still means a successful read; only nullopt stands for a
// refusal.
template <class T>
struct Case {
  std::string json;
  std::optional<T> expected;  // nullopt: the value is not read and the target stays as it was
};

// Pass an untouched value that no readable row expects, such as -99 for numbers. A refused row
// like "12abc" must then return false and still show -99, which catches a partial write.
template <class T>
void checkCases(const std::vector<Case<T>>& cases, T untouched) {
  for (const auto& c : cases) {
    SCOPED_TRACE("json: " + c.json);
    // boost::json::parse throws on malformed text, so a row can only hold valid JSON. 1e999 does
    // parse, and it is coerce that has to refuse it.
    const boost::json::value from = boost::json::parse(c.json);
    T out = untouched;
    const bool read = jsonmap::coerce(from, out);
    EXPECT_EQ(read, c.expected.has_value());
    EXPECT_EQ(out, c.expected.value_or(untouched));
  }
}

// Whole numbers must not pass through double on their way to text: 9007199254740993 is 2^53 + 1
// and would come out ending in 992. Booleans become 1 and 0, not words.
TEST(CoerceTest, Text) {
  checkCases<QString>(
      {
          {R"("abc")", "abc"},
          {R"("")", ""},
          {R"("中文 €")", QString::fromUtf8("中文 €")},
          {"12", "12"},
          {"-7", "-7"},
          {"9007199254740993", "9007199254740993"},
          {"18446744073709551615", "18446744073709551615"},
          {"12.5", "12.5"},
          {"12.0", "12"},
          {"-0.0", "0"},
          {"0.1", "0.1"},
          {"0.30000000000000004", "0.30000000000000004"},
          {"1e21", "1e+21"},
          {"true", "1"},
          {"false", "0"},
          {"null", std::nullopt},
          {"{}", std::nullopt},
          {"[1]", std::nullopt},
          {"1e999", std::nullopt},
      },
      QStringLiteral("unchanged"));
}

// Words match whatever their case or outer spaces. Numeric text is true when it is not zero, and
// "0.5" being true shows that it is not cut to an integer first.
TEST(CoerceTest, Bool) {
  // With a single start value a stray write could hide: a refused row that wrote false over false
  // would pass. Running the table from both values exposes it.
  for (bool untouched : {false, true}) {
    checkCases<bool>(
        {
            {"true", true},
            {"false", false},
            {"1", true},
            {"0", false},
            {"-3", true},
            {"2.5", true},
            {"0.0", false},
            {R"("true")", true},
            {R"("TRUE")", true},
            {R"("yes")", true},
            {R"("false")", false},
            {R"(" No ")", false},
            {R"("1")", true},
            {R"("0")", false},
            {R"("0.5")", true},
            {R"("abc")", std::nullopt},
            {R"("")", std::nullopt},
            {R"("t")", std::nullopt},
            {"null", std::nullopt},
            {"[]", std::nullopt},
            {"{}", std::nullopt},
            {"1e999", std::nullopt},
        },
        untouched);
  }
}

// The fraction is cut toward zero before the range is judged: 2147483647.9 gives 2147483647, while
// 2147483648 is refused, not clamped. Text may have outer spaces, a plus sign, a fraction or an
// exponent, but all of it must form one decimal number, so "12abc" and "0x10" fail.
TEST(CoerceTest, Int) {
  checkCases<int>(
      {
          {"12", 12},
          {"-12", -12},
          {"12.9", 12},
          {"-12.9", -12},
          {"2147483647", 2147483647},
          {"-2147483648", std::numeric_limits<int>::min()},
          {"2147483647.9", 2147483647},
          {"-2147483648.9", std::numeric_limits<int>::min()},
          {"2147483648", std::nullopt},
          {"-2147483649", std::nullopt},
          {"3e9", std::nullopt},
          {"18446744073709551615", std::nullopt},
          {"true", 1},
          {"false", 0},
          {R"("12")", 12},
          {R"(" 42 ")", 42},
          {R"("+7")", 7},
          {R"("12.5")", 12},
          {R"("1e3")", 1000},
          {R"("-0")", 0},
          {R"("12abc")", std::nullopt},
          {R"("abc")", std::nullopt},
          {R"("")", std::nullopt},
          {R"("nan")", std::nullopt},
          {R"("inf")", std::nullopt},
          {R"("0x10")", std::nullopt},
          {R"("1 2")", std::nullopt},
          {R"("99999999999")", std::nullopt},
          {"1e999", std::nullopt},
          {"-1e999", std::nullopt},
          {"null", std::nullopt},
          {"[1]", std::nullopt},
          {R"({"a":1})", std::nullopt},
      },
      -99);
}

// The text "9223372036854775807" has to be read as an integer, because a double would round it up
// to 2^63, one past max. 9.2e18 lies below 2^63, about 9.223e18, and is read; 9.3e18 is not.
TEST(CoerceTest, Int64) {
  constexpr qint64 max = std::numeric_limits<qint64>::max();
  constexpr qint64 min = std::numeric_limits<qint64>::min();
  checkCases<qint64>(
      {
          {"9223372036854775807", max},
          {"-9223372036854775808", min},
          {"9223372036854775808", std::nullopt},
          {"-9223372036854775809", min},  // as a double it rounds to -2^63 exactly
          {"18446744073709551615", std::nullopt},
          {"9.2e18", 9200000000000000000},
          {"9.3e18", std::nullopt},
          {"-9.3e18", std::nullopt},
          {"1e300", std::nullopt},
          {R"("9223372036854775807")", max},
          {R"("9223372036854775808")", std::nullopt},
          {R"("-9223372036854775808")", min},
          {R"("1e-999")", 0},
          {"12.75", 12},
          {"true", 1},
          {"1e999", std::nullopt},
      },
      -99);
}

// Too small and too large differ: 1e-400 becomes 0, but 1e999 is refused rather than stored as
// infinity. Text may be looser than a JSON number, as in "5." and ".5", yet it needs a digit in
// the mantissa and another after an e.
TEST(CoerceTest, Double) {
  checkCases<double>(
      {
          {"12", 12.0},
          {"12.5", 12.5},
          {"-0.25", -0.25},
          {"18446744073709551615", 18446744073709551615.0},
          {"123456789012345678901234567890", 1.2345678901234568e29},
          {"1e-999", 0.0},
          {"true", 1.0},
          {"false", 0.0},
          {R"("12.5")", 12.5},
          {R"("-3")", -3.0},
          {R"("5.")", 5.0},
          {R"(".5")", 0.5},
          {R"("1E2")", 100.0},
          {R"("1e-400")", 0.0},
          {R"("0.000e-99999999999999")", 0.0},
          {R"("1e999")", std::nullopt},
          {R"("1e99999999999999999999")", std::nullopt},
          {R"("-")", std::nullopt},
          {R"(".")", std::nullopt},
          {R"("e5")", std::nullopt},
          {R"("1e")", std::nullopt},
          {R"("1e+")", std::nullopt},
          {R"("--1")", std::nullopt},
          {R"("1.2.3")", std::nullopt},
          {R"("NaN")", std::nullopt},
          {R"("Infinity")", std::nullopt},
          {"1e999", std::nullopt},
          {"-1e999", std::nullopt},
          {"null", std::nullopt},
          {"[]", std::nullopt},
      },
      -99.0);
}

// The null inside the array is copied with the rest; a null at the top counts as no value and
// leaves the target alone.
TEST(CoerceTest, RawValueCopiesAnythingButNull) {
  const boost::json::value object = boost::json::parse(R"({"a":[1,"b",null]})");
  boost::json::value out;
  ASSERT_TRUE(jsonmap::coerce(object, out));
  EXPECT_EQ(out, object);

  boost::json::value kept = "kept";
  EXPECT_FALSE(jsonmap::coerce(boost::json::value(nullptr), kept));
  EXPECT_EQ(kept, boost::json::value("kept"));
}

}  // namespace
