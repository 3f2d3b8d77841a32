#pragma once

#include <QString>
#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/api/QVBanner.h"
#include "app/discovery/QVBannerRouting.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"
#include "tests/app/market/market_test_support.h"

namespace discoverytest {

using markettest::MarketApp;
namespace json = boost::json;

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
  for (int i = 0; i < count; ++i)
    orders.push_back(feedOrder(firstId + i, 10002 + i % 5, 101));
  broker::Answer answer = broker::Answer::json(200, json::object{{"orders", orders}});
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

// The banners the page hands to the router, recorded in place of the app's router.
class RecordingRouter {
 public:
  RecordingRouter() {
    QVBannerRouting::install([this](ui::ViewController&, const std::shared_ptr<QVBanner>& banner) {
      banners.push_back(banner);
    });
  }
  ~RecordingRouter() { QVBannerRouting::install(nullptr); }
  RecordingRouter(const RecordingRouter&) = delete;
  RecordingRouter& operator=(const RecordingRouter&) = delete;

  std::vector<std::shared_ptr<QVBanner>> banners;
};

// The web host's documents served by the test's broker for the scope.
class WebHostScope {
 public:
  explicit WebHostScope(const broker::Server& server) : saved_(rt::settings()) {
    rt::AppSettings settings = saved_;
    settings.webHost = QString::fromStdString(server.baseUrl());
    rt::setSettingsForTesting(settings);
  }
  ~WebHostScope() { rt::setSettingsForTesting(saved_); }
  WebHostScope(const WebHostScope&) = delete;
  WebHostScope& operator=(const WebHostScope&) = delete;

 private:
  rt::AppSettings saved_;
};

}  // namespace discoverytest
