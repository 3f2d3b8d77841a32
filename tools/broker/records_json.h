#pragma once

#include <boost/json/fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/broker/demo_records.h"

namespace broker {

class Store;
struct DemoUser;

// How a route writes a time. The trading tab's order rows read a local "yyyy-MM-dd HH:mm:ss";
// every other screen reads the service's stamp "yyyy-MM-dd'T'HH:mm:ssZ", written here in UTC
// ("+0000").
enum class StampForm { LocalTime, ServiceStamp };

// The records of the user, order and message endpoints as the app reads them.
// A user who signed in, with the API token; an account without a phone has no "phone" key.
boost::json::object signedInUserJson(const Store& store, const DemoUser& user,
                                     const std::string& token);
// Records of other people say in `follow` whether the `viewer` (the account that asks,
// Store::viewerOf; nothing for nobody signed in) follows them.
boost::json::object traderJson(const Store& store, const DemoRecords::Trader& trader,
                               std::optional<long long> viewer);
// A user id as a user record: the demo user, a trader, or a bare record with the id.
boost::json::object userJsonById(const Store& store, long long id, std::optional<long long> viewer);
// An order of the account that asks, with its `last_updated` in `stamps`, the form of the route
// that answers it.
boost::json::object orderJson(const Store& store, const DemoOrder& order, StampForm stamps);
// Orders as the lists give them, in the order given: each user and product is written once for
// the whole list, so a page costs its own orders only.
boost::json::array ordersJson(const Store& store, const std::vector<const DemoOrder*>& orders,
                              StampForm stamps, std::optional<long long> viewer);
boost::json::object messageJson(const Store& store, const DemoMessage& message,
                                std::optional<long long> viewer);
// The product as the lists give it, with the signed-in user's watchlist and alert marks.
boost::json::object listedProductJson(const Store& store, long long productId);

// `seconds` since the epoch written in `form`.
std::string timeText(double seconds, StampForm form);
// The store's clock as a service stamp.
std::string stampText(const Store& store);

}  // namespace broker
