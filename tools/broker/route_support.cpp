#include "tools/broker/route_support.h"

#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace broker {

std::optional<std::string> paramText(const ReceivedRequest& request, std::string_view name) {
  if (auto value = request.queryValue(name)) return value;
  return request.formValue(name);
}

std::optional<long long> paramInt(const ReceivedRequest& request, std::string_view name) {
  const auto text = paramText(request, name);
  if (!text || text->empty()) return std::nullopt;
  if (const auto whole = wholeNumber(*text)) return whole;
  const auto number = paramDouble(request, name);
  if (!number || std::fabs(*number) > 9e15) return std::nullopt;
  return static_cast<long long>(*number);
}

std::optional<double> paramDouble(const ReceivedRequest& request, std::string_view name) {
  const auto text = paramText(request, name);
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  if (end != text->c_str() + text->size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> paramBool(const ReceivedRequest& request, std::string_view name) {
  const auto text = paramText(request, name);
  if (!text) return std::nullopt;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  return std::nullopt;
}

std::optional<long long> pathInt(const PathParams& params, const std::string& name) {
  const auto found = params.find(name);
  if (found == params.end()) return std::nullopt;
  return wholeNumber(found->second);
}

std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

Answer pagedList(const ReceivedRequest& request, const char* key, const boost::json::array& items) {
  const long long perPage = std::clamp(paramInt(request, "per_page").value_or(20), 1LL, 100LL);
  const long long pageNumber = std::max(paramInt(request, "page").value_or(1), 1LL);
  const long long offset = std::max(paramInt(request, "offset").value_or(0), 0LL);
  const long long total = static_cast<long long>(items.size());
  const long long totalPages = std::max(1LL, (total + perPage - 1) / perPage);

  boost::json::array slice;
  if (pageNumber <= totalPages) {
    const long long first = offset + (pageNumber - 1) * perPage;
    for (long long i = first; i < total && i < first + perPage; ++i)
      slice.push_back(items[static_cast<std::size_t>(i)]);
  }
  return Answer::json(200, boost::json::object{{key, std::move(slice)}})
      .withHeader("x-page", std::to_string(pageNumber))
      .withHeader("x-per-page", std::to_string(perPage))
      .withHeader("x-total", std::to_string(total))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

Answer unauthorized() {
  return Answer::error(401, "unauthorized");
}

Answer message(int status, const std::string& text) {
  return Answer::json(status, boost::json::object{{"msg", text}});
}

}  // namespace broker
