/*
 * Reads JSON values, bare text and plain numbers as scalar members. Apart from text output, raw
 * copies and the true/false words, an input is first reduced to an optional Number, which is empty
 * when it cannot be read as one. The fromNumber overloads then convert that Number to the member's
 * type and write the result only on success. Sharing this middle step keeps the coerce,
 * coerceString and coerceNumber families in agreement, so a change to a rule belongs there rather
 * than in one overload.
 */
#include "platform/json/coerce.h"

#include <QLocale>
#include <QString>
#include <boost/json/value.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace jsonmap {
namespace {

using boost::json::kind;
using boost::json::value;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The result is a view into the caller's buffer. Text of whitespace alone becomes empty, which
// numericShape then rejects.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isJsonSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isJsonSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// A number read from JSON or from text: an exact integer where there is one, else a double.
struct Number {
  // Tells which of the two fields below holds the value; the other stays 0.
  bool isInteger = false;
  std::int64_t integer = 0;
  double real = 0;

  double asDouble() const { return isInteger ? static_cast<double>(integer) : real; }
};

// The shape of numeric text, checked before any conversion so that from_chars never sees
// "nan", "inf" or hexadecimal forms.
struct NumericShape {
  bool negative = false;
  // Both digit runs are views into the text that was checked. One of them may be empty, as in ".5"
  // or "5.", but not both.
  std::string_view intDigits;
  std::string_view fracDigits;
  bool hasPoint = false;
  bool hasExponent = false;
  long long exponent = 0;  // clamped; only used to tell underflow from overflow
};

// Splits the text in one pass and succeeds only if all of it is used. "-12.50e3" gives negative,
// the digits "12" and "50", and exponent 3.
std::optional<NumericShape> numericShape(std::string_view text) {
  NumericShape shape;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) shape.negative = text[i++] == '-';
  const std::size_t intStart = i;
  while (i < text.size() && isDigit(text[i]))
    ++i;
  shape.intDigits = text.substr(intStart, i - intStart);
  if (i < text.size() && text[i] == '.') {
    shape.hasPoint = true;
    const std::size_t fracStart = ++i;
    while (i < text.size() && isDigit(text[i]))
      ++i;
    shape.fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (shape.intDigits.empty() && shape.fracDigits.empty()) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    shape.hasExponent = true;
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const std::size_t expStart = i;
    while (i < text.size() && isDigit(text[i])) {
      // Digits stop adding up once the exponent reaches a million, so it stays below ten million
      // and cannot overflow, while the loop still consumes the remaining digits.
      if (shape.exponent < 1'000'000) shape.exponent = shape.exponent * 10 + (text[i] - '0');
      ++i;
    }
    // An exponent mark needs at least one digit: "1e" and "1e+" are not numbers.
    if (i == expStart) return std::nullopt;
    if (negativeExponent) shape.exponent = -shape.exponent;
  }
  if (i != text.size()) return std::nullopt;
  return shape;
}

// Whether a number whose conversion was out of range is too small (rather than too large):
// the decimal position of its first significant digit lies below the units.
bool underflows(const NumericShape& shape) {
  // The power of ten of the first significant digit: 3 for "1234", -3 for "0.005". Adding the
  // exponent gives -400 for "1e-400", an underflow, and 400 for "1e400", an overflow.
  long long magnitude = 0;
  const auto firstNonZero = [](std::string_view digits) { return digits.find_first_not_of('0'); };
  if (auto k = firstNonZero(shape.intDigits); k != std::string_view::npos) {
    magnitude = static_cast<long long>(shape.intDigits.size() - k - 1);
  } else if (auto j = firstNonZero(shape.fracDigits); j != std::string_view::npos) {
    magnitude = -static_cast<long long>(j + 1);
  } else {
    // With no significant digit the value is zero whatever the exponent says.
    return true;
  }
  return magnitude + shape.exponent < 0;
}

std::optional<Number> numberFromText(std::string_view raw) {
  const std::string_view text = trimmed(raw);
  const auto shape = numericShape(text);
  // A shape also guarantees that the text is not empty, which the call to front() below needs.
  if (!shape) return std::nullopt;
  // from_chars takes no leading '+'.
  const std::string_view digits = text.front() == '+' ? text.substr(1) : text;
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  // Plain digits are tried as an integer first, to stay exact. Those beyond the 64-bit range fall
  // through and are read as a double, so "9223372036854775808" becomes 2^63.
  if (!shape->hasPoint && !shape->hasExponent) {
    Number number;
    auto [end, error] = std::from_chars(first, last, number.integer);
    if (error == std::errc() && end == last) {
      number.isInteger = true;
      return number;
    }
  }
  Number number;
  auto [end, error] = std::from_chars(first, last, number.real);
  // Too small a number is read as zero with its sign kept; too large a one is refused.
  if (error == std::errc::result_out_of_range && underflows(*shape)) {
    number.real = shape->negative ? -0.0 : 0.0;
  } else if (error != std::errc() || end != last || !std::isfinite(number.real)) {
    return std::nullopt;
  }
  return number;
}

// A JSON value read as a number under the rules in coerce.h; unsigned integers beyond the
// signed range become doubles.
std::optional<Number> numberFrom(const value& from) {
  switch (from.kind()) {
    case kind::int64:
      return Number{true, from.get_int64(), 0};
    case kind::uint64: {
      const std::uint64_t u = from.get_uint64();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return Number{true, static_cast<std::int64_t>(u), 0};
      }
      return Number{false, 0, static_cast<double>(u)};
    }
    case kind::double_:
      if (!std::isfinite(from.get_double())) return std::nullopt;
      return Number{false, 0, from.get_double()};
    case kind::bool_:
      return Number{true, from.get_bool() ? 1 : 0, 0};
    case kind::string:
      return numberFromText(from.get_string());
    default:
      return std::nullopt;
  }
}

// Truncates towards zero when the result fits [low, high]; never converts out of range.
template <class Int>
std::optional<Int> integerFrom(const Number& number) {
  constexpr auto low = std::numeric_limits<Int>::min();
  constexpr auto high = std::numeric_limits<Int>::max();
  if (number.isInteger) {
    // The comparison is made in 64 bits, before the cast, so 3000000000 is refused for an int
    // instead of wrapping.
    if (number.integer < low || number.integer > high) return std::nullopt;
    return static_cast<Int>(number.integer);
  }
  const double truncated = std::trunc(number.real);
  // 2^(digits) is exactly representable; the high bound is exclusive so that the cast of
  // a truncated value below it is always in range.
  constexpr double lowBound = static_cast<double>(low);
  // Negating the minimum gives the bound exactly: 2^31 for int, 2^63 for qint64. The qint64
  // maximum would itself round up to 2^63 as a double. So 2147483647.9 truncates to a valid int,
  // and 2147483648.0 is refused.
  constexpr double highBound = -static_cast<double>(low);
  if (!(truncated >= lowBound && truncated < highBound)) return std::nullopt;
  return static_cast<Int>(truncated);
}

// The second argument must already be in lower case. Only ASCII letters are folded.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

QString doubleText(double d) {
  if (d == 0) return QStringLiteral("0");
  constexpr double exactIntegerLimit = 9007199254740992.0;  // 2^53
  // Below 2^53 in size the cast to qint64 is in range and exact, so 12.0 gives "12". Larger whole
  // numbers take the shortest form below.
  if (std::trunc(d) == d && std::fabs(d) < exactIntegerLimit) {
    return QString::number(static_cast<qint64>(d));
  }
  return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A number read as each member type; nothing read when there is no number.
bool fromNumber(const std::optional<Number>& number, bool& out) {
  if (!number) return false;
  // A real is compared without truncating it, so 0.5 is true although it reads as 0 for an int.
  out = number->isInteger ? number->integer != 0 : number->real != 0;
  return true;
}

// Serves int and qint64. For bool and double the plain overloads win, being exact matches that are
// not templates.
template <class Int>
bool fromNumber(const std::optional<Number>& number, Int& out) {
  if (!number) return false;
  const auto integer = integerFrom<Int>(*number);
  if (!integer) return false;
  out = *integer;
  return true;
}

bool fromNumber(const std::optional<Number>& number, double& out) {
  if (!number) return false;
  out = number->asDouble();
  return true;
}

// Always holds a number; it is optional only to suit fromNumber.
std::optional<Number> integerNumber(qint64 integer) {
  return Number{true, integer, 0};
}

// Stops NaN before the bool conversion, where NaN != 0 would make it true.
std::optional<Number> realNumber(double real) {
  if (!std::isfinite(real)) return std::nullopt;
  return Number{false, 0, real};
}

// Whether the text is true or false by the bool rule; nothing when it is neither.
std::optional<bool> truthOf(std::string_view raw) {
  const std::string_view text = trimmed(raw);
  if (equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "yes")) return true;
  if (equalsIgnoringCase(text, "false") || equalsIgnoringCase(text, "no")) return false;
  return std::nullopt;
}

}  // namespace

bool coerce(const value& from, QString& out) {
  switch (from.kind()) {
    case kind::string: {
      const auto& text = from.get_string();
      out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      return true;
    }
    case kind::int64:
      return coerceNumber(qint64(from.get_int64()), out);
    // Formatted directly because a value past the signed range would lose digits as a double.
    case kind::uint64:
      out = QString::number(from.get_uint64());
      return true;
    case kind::double_:
      return coerceNumber(from.get_double(), out);
    case kind::bool_:
      // The cast selects the qint64 overload; a bare bool converts equally well to qint64 and
      // double, which is ambiguous.
      return coerceNumber(qint64(from.get_bool()), out);
    default:
      return false;
  }
}

bool coerce(const value& from, bool& out) {
  if (from.is_bool()) {
    out = from.get_bool();
    return true;
  }
  // Strings go through coerceString so that the words are tried before the number rule.
  if (from.is_string()) return coerceString(from.get_string(), out);
  return fromNumber(numberFrom(from), out);
}

bool coerce(const value& from, int& out) {
  return fromNumber(numberFrom(from), out);
}

// An unsigned 2^63 arrives here as a double and fails the exclusive upper bound, so it is not
// read.
bool coerce(const value& from, qint64& out) {
  return fromNumber(numberFrom(from), out);
}

bool coerce(const value& from, double& out) {
  return fromNumber(numberFrom(from), out);
}

// Always succeeds, and the text is not trimmed: surrounding whitespace is part of the value.
bool coerceString(std::string_view text, QString& out) {
  out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return true;
}

// " YES " is true by its word and "0.0" false by its number; "maybe" is neither, so out is left
// alone.
bool coerceString(std::string_view text, bool& out) {
  if (const auto truth = truthOf(text)) {
    out = *truth;
    return true;
  }
  return fromNumber(numberFromText(text), out);
}

bool coerceString(std::string_view text, int& out) {
  return fromNumber(numberFromText(text), out);
}

// Plain digits stay exact, but a point or exponent sends the text through a double:
// "9007199254740993" is kept, while "9007199254740993.0" gives 9007199254740992.
bool coerceString(std::string_view text, qint64& out) {
  return fromNumber(numberFromText(text), out);
}

bool coerceString(std::string_view text, double& out) {
  return fromNumber(numberFromText(text), out);
}

bool coerceNumber(qint64 number, QString& out) {
  out = QString::number(number);
  return true;
}

bool coerceNumber(qint64 number, bool& out) {
  return fromNumber(integerNumber(number), out);
}

bool coerceNumber(qint64 number, int& out) {
  return fromNumber(integerNumber(number), out);
}

bool coerceNumber(qint64 number, qint64& out) {
  return fromNumber(integerNumber(number), out);
}

bool coerceNumber(qint64 number, double& out) {
  return fromNumber(integerNumber(number), out);
}

bool coerceNumber(double number, QString& out) {
  // Checked here because this overload does not pass through realNumber.
  if (!std::isfinite(number)) return false;
  out = doubleText(number);
  return true;
}

bool coerceNumber(double number, bool& out) {
  return fromNumber(realNumber(number), out);
}

bool coerceNumber(double number, int& out) {
  return fromNumber(realNumber(number), out);
}

bool coerceNumber(double number, qint64& out) {
  return fromNumber(realNumber(number), out);
}

bool coerceNumber(double number, double& out) {
  return fromNumber(realNumber(number), out);
}

// Objects and arrays are accepted here, unlike in the scalar overloads; null leaves out as it was.
bool coerce(const value& from, value& out) {
  if (from.is_null()) return false;
  // A copy on the default resource: the model must not keep the parsed body's memory alive.
  out = value(from, boost::json::storage_ptr());
  return true;
}

}  // namespace jsonmap
