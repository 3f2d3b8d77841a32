/*
 * Loads the product detail screen from a broker under the test's control and checks what it shows
 * and sends while loading, loaded, failed, closed, in the background and in front again. A test
 * usually opens the screen through the fixture, then changes one input, such as a scripted answer,
 * a tick, an application notification or the clock. It judges the result by labels, view
 * visibility and the requests the broker recorded. A scripted answer has to be in place before the
 * screen asks for it, and the recorded requests add up over a test, so the counts are running
 * totals.
 */
#include <gtest/gtest.h>

#include "app/base/MainNavigationController.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/detail/QVMarketDetialDimView.h"
#include "app/detail/QVMarketDetialHeadView.h"
#include "app/detail/QVMarketPriceView.h"
#include "app/detail/QVMarketTopView.h"
#include "app/trading/QVMarketDetialTitleView.h"
#include "detail_test_support.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

using detailtest::DetailScreenFixture;
using detailtest::kEurUsd;
using detailtest::kHk50;
using detailtest::onlinePath;
using detailtest::productPath;
using tradingtest::TradingApp;
namespace json = boost::json;

// Reads the two-line title view as "name/symbol" when one is installed, and the plain navigation
// title otherwise. One string comparison therefore also tells which of the two is in use: "加载中"
// can only come from the plain title.
QString titleText(const QVMarketDetialViewController& screen) {
  const auto title = std::dynamic_pointer_cast<QVMarketDetialTitleView>(
      const_cast<QVMarketDetialViewController&>(screen).navigationItem()->titleView());
  return title ? title->titleLabel()->text() + u'/' + title->subTitleLabel()->text()
               : const_cast<QVMarketDetialViewController&>(screen).navigationItem()->title();
}

class DetailLoadTest : public ::testing::Test {
 protected:
  QVMarketDetialViewController& screen() { return *detail.screen; }
  QString headerPrice() { return screen().priceView()->topView()->priceLabel()->text(); }

  // Declared before the fixture, which keeps a reference to it: members are destroyed in reverse
  // order, so the reference stays valid for the fixture's whole life.
  TradingApp app;
  DetailScreenFixture detail{app};
};

TEST_F(DetailLoadTest, AnIdOnlyProductShowsDashesUntilItsRecordThenBecomesIt) {
  // The delay is scripted before opening, and the opening does not settle; otherwise the record
  // would already be in when the loading state is checked.
  detail.delayRecord(kEurUsd, 1.0);
  detail.open(kEurUsd, false);
  app.driver.runUntilIdle();
  EXPECT_EQ(titleText(screen()), QStringLiteral("加载中"));
  EXPECT_TRUE(screen().navigationItem()->rightBarButtonItem()) << "the loading spinner";
  EXPECT_FALSE(screen().activityView()->isHidden());
  EXPECT_TRUE(screen().activityView()->activity()->isAnimating());
  EXPECT_EQ(headerPrice(), QStringLiteral("--"));
  EXPECT_EQ(screen().priceView()->headView()->saleLabel()->text(), QStringLiteral("--"));
  EXPECT_FALSE(screen().tradeView()->product());
  // Only the id was handed in, and this missing symbol is what sets the product apart from the one
  // in the next test.
  EXPECT_FALSE(screen().product()->symbol);
  app.driver.saveSnapshot(QStringLiteral("detail_loading-375"));

  app.settle();
  ASSERT_TRUE(screen().detialModel());
  // Compares the objects, not their contents: the screen must drop the id-only product and hold
  // the very one in its model.
  EXPECT_EQ(screen().product(), screen().detialModel()->product) << "the record replaces it";
  EXPECT_EQ(screen().product()->symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(titleText(screen()), QStringLiteral("欧元美元/EUR/USD"));
  EXPECT_NE(headerPrice(), QStringLiteral("--"));
  EXPECT_EQ(screen().tradeView()->product(), screen().product());
  EXPECT_TRUE(screen().activityView()->isHidden());
  EXPECT_TRUE(screen().reloadButton()->isHidden());
  EXPECT_TRUE(screen().dimView()->isHidden());
  EXPECT_TRUE(screen().observesTicks());
  EXPECT_EQ(app.received(productPath(kEurUsd)).size(), 1u);
  EXPECT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), 1u) << "pinged at once";
}

// A product that already has a symbol keeps its identity even after the record has arrived, unlike
// the id-only one, so whoever handed it in still shares it with the screen.
TEST_F(DetailLoadTest, AProductWithItsSymbolStaysTheProductHandedIn) {
  auto given = std::make_shared<QVProduct>();
  given->id = kEurUsd;
  given->symbol = QStringLiteral("EUR/USD");
  const auto screen = detail.open(given);
  ASSERT_TRUE(screen->detialModel());
  EXPECT_EQ(screen->product(), given);
}

TEST_F(DetailLoadTest, AFailedOrBrokenLoadOffersAReloadThatLoadsAgain) {
  struct Case {
    const char* name;
    broker::Answer answer;
  };
  // Five of the seven answers carry status 200, so the status alone cannot decide success: the
  // body must also parse and hold a product object.
  const Case cases[] = {
      {"500", broker::Answer::error(500, "服务器错误")},
      {"404", broker::Answer::notFound()},
      {"empty object", broker::Answer::json(200, json::object{})},
      {"array", broker::Answer::json(200, json::array{})},
      {"product not an object", broker::Answer::json(200, json::object{{"product", 5}})},
      {"not JSON", broker::Answer::raw(200, "<html>", "text/html")},
      {"no body", broker::Answer::empty(200)},
  };
  bool first = true;
  for (const Case& c : cases) {
    // Scripted anew in each round, because the previous round cleared the scripts before its
    // reload.
    app.server.script("GET", productPath(kEurUsd), c.answer);
    detail.open(kEurUsd);
    EXPECT_EQ(titleText(screen()), QStringLiteral("加载失败")) << c.name;
    EXPECT_FALSE(screen().navigationItem()->rightBarButtonItem()) << c.name;
    EXPECT_FALSE(screen().reloadButton()->isHidden()) << c.name;
    EXPECT_TRUE(screen().activityView()->isHidden()) << c.name;
    EXPECT_FALSE(screen().detialModel()) << c.name;
    // A failed load must not start the online pings; they begin only once the reload has brought a
    // record.
    EXPECT_FALSE(screen().pings()) << c.name;
    if (first) app.driver.saveSnapshot(QStringLiteral("detail_load_failure-375"));
    first = false;

    // Without the script the broker answers from its own store, so the same screen recovers
    // through its reload button.
    app.server.clearScripts();
    ASSERT_TRUE(app.driver.tap(*screen().reloadButton())) << c.name;
    app.settle();
    EXPECT_EQ(titleText(screen()), QStringLiteral("欧元美元/EUR/USD")) << c.name;
    EXPECT_TRUE(screen().reloadButton()->isHidden()) << c.name;
    EXPECT_TRUE(screen().pings()) << c.name;
  }
}

TEST_F(DetailLoadTest, OnlyTheNewestLoadIsApplied) {
  // The differing name marks this record: were it applied last, the title would read "旧的/EUR/USD".
  json::object stale{{"id", kEurUsd}, {"name", "旧的"}, {"symbol", "EUR/USD"}, {"status", true}};
  broker::Answer slow = broker::Answer::json(200, json::object{{"product", stale}});
  slow.delay = 2.0;
  app.server.script("GET", productPath(kEurUsd), slow);
  detail.open(kEurUsd, false);
  // The request must have reached the server before the scripts are cleared, or it would get the
  // quick answer and no stale one would be on its way.
  ASSERT_TRUE(rt::runUntil([&] { return app.server.receivedCount() > 0; }, 10));
  app.server.clearScripts();
  // Coming to the foreground starts a second load while the first is still waiting for its answer.
  QVNotify::post(QVNotes::ApplicationWillEnterForeground);
  app.settle();
  // The condition never holds, so this waits the full 2.5, longer than the 2.0 delay. Without it
  // the title could be checked before the stale record had a chance to overwrite it.
  rt::runUntil([] { return false; }, 2.5);  // the slow answer arrives meanwhile
  app.drain();
  // Two recorded requests show that the loads really overlapped and that the second did not wait
  // for or replace the sending of the first.
  EXPECT_EQ(app.received(productPath(kEurUsd)).size(), 2u);
  EXPECT_EQ(titleText(screen()), QStringLiteral("欧元美元/EUR/USD"));
}

TEST_F(DetailLoadTest, AClosedMarketIsCoveredUnsubscribedAndStillPinged) {
  detail.open(kHk50);
  ASSERT_TRUE(screen().detialModel());
  EXPECT_FALSE(screen().detialModel()->product->status);
  EXPECT_FALSE(screen().dimView()->isHidden());
  EXPECT_FALSE(screen().observesTicks());
  app.driver.saveSnapshot(QStringLiteral("detail_closed-375"));

  // The cover takes the taps meant for the order panel: signed out, a buy would open the login.
  const QPointF buy = ui::TestDriver::screenCenter(*screen().tradeView()->buyButton());
  // Taps a point on the screen rather than the button itself, so whatever lies on top there
  // receives it.
  app.driver.tap(buy);
  app.driver.runUntilIdle();
  EXPECT_TRUE(app.openedAs(QStringLiteral("QVLoginViewController")).empty());

  const QString price = headerPrice();
  // The tick below is 100 later than this time, so it cannot be dropped for its age; only the
  // missing subscription keeps the price as it was.
  const double t = screen().t().value_or(0);
  ASSERT_TRUE(
      detail.setTick("hk50", json::object{{"t", t + 100}, {"price", 1.5}, {"precision", 1}}));
  EXPECT_EQ(headerPrice(), price);
  EXPECT_FALSE(screen().pushProduct());

  // The first ping went out with the record, a few seconds of the clock ago.
  EXPECT_EQ(app.received(onlinePath(kHk50), "POST").size(), 1u);
  // The ping repeats every 60 seconds: 55 more leave the count at 1, and another 5 bring it to 2.
  app.driver.advance(55);
  app.drain();
  EXPECT_EQ(app.received(onlinePath(kHk50), "POST").size(), 1u);
  app.driver.advance(5);
  app.drain();
  EXPECT_EQ(app.received(onlinePath(kHk50), "POST").size(), 2u);
}

TEST_F(DetailLoadTest, OnlyStrictlyNewerDictionaryTicksMoveTheHeaderAndThePanel) {
  detail.open(kEurUsd);
  const double t = screen().t().value_or(0);
  // Rules out the fallback of 0, which would make the offsets below meaningless.
  ASSERT_GT(t, 0);
  // Bid and offer lie 0.0001 to either side of the price, a spread of 0.0002. At precision 5 that
  // is 20 steps of 0.00001, which the head view shows as "20.0".
  auto tick = [](double t, double price) {
    return json::object{{"t", t},
                        {"price", price},
                        {"bid_price", price - 0.0001},
                        {"offer_price", price + 0.0001},
                        {"precision", 5}};
  };
  ASSERT_TRUE(detail.setTick("eur-usd", tick(t + 10, 1.2)));
  EXPECT_EQ(headerPrice(), QStringLiteral("1.20000"));
  EXPECT_EQ(screen().priceView()->headView()->centerLabel()->text(), QStringLiteral("20.0"));
  // The order panel must hold the same tick as the header, or an order would be entered against
  // another price than the one shown.
  EXPECT_EQ(screen().tradeView()->pushProduct(), screen().pushProduct());
  EXPECT_EQ(screen().t(), t + 10);

  struct Dropped {
    const char* name;
    json::value value;
  };
  // Every entry has a price of its own, so one that slipped through would show in the header. The
  // last accepted time is t + 10: an equal time is dropped just as an earlier one is.
  const Dropped dropped[] = {
      {"same time", tick(t + 10, 1.3)},
      {"older", tick(t + 5, 1.4)},
      {"no time", json::object{{"price", 1.5}, {"precision", 5}}},
      {"not a dictionary", json::value("1.6")},
  };
  for (const Dropped& d : dropped) {
    // Passing here means an observer of the node heard the value, so an unchanged header shows
    // that the screen ignored it and not that it never came.
    ASSERT_TRUE(detail.setTick("eur-usd", d.value)) << d.name;
    EXPECT_EQ(headerPrice(), QStringLiteral("1.20000")) << d.name;
    EXPECT_EQ(screen().t(), t + 10) << d.name;
  }
  // One later than the last accepted tick is enough, which also shows that the dropped ones left
  // the stored time alone.
  ASSERT_TRUE(detail.setTick("eur-usd", tick(t + 11, 1.25)));
  EXPECT_EQ(headerPrice(), QStringLiteral("1.25000"));
  EXPECT_EQ(screen().tradeView()->pushProduct()->price, 1.25);
}

TEST_F(DetailLoadTest, TheBackgroundStopsTicksAndPingsAndTheForegroundLoadsAgain) {
  detail.open(kEurUsd);
  ASSERT_TRUE(screen().observesTicks());
  ASSERT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), 1u);
  QVNotify::post(QVNotes::ApplicationDidEnterBackground);
  EXPECT_FALSE(screen().observesTicks());
  EXPECT_FALSE(screen().pings());
  // Spans two ping intervals, so a timer that was still running would have raised the count.
  app.driver.advance(130);
  app.drain();
  EXPECT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), 1u);
  EXPECT_EQ(app.navigation->topViewController(), detail.screen) << "a pushed screen stays";
  const QString price = headerPrice();
  const double t = screen().t().value_or(0);
  // Written while the screen is not listening; the value stays at the node and is what the new
  // subscription hears after the return to the foreground.
  ASSERT_TRUE(
      detail.setTick("eur-usd", json::object{{"t", t + 10}, {"price", 1.5}, {"precision", 5}}));
  EXPECT_EQ(headerPrice(), price) << "no ticks in the background";

  QVNotify::post(QVNotes::ApplicationWillEnterForeground);
  app.drain();
  // The return loads the record again and pings at once, which takes both totals from 1 to 2.
  EXPECT_EQ(app.received(productPath(kEurUsd)).size(), 2u);
  EXPECT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), 2u);
  EXPECT_TRUE(screen().observesTicks());
  // The new subscription hears the node as it is, newer than the record: it shows at once.
  EXPECT_TRUE(rt::runUntil([&] { return headerPrice() == QStringLiteral("1.50000"); }, 15));
  ASSERT_TRUE(
      detail.setTick("eur-usd", json::object{{"t", t + 11}, {"price", 1.25}, {"precision", 5}}));
  EXPECT_EQ(headerPrice(), QStringLiteral("1.25000"));
  // One interval adds exactly one ping, so the timer from before the background is not running
  // beside the new one.
  app.driver.advance(60);
  app.drain();
  EXPECT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), 3u);
}

TEST_F(DetailLoadTest, ANotificationOpenedScreenClosesInTheBackground) {
  app.show(ui::ViewController::create<ui::ViewController>());
  auto screen = ui::ViewController::create<QVMarketDetialViewController>();
  // The screen gets a navigation stack of its own and is presented, not pushed. That is what lets
  // it close as a whole in the background, while a pushed screen stays.
  auto stack = ui::ViewController::create<MainNavigationController>(screen);
  auto given = std::make_shared<QVProduct>();
  given->id = kEurUsd;
  screen->showFromRetomeNoteWithProduct(given);
  EXPECT_TRUE(screen->isFromeRemoteNote());
  EXPECT_TRUE(screen->navigationItem()->leftBarButtonItem());
  int dismissals = 0;
  // The subscription is registered under this object, which lives to the end of the test, as does
  // the counter the callback writes to by reference.
  auto owner = std::make_shared<int>(0);
  QVNotify::observe(QVNotes::RemetoDetialViewControllerWillDismiss, owner,
                    [&dismissals] { ++dismissals; });
  app.navigation->presentViewController(stack, false);
  app.settle();
  ASSERT_TRUE(screen->detialModel());
  QVNotify::post(QVNotes::ApplicationDidEnterBackground);
  app.settle();
  EXPECT_FALSE(app.navigation->presentedViewController());
  // At least one announcement is required; the exact number is left open.
  EXPECT_GE(dismissals, 1);
}

TEST_F(DetailLoadTest, TheScreenGoesWithItsObserversAndTimer) {
  detail.open(kEurUsd);
  // The navigation stack and the fixture both own the screen, so both must let go before this can
  // expire. An observer or timer holding the screen strongly would keep it alive.
  std::weak_ptr<QVMarketDetialViewController> weak = detail.screen;
  app.navigation->popViewControllerAnimated(false);
  detail.screen.reset();
  app.settle();
  EXPECT_TRUE(weak.expired());
  // Counted after the screen has gone, so that pings already sent do not matter. The notification
  // and two further intervals would then reveal an observer or timer left behind.
  const auto pings = app.received(onlinePath(kEurUsd), "POST").size();
  QVNotify::post(QVNotes::ApplicationWillEnterForeground);
  app.driver.advance(120);
  app.drain();
  EXPECT_EQ(app.received(onlinePath(kEurUsd), "POST").size(), pings);
  EXPECT_EQ(app.received(productPath(kEurUsd)).size(), 1u);
}

}  // namespace
