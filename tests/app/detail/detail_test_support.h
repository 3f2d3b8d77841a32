#pragma once

#include <QString>
#include <boost/json.hpp>
#include <memory>
#include <string>

#include "app/api/QVProduct.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/ui/views/view_controller.h"
#include "tests/app/trading/trading_test_support.h"

namespace detailtest {

// The demo's products the tests open.
constexpr qint64 kEurUsd = 101;  // open, precision 5
constexpr qint64 kHk50 = 302;    // closed

inline std::string productPath(qint64 id) {
  return "/api/v2/products/" + std::to_string(id);
}
inline std::string onlinePath(qint64 id) {
  return productPath(id) + "/online";
}

// A product screen opened from a list, above a root screen, against the app's broker.
class DetailScreenFixture {
 public:
  explicit DetailScreenFixture(tradingtest::TradingApp& app) : app_(app) {}

  // Pushes the screen for a product of which only `id` is known; `settle` waits for the load.
  std::shared_ptr<QVMarketDetialViewController> open(qint64 id, bool settle = true) {
    auto given = std::make_shared<QVProduct>();
    given->id = id;
    return open(std::move(given), settle);
  }

  // Pushes the screen for `given` as it is handed in.
  std::shared_ptr<QVMarketDetialViewController> open(std::shared_ptr<QVProduct> given,
                                                     bool settle = true) {
    app_.show(ui::ViewController::create<ui::ViewController>());
    screen = ui::ViewController::create<QVMarketDetialViewController>();
    screen->setProduct(std::move(given));
    app_.navigation->pushViewController(screen, false);
    if (settle) app_.settle();
    return screen;
  }

  // Writes `value` at the product's tick node and waits until an observer of the same node has
  // heard it; observers hear an event in the order they subscribed, so the screen's has too.
  bool setTick(const std::string& key, const boost::json::value& value) {
    const auto node = svc::RealtimeReference::withUrl(
        QString::fromStdString(app_.server.baseUrl() + "/products/" + key));
    bool heard = false;
    node->observeValue([&](const svc::RealtimeSnapshot& snapshot) {
      const auto seen = snapshot.valueInExportFormat();
      heard = heard || (seen && sameTick(*seen, value));
    });
    app_.server.realtimeSet("products/" + key, value);
    // The stream needs no clock: the manual clock stays where it is.
    const bool done = rt::runUntil([&] { return heard; }, 15);
    node->removeAllObservers();
    app_.driver.runUntilIdle();
    return done;
  }

  // Makes the product's record answer `seconds` late, so the screen can be seen loading.
  void delayRecord(qint64 id, double seconds) {
    boost::json::object record;
    app_.server.withStore([&](broker::Store& store) {
      if (const auto* product = store.findProduct(id)) record = store.productJson(*product);
    });
    broker::Answer late = broker::Answer::json(200, boost::json::object{{"product", record}});
    late.delay = seconds;
    app_.server.script("GET", productPath(id), late);
  }

  std::shared_ptr<QVMarketDetialViewController> screen;

 private:
  // Ticks are told apart by their time stamp; anything else by its text.
  static bool sameTick(const boost::json::value& seen, const boost::json::value& sent) {
    const auto* a = seen.if_object();
    const auto* b = sent.if_object();
    if (a && b && a->contains("t") && b->contains("t"))
      return a->at("t").to_number<double>() == b->at("t").to_number<double>();
    return boost::json::serialize(seen) == boost::json::serialize(sent);
  }

  tradingtest::TradingApp& app_;
};

}  // namespace detailtest
