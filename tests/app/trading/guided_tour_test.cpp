/*
 * Checks which tour step the trading screens ask for and what they do when a step's block runs. A
 * recording overlay stands in for the shared tour: a screen reads stepNum(), calls one of the
 * showViewN() methods and may leave a block with setHandleBlock(). Each test brings a screen up in
 * TradingApp, then compares the recorded calls with the steps it expects. The recorder never
 * advances by itself, so a test that needs another step sets it before the screen asks.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVTradeViewController.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;

// The tour's overlay as the screens see it: it answers the step it was put at and records
// every call.
class RecordingGuide : public ui::View, public QVNewGuideSteps {
 public:
  // Stores the block without running it, so the test decides when the step's action happens. A
  // later block replaces the earlier one.
  void setHandleBlock(std::function<void()> block) override { handle = std::move(block); }
  void showView3() override { calls.push_back(3); }
  void showView5() override { calls.push_back(5); }
  long stepNum() const override { return step; }
  void showView1() override { calls.push_back(1); }
  void showView4() override { calls.push_back(4); }
  void showView6() override { calls.push_back(6); }

  long step = 0;
  // Step numbers in call order, repeats included, so a step shown twice fails an exact comparison.
  std::vector<int> calls;
  std::function<void()> handle;
};

class GuidedTourTest : public ::testing::Test {
 protected:
  GuidedTourTest() {
    guide = ui::View::create<RecordingGuide>();
    QVGuideTour::shared().sharedInstance = [this] { return guide; };
    rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
    app.signInWithoutFeed();
  }
  // The provider lambda captures this fixture, so it is cleared before the members go. `app` is
  // declared first and therefore destroyed last, after `guide`.
  ~GuidedTourTest() override {
    rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), false);
    QVGuideTour::shared().sharedInstance = nullptr;
  }

  TradingApp app;
  std::shared_ptr<RecordingGuide> guide;
};

TEST_F(GuidedTourTest, TheTradingTabShowsTheStepThatFollowsTheOneShown) {
  struct Case {
    long step;
    std::vector<int> shown;
  };
  // Steps 0, 3 and 5 lead to 1, 4 and 6; step 2 must show nothing when the tab appears.
  for (const Case& c : {Case{0, {1}}, Case{3, {4}}, Case{5, {6}}, Case{2, {}}}) {
    guide->step = c.step;
    guide->calls.clear();
    const auto tab = app.show(ui::ViewController::create<QVTransactionViewController>());
    EXPECT_EQ(guide->calls, c.shown) << c.step;
    if (c.step == 5) {
      EXPECT_EQ(tab->segmentedIndex(), 2) << "the tour moves on to the trades";
      ASSERT_TRUE(tab->tradeVC());
      ASSERT_TRUE(guide->handle);
      guide->handle();  // opens the side menu's step when there is one; none here
    }
  }
}

TEST_F(GuidedTourTest, AClosedPositionTakesTheTourToItsFifthStepAndTheTrades) {
  guide->step = 2;
  const auto tab = app.show(ui::ViewController::create<QVTransactionViewController>());
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)}));
  app.server.script("DELETE", "/api/v2/holds/sell",
                    broker::Answer::json(200, boost::json::object{}));
  // Drops what the tab's appearance recorded. The step is then set to 5 by hand because
  // showView5() on the recorder leaves it at 2, and the tab goes on to step 6 only from 5.
  guide->calls.clear();
  guide->step = 5;
  // Action 0 only raises the question; confirming it sends the DELETE scripted above.
  tab->positionVC()->handleAction(0, tab->positionVC()->roseArray().front());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(guide->calls, (std::vector<int>{5, 6}));
  EXPECT_EQ(tab->segmentedIndex(), 2);
}

TEST_F(GuidedTourTest, TheProductScreenFillsInTenAndAnOrderLeadsToThePositions) {
  auto tabs = ui::ViewController::create<ui::TabBarController>();
  auto stack = ui::ViewController::create<MainNavigationController>(
      ui::ViewController::create<ui::ViewController>());
  // The stack sits in the middle tab, so the later move from index 1 to 2 shows that the order
  // switched tabs.
  tabs->setViewControllers({ui::ViewController::create<ui::ViewController>(), stack,
                            ui::ViewController::create<ui::ViewController>()});
  app.window->setRootViewController(tabs);
  app.window->makeKeyAndVisible();
  tabs->setSelectedIndex(1);
  app.settle();
  auto host = ui::ViewController::create<QVMarketDetialViewController>();
  auto product = std::make_shared<QVProduct>();
  product->id = 101;
  host->setProduct(product);
  stack->pushViewController(host, false);
  app.settle();
  EXPECT_EQ(guide->calls, (std::vector<int>{3}));
  ASSERT_TRUE(guide->handle);
  guide->handle();
  EXPECT_EQ(host->tradeView()->amount(), QStringLiteral("10"));
  EXPECT_FALSE(host->tradeView()->estimateField()->text().isEmpty());

  // Starts at -1 so that the expected 0 can only come from the notification. The observer writes
  // to this local by reference and must be removed before the test returns.
  int page = -1;
  const auto observer =
      QVNotify::observe(QVNotes::LossOrSurplus, {}, [&page](int index) { page = index; });
  app.server.script("POST", "/api/v2/orders",
                    broker::Answer::json(201, boost::json::object{{"order", {{"id", 1}}}}));
  host->tradeView()->buy();
  app.settle();
  EXPECT_EQ(tabs->selectedIndex(), 2);
  EXPECT_EQ(stack->topViewController(), stack->viewControllers().front()) << "popped to the root";
  EXPECT_EQ(page, 0);
  rt::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(GuidedTourTest, ThePositionDetailShowsTheFifthStepOnEveryAppearance) {
  app.show(ui::ViewController::create<ui::ViewController>());
  auto detail = ui::ViewController::create<QVTransactionDetailViewController>();
  // The step is still 0 here, so the detail shows step 5 without the tour having reached it.
  detail->setHold(holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3));
  app.navigation->pushViewController(detail, false);
  app.settle();
  EXPECT_EQ(guide->calls, (std::vector<int>{5}));
}

}  // namespace
