/*
 * Reads request parameters for the route handlers and cuts lists into pages. The typed readers
 * give nothing both for an absent parameter and for one they cannot read, so a handler tests once
 * or falls back with value_or. They all start from paramText, and pagedList takes its page
 * settings through them.
 */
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
  // A value present in the query wins over the form, even an empty one.
  if (auto value = request.queryValue(name)) return value;
  return request.formValue(name);
}

std::optional<long long> paramInt(const ReceivedRequest& request, std::string_view name) {
  const auto text = paramText(request, name);
  if (!text || text->empty()) return std::nullopt;
  // Whole numbers are read directly to keep every digit of a long long. Other spellings go through
  // double and lose their fraction: "3.7" gives 3 and "1e3" gives 1000. The 9e15 bound keeps the
  // cast within the range where double holds whole numbers exactly.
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
  // strtod stops at the first character it cannot use, so "12abc" is refused by the end check;
  // "inf" and "nan" parse but are not finite.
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
  // from_chars takes a leading minus but no plus or blank. An overflow sets ec, and "12a" leaves
  // ptr short of the end.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<double> decimalNumber(std::string_view text) {
  auto digits = [&](std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      ++end;
    return end;
  };
  // The shape is checked by hand first, because from_chars alone would take "-1" or "inf". In
  // "1e-05" the digits end at 1, the exponent starts at 3 and its digits end at 5, the full size.
  std::size_t at = digits(0);
  if (at == 0) return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = digits(at + 1);
    if (fraction == at + 1) return std::nullopt;
    at = fraction;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    at = digits(exponent);
    if (at == exponent) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

Answer pagedList(const ReceivedRequest& request, const char* key, std::size_t total,
                 const std::function<boost::json::array(PageWindow)>& build, PageSizes sizes) {
  const long long perPage =
      std::clamp(paramInt(request, "per_page").value_or(sizes.byDefault), 1LL, sizes.largest);
  const long long pageNumber = std::max(paramInt(request, "page").value_or(1), 1LL);
  const long long offset = std::max(paramInt(request, "offset").value_or(0), 0LL);
  const long long count = static_cast<long long>(total);
  // 41 items at 20 a page give 2 + 1 = 3 pages; an empty list still counts one.
  const long long totalPages = std::max(1LL, count / perPage + (count % perPage != 0));

  // Every step stays within the list's own size: no sum or product of what the request sent.
  PageWindow window{total, total};
  if (pageNumber <= totalPages) {
    const long long skipped = (pageNumber - 1) * perPage;
    // With 45 items, 20 a page, page 2 and offset 10, skipped is 20 and the window is [30, 45).
    if (offset <= count - skipped) {
      const long long first = skipped + offset;
      window.first = static_cast<std::size_t>(first);
      window.end = static_cast<std::size_t>(first + std::min(perPage, count - first));
    }
  }
  boost::json::array page = window.first < window.end ? build(window) : boost::json::array();
  return Answer::json(200, boost::json::object{{key, std::move(page)}})
      .withHeader("x-page", std::to_string(pageNumber))
      .withHeader("x-per-page", std::to_string(perPage))
      .withHeader("x-total", std::to_string(count))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

Answer pagedList(const ReceivedRequest& request, const char* key, const boost::json::array& items) {
  return pagedList(request, key, items.size(), [&](PageWindow window) {
    return boost::json::array(items.begin() + static_cast<std::ptrdiff_t>(window.first),
                              items.begin() + static_cast<std::ptrdiff_t>(window.end));
  });
}

Answer unauthorized() {
  return Answer::error(401, "unauthorized");
}

Answer message(int status, const std::string& text) {
  return Answer::json(status, boost::json::object{{"msg", text}});
}

}  // namespace broker
