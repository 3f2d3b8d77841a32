/*
 * Splits pattern and path at their slashes and compares them segment by segment, so a path matches
 * only with the same number of segments.
 */
#include "tools/broker/route.h"

namespace broker {
namespace {

std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    // A leading or trailing slash gives an empty segment: "/a/" becomes "", "a", "", so it does
    // not match "/a".
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::optional<PathParams> matchPath(std::string_view pattern, std::string_view path) {
  const auto wanted = segments(pattern);
  const auto given = segments(path);
  if (wanted.size() != given.size()) return std::nullopt;
  PathParams params;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i].size() > 1 && wanted[i].front() == ':') {
      if (given[i].empty()) return std::nullopt;
      // emplace keeps the first value if a pattern repeats a name.
      params.emplace(std::string(wanted[i].substr(1)), std::string(given[i]));
    } else if (wanted[i] != given[i]) {
      return std::nullopt;
    }
  }
  return params;
}

}  // namespace broker
