#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/broker/answer.h"
#include "tools/broker/received_request.h"

namespace broker {

class Store;

// Values of the ":name" segments of a matched path pattern.
using PathParams = std::map<std::string, std::string>;
using RouteHandler =
    std::function<Answer(const ReceivedRequest& request, const PathParams& params, Store& store)>;

// One endpoint: a method and a path pattern whose ":name" segments match any one segment.
struct Route {
  std::string method;
  std::string pattern;
  RouteHandler handler;
};

std::optional<PathParams> matchPath(std::string_view pattern, std::string_view path);

// The endpoints the broker serves when no answer is scripted (routes.cpp).
const std::vector<Route>& routeTable();

}  // namespace broker
