#pragma once

#include <boost/json/fwd.hpp>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/broker/answer.h"
#include "tools/broker/received_request.h"
#include "tools/broker/route.h"

namespace broker {

// A parameter from the query or, for a form body, from the form.
std::optional<std::string> paramText(const ReceivedRequest& request, std::string_view name);
// A parameter read as a whole number or a number; nothing when absent or not one.
std::optional<long long> paramInt(const ReceivedRequest& request, std::string_view name);
std::optional<double> paramDouble(const ReceivedRequest& request, std::string_view name);
// A parameter read as a boolean: "1"/"true" or "0"/"false".
std::optional<bool> paramBool(const ReceivedRequest& request, std::string_view name);
// The ":name" segment of the path as a whole number.
std::optional<long long> pathInt(const PathParams& params, const std::string& name);
// `text` as a whole number, all of it; nothing otherwise.
std::optional<long long> wholeNumber(std::string_view text);
// `text` as a finite decimal number written plainly: digits, a fraction after a point and an
// exponent ("12", "1.0845", "1e-05"); nothing for a sign, a blank, hexadecimal digits, "inf",
// "nan" or a value beyond double's range.
std::optional<double> decimalNumber(std::string_view text);

// How many items a page of a list holds when the request does not say, and at most.
struct PageSizes {
  long long byDefault = 20;
  long long largest = 100;
};

// The items of a list one page shows: [first, end).
struct PageWindow {
  std::size_t first = 0;
  std::size_t end = 0;
};

// One page of a list of `total` items under `key`, with the paging headers the app reads
// ("x-page", "x-per-page", "x-total", "x-total-pages"). The page is read from "page" (from 1),
// "per_page" (1 to the largest page) and "offset" (items skipped before the first page); a
// page or an offset past the end gives an empty page, never a read past the list. Only the
// items on the page are built, by `build`.
Answer pagedList(const ReceivedRequest& request, const char* key, std::size_t total,
                 const std::function<boost::json::array(PageWindow)>& build,
                 PageSizes sizes = PageSizes());
// One page of a list already built.
Answer pagedList(const ReceivedRequest& request, const char* key, const boost::json::array& items);
Answer unauthorized();
Answer message(int status, const std::string& text);

}  // namespace broker
