/*
 * Shared ground for the discovery tests: an app harness that records two destination screens, the
 * request paths, and builders for the broker's JSON answers. A test scripts an answer for a path,
 * opens a screen and checks what it made of it.
 */
#pragma once

#include <QSizeF>
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "app/base/QVScreenNames.h"
#include "tests/support/app/app_harness.h"
#include "tests/support/app/product_record.h"
#include "tools/broker/answer.h"

namespace discoverytest {

using apptest::product;
namespace json = boost::json;

// The app of the discovery screens' tests (apptest::AppHarness), with recording screens for the
// product detail and the login.
class DiscoveryApp : public apptest::AppHarness {
 public:
  // The product detail and login screens are replaced by recording ones, so a test can see that
  // they were asked for without running them.
  explicit DiscoveryApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(size) {
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kLoginViewController})
      record(name);
  }
  // Lets outstanding work finish while the harness is still whole, since the base class is
  // destroyed only after this body.
  ~DiscoveryApp() override { settle(); }
};

inline const std::string kFeed = "/api/v2/orders/feeds";
inline const std::string kHot = "/api/v2/products/hot";
inline const std::string kBanners = "/api/v2/banners";
inline const std::string kRanking = "/api/v2/products/ranging_list";

// A feed order of trader `userId` in product `productId`.
inline json::object feedOrder(long long id, long long userId, long long productId,
                              const char* lastUpdated = "2026-12-18T10:00:00+0800") {
  return json::object{
      {"id", id},
      {"side_name", "买入"},
      {"avg_px", 1.08512},
      {"cost_ratio", 12.5},
      {"last_updated", lastUpdated},
      {"user", json::object{{"id", userId},
                            {"name", "金牛先生"},
                            {"max_profit", 5230.0},
                            {"winning_percentage", 72.5}}},
      {"product",
       json::object{{"id", productId}, {"name", "欧元美元"}, {"precision", 5}, {"status", true}}},
  };
}

// One feed page: `count` orders with ids from `firstId`, and the paging headers when given.
inline broker::Answer feedPage(long long firstId, int count, int page, int totalPages,
                               bool withHeaders = true) {
  json::array orders;
  // Ids run up from firstId without gaps, so pages join up when the next one starts at firstId +
  // count. The trader ids repeat after five orders, 10002 to 10006, so a longer page has several
  // orders by one trader.
  for (int i = 0; i < count; ++i)
    orders.push_back(feedOrder(firstId + i, 10002 + i % 5, 101));
  broker::Answer answer = broker::Answer::json(200, json::object{{"orders", orders}});
  // Without the headers the body is the same, but nothing tells the reader which page it is or how
  // many there are.
  if (withHeaders) {
    answer.withHeader("x-page", std::to_string(page));
    answer.withHeader("x-total-pages", std::to_string(totalPages));
  }
  return answer;
}

inline broker::Answer products(const std::vector<json::object>& list) {
  json::array array;
  for (const auto& product : list)
    array.push_back(product);
  return broker::Answer::json(200, json::object{{"products", array}});
}

}  // namespace discoverytest
