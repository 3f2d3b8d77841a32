#pragma once

#include <QtCore/qcontainerfwd.h>

#include <boost/json/fwd.hpp>
#include <string_view>

class QString;

namespace jsonmap {

// JSON's whitespace between tokens.
inline bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// How one JSON value becomes one scalar member. Each function writes `out` and answers true
// when the value can be read as that type; otherwise it leaves `out` untouched and answers
// false, so the member keeps its default (or an optional stays empty). The rules:
//
// - null, objects and arrays are never a scalar.
// - Numbers that are not finite (a literal such as 1e999 parses as infinity) are never read.
// - Numeric text is a number too: optional surrounding whitespace, an optional sign, digits
//   with an optional fraction, an optional exponent ("12", "-3.5", ".5", "1e3"). Anything else
//   ("12abc", "", "0x10", "nan", "inf") is not a number.
// - true and false count as the numbers 1 and 0.
//
// QString:  text as is (UTF-8); an integer as its decimal text; a double in its shortest
//           round-trip form, without a fraction when it is a whole number ("12", "12.5");
//           true and false as "1" and "0".
// bool:     true/false; a number is true when it is not zero; text "true"/"yes"/"false"/"no"
//           (any case) or numeric text by the number rule.
// int,      an integer in range; a double or numeric text truncated towards zero when the
// qint64:   result is in range; true/false as 1/0. Out-of-range values are not read (never
//           wrapped).
// double:   any finite number (large integers round to the nearest double); numeric text;
//           true/false as 1/0.
// value:    a raw boost::json::value member takes a copy of anything but null.
bool coerce(const boost::json::value& from, QString& out);
bool coerce(const boost::json::value& from, bool& out);
bool coerce(const boost::json::value& from, int& out);
bool coerce(const boost::json::value& from, qint64& out);
bool coerce(const boost::json::value& from, double& out);
bool coerce(const boost::json::value& from, boost::json::value& out);

// The same rules for a JSON string whose text (unescaped, UTF-8) is `text`: what the overloads
// above do with a string value, without building one.
bool coerceString(std::string_view text, QString& out);
bool coerceString(std::string_view text, bool& out);
bool coerceString(std::string_view text, int& out);
bool coerceString(std::string_view text, qint64& out);
bool coerceString(std::string_view text, double& out);

// The same rules for a JSON number held as a 64-bit integer (qint64) or as a double (as a document
// holds it), and so for true and false as the integers 1 and 0: what the overloads above do with
// such a value, without building one. An unsigned integer past the signed range has only the
// overloads above.
bool coerceNumber(qint64 number, QString& out);
bool coerceNumber(qint64 number, bool& out);
bool coerceNumber(qint64 number, int& out);
bool coerceNumber(qint64 number, qint64& out);
bool coerceNumber(qint64 number, double& out);
bool coerceNumber(double number, QString& out);
bool coerceNumber(double number, bool& out);
bool coerceNumber(double number, int& out);
bool coerceNumber(double number, qint64& out);
bool coerceNumber(double number, double& out);

}  // namespace jsonmap
