/*
 * Turns a Boost.JSON value into text by walking it recursively and appending to one string.
 * Numbers go through std::to_chars, while strings and object keys go through Boost's serializer,
 * which quotes and escapes them.
 */
#include "tools/broker/json_text.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <cmath>

namespace broker {
namespace {

template <class Number>
void writeNumber(std::string& out, Number number) {
  // Room enough: the longest shortest-form double takes 24 characters, as -1.7976931348623157e+308
  // does, and a 64-bit integer at most 20.
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, error == std::errc() ? end : digits);
}

void write(std::string& out, const boost::json::value& value) {
  switch (value.kind()) {
    case boost::json::kind::null:
      out += "null";
      return;
    case boost::json::kind::bool_:
      out += value.get_bool() ? "true" : "false";
      return;
    case boost::json::kind::int64:
      writeNumber(out, value.get_int64());
      return;
    case boost::json::kind::uint64:
      writeNumber(out, value.get_uint64());
      return;
    case boost::json::kind::double_:
      // to_chars would write "inf" or "nan" here, which JSON has no form for.
      if (std::isfinite(value.get_double())) {
        writeNumber(out, value.get_double());
      } else {
        out += "null";
      }
      return;
    case boost::json::kind::string:
      out += boost::json::serialize(value.get_string());
      return;
    case boost::json::kind::array: {
      out += '[';
      bool first = true;
      for (const boost::json::value& element : value.get_array()) {
        if (!first) out += ',';
        first = false;
        // The recursion goes as deep as the value is nested, and all levels append to the same
        // string.
        write(out, element);
      }
      out += ']';
      return;
    }
    case boost::json::kind::object: {
      out += '{';
      bool first = true;
      for (const auto& member : value.get_object()) {
        if (!first) out += ',';
        first = false;
        out += boost::json::serialize(member.key());
        out += ':';
        write(out, member.value());
      }
      out += '}';
      return;
    }
  }
}

}  // namespace

std::string jsonText(const boost::json::value& value) {
  std::string out;
  write(out, value);
  return out;
}

}  // namespace broker
