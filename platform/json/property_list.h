#pragma once

// Reading an XML property list (the phone platform's resource format) into a JSON value, so
// that the mapper fills records from it as from a body:
//
//   <dict> → object (<key> names the value after it; a repeated key keeps the last value),
//   <array> → array, <string> → string, <integer> → a 64-bit integer, <real> → a double,
//   <true/> and <false/> → booleans.
//
// The root is the one element inside <plist>. Anything else makes the list unreadable: another
// element (<date>, <data>), a number that does not read as one, a <dict> whose keys and values
// do not alternate, text that is not well-formed XML, nesting deeper than kMaxDepth levels.
// External entities and the document type are never fetched. Never throws.

#include <boost/json/value.hpp>
#include <optional>

class QByteArray;
class QString;

namespace jsonmap {

inline constexpr int kPropertyListMaxDepth = 64;

// The list's root value; nothing when the text is not a readable property list.
std::optional<boost::json::value> parsePropertyList(const QByteArray& xml);

// The same from a file; nothing when it is missing or cannot be read.
std::optional<boost::json::value> readPropertyList(const QString& path);

}  // namespace jsonmap
