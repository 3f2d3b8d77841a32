#pragma once

#include <boost/json/fwd.hpp>
#include <string>
#include <vector>

#include "tools/broker/demo_records.h"

namespace broker {

class Store;
struct DemoUser;

// The records of the user, order and message endpoints as the app reads them.
// A user who signed in, with the API token; an account without a phone has no "phone" key.
boost::json::object signedInUserJson(const Store& store, const DemoUser& user,
                                     const std::string& token);
boost::json::object traderJson(const Store& store, const DemoRecords::Trader& trader);
// A user id as a user record: the demo user, a trader, or a bare record with the id.
boost::json::object userJsonById(const Store& store, long long id);
// How an order route writes `last_updated`: the store's local "yyyy-MM-dd HH:mm:ss" (the
// trading tab's order rows) or the server stamp "yyyy-MM-dd'T'HH:mm:ssZ" with the local offset
// (the public feed).
enum class StampForm { Local, Server };
boost::json::object orderJson(const Store& store, const DemoOrder& order,
                              StampForm stamps = StampForm::Local);
// Orders as the lists give them, in the order given: each user and product is written once for
// the whole list, so a page costs its own orders only.
boost::json::array ordersJson(const Store& store, const std::vector<const DemoOrder*>& orders,
                              StampForm stamps = StampForm::Local);
boost::json::object messageJson(const Store& store, const DemoMessage& message);
// The product as the lists give it, with the signed-in user's watchlist and alert marks.
boost::json::object listedProductJson(const Store& store, long long productId);

// The store's clock as "yyyy-MM-dd HH:mm:ss" in the local time zone and as
// "yyyy-MM-dd'T'HH:mm:ssZ" (UTC).
std::string localTimeText(const Store& store);
std::string stampText(const Store& store);
// `seconds` since the epoch as "yyyy-MM-dd HH:mm:ss" in the local time zone.
std::string localTimeTextAt(double seconds);
// A local "yyyy-MM-dd HH:mm:ss" as "yyyy-MM-dd'T'HH:mm:ss+hhmm"; any other text unchanged.
std::string stampOfLocalTime(const std::string& localTime);

}  // namespace broker
