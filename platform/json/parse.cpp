#include "platform/json/parse.h"

#include <QByteArray>
#include <algorithm>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>

#include "platform/json/member_table.h"
#include "platform/json/text_mapper.h"
#include "platform/json/text_repair.h"

namespace jsonmap {
namespace {

// A tree takes about as much memory as its text; the first block holds most bodies whole and
// the resource adds larger blocks when one does not fit.
constexpr std::size_t kSmallestFirstBlock = 4096;

std::optional<boost::json::value> parseText(std::string_view text) {
  boost::json::parse_options options;
  options.max_depth = detail::kMaxDepth;
  options.allow_invalid_utf8 = true;
  auto storage = boost::json::make_shared_resource<boost::json::monotonic_resource>(
      std::max(text.size(), kSmallestFirstBlock));
  boost::json::error_code error;
  boost::json::value parsed = boost::json::parse(text, error, std::move(storage), options);
  if (error) return std::nullopt;
  return parsed;
}

std::string_view viewOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::shared_ptr<const boost::json::value> parse(const QByteArray& bytes) {
  try {
    auto parsed = parseText(viewOf(bytes));
    if (!parsed) {
      // Only a body the parser refused pays for the second look.
      if (const auto repaired = detail::repairedJsonText(bytes))
        parsed = parseText(viewOf(*repaired));
    }
    if (!parsed) return nullptr;
    return std::make_shared<const boost::json::value>(std::move(*parsed));
  } catch (...) {
    // Allocation failures and the parser's size limits end up here.
    return nullptr;
  }
}

bool holdsObjectOrArray(const QByteArray& bytes) {
  if (detail::judgeBodyText(bytes) == detail::TextVerdict::objectOrArray) return true;
  const auto parsed = parse(bytes);
  return parsed && (parsed->is_object() || parsed->is_array());
}

QByteArray paddedBody(QByteArrayView text, qsizetype reserve) {
  QByteArray padded;
  padded.reserve(std::max(text.size(), reserve) + qsizetype(kBodyPadding));
  padded.append(text);
  return padded;
}

}  // namespace jsonmap
