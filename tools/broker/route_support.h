#pragma once

#include <boost/json/fwd.hpp>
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

// One page of a list under `key`, with the paging headers the app reads.
Answer pagedList(const ReceivedRequest& request, const char* key, const boost::json::array& items);
Answer unauthorized();
Answer message(int status, const std::string& text);

}  // namespace broker
