/*
 * Turns one plain value into its JSON form and answers whether there was anything to write; toJson
 * drops a refused member, while writeList puts null in its place.
 */
#include "platform/json/to_json.h"

#include <cmath>

namespace jsonmap::detail {

bool writeScalar(const QString& from, boost::json::value& out) {
  // Boost.JSON copies the text into `out`, so `utf8` may go at return.
  const QByteArray utf8 = from.toUtf8();
  out = boost::json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  return true;
}

bool writeScalar(bool from, boost::json::value& out) {
  out = from;
  return true;
}

bool writeScalar(qint64 from, boost::json::value& out) {
  out = static_cast<std::int64_t>(from);
  return true;
}

bool writeScalar(double from, boost::json::value& out) {
  if (!std::isfinite(from)) return false;
  out = from;
  return true;
}

bool writeScalar(const boost::json::value& from, boost::json::value& out) {
  if (from.is_null()) return false;
  out = from;
  return true;
}

}  // namespace jsonmap::detail
