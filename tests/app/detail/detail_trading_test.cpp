/*
 * Exercises what a user can do on the product screen: place orders, choose their validity, close a
 * holding, set stops and change the watchlist. Input comes from taps, typed text, direct calls to
 * handlers and account snapshots delivered by hand; results are read from the recorded requests,
 * the HUD messages and the holding panel's position. Whether the user was signed in when the
 * screen loaded decides if the panel follows snapshots, so the order of signing in and opening
 * matters. Recorded requests add up over a test, while the HUD list is cleared where a check must
 * see only the newest message.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/detail/QVMarketDetialDimView.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVOrderPlacement.h"
#include "app/trading/QVRestOrderViewController.h"
#include "detail_test_support.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/picker_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/keyboard.h"

namespace {

using detailtest::DetailScreenFixture;
using detailtest::kEurUsd;
using detailtest::kHk50;
using tradingtest::enter;
using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;
namespace json = boost::json;

const std::string kOrders = "/api/v2/orders";
const std::string kLikes = "/api/v2/likes";

class DetailTradingTest : public ::testing::Test {
 protected:
  QVMarketDetialViewController& screen() { return *detail.screen; }
  // Looked up through the current screen on each call, so after a second opening it means the new
  // screen's panel.
  QVMarketTradeView& panel() { return *screen().tradeView(); }
  // A failed assertion here ends only this helper, not the calling test, which then goes on to its
  // own checks.
  void press(const std::shared_ptr<ui::Button>& button) {
    ASSERT_TRUE(app.driver.tap(*button));
    app.driver.runUntilIdle();
  }
  // The top edge of the holding panel in its parent's coordinates. It is 667 when parked below the
  // visible area and smaller when raised.
  double panelTop() { return screen().positionView()->frame().top(); }

  TradingApp app;
  DetailScreenFixture detail{app};
};

TEST_F(DetailTradingTest, BuyAndSellCheckTheEntryWarnOnceAndPlaceTheOrder) {
  // Signed out: the login opens.
  detail.open(kEurUsd);
  // A valid amount is entered first, so the missing sign-in is the only thing that can stop the
  // order.
  enter(*panel().amountField(), QStringLiteral("10"));
  press(panel().buyButton());
  EXPECT_EQ(app.openedAs(QStringLiteral("QVLoginViewController")).size(), 1u);
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();

  app.signInWithoutFeed();
  // The two sums leave 200 - 190 = 10 available. No feed runs in this sign-in, so the snapshot is
  // delivered by hand, and the panel is then told to take over the funds.
  app.deliver(snapshot({}, 200, 190));
  screen().reloadAccountFinance();
  struct Case {
    const char* quantity;
    bool delegated;
    const char* price;
    const char* refusal;
  };
  // Hundreds of digits read as infinity: never sent as "inf".
  const std::string endless(400, '9');
  // The delegated entries use the valid quantity 1, so that the check gets as far as the price.
  // "1." is refused as an unfinished decimal, and "000" because its value is zero.
  const Case cases[] = {
      {"0", false, "", "请输入合法数量"},
      {"", false, "", "请输入合法数量"},
      {"abc", false, "", "请输入合法数量"},
      {"-5", false, "", "请输入合法数量"},
      {"000", false, "", "请输入合法数量"},
      {"1", true, "1.", "请输入合法金额"},
      {"1", true, "abc", "请输入合法金额"},
      {endless.c_str(), false, "", "请输入合法数量"},
      {"1", true, endless.c_str(), "请输入合法金额"},
  };
  for (const Case& c : cases) {
    // Switches to a limit order, which has a price field. The immediate button at the end of the
    // round switches back, so every case starts from the same mode.
    if (c.delegated) panel().delegationButtonDidClick();
    enter(*panel().amountField(), QString::fromLatin1(c.quantity));
    if (c.delegated) enter(*panel().priceField(), QString::fromLatin1(c.price));
    // Without clearing, the message of the previous case could satisfy the check, since
    // neighbouring cases expect the same text.
    app.hud.clear();
    press(panel().saleButton());
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.refusal)) << c.quantity;
    panel().immediateButtonDidClick();
  }
  EXPECT_TRUE(app.received(kOrders, "POST").empty());

  // Funds short: the first press only warns, the second places the order.
  enter(*panel().amountField(), QStringLiteral("1000000"));
  // 1000000 is far beyond the 10 available. The warning depends on this flag, so it is confirmed
  // before the press.
  ASSERT_TRUE(panel().notEnough());
  press(panel().buyButton());
  ASSERT_TRUE(app.driver.find(QStringLiteral("您的可用资金不足,是否充值?")));
  // Showing the warning uses it up: with this off, the next press goes straight to the order,
  // although the funds are still short.
  EXPECT_FALSE(screen().canAlert());
  app.driver.saveSnapshot(QStringLiteral("detail_funds_alert-375"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  EXPECT_TRUE(app.received(kOrders, "POST").empty());

  // A double tap on buy sends one order.
  broker::Answer slow = broker::Answer::json(201, json::object{{"order", {{"id", 5}}}});
  // Keeps the first order unanswered while the two further attempts below are made.
  slow.delay = 3.0;
  app.server.script("POST", kOrders, slow);
  press(panel().buyButton());
  EXPECT_FALSE(app.driver.find(QStringLiteral("您的可用资金不足,是否充值?"))) << "warned once";
  // Calls the handlers directly, so a disabled button cannot be what stops them; the screen itself
  // must refuse while an order is out.
  panel().buy();
  screen().tradeButtonDidClick();
  app.settle();
  auto sent = app.received(kOrders, "POST");
  ASSERT_EQ(sent.size(), 1u);
  // An immediate order sends type 1 and price 0 whatever the price field holds. Side 1 is a buy,
  // and the sale further down sends 2.
  EXPECT_EQ(sent[0].form, (broker::Fields{{"ord_type", "1"},
                                          {"price", "0"},
                                          {"product_id", "101"},
                                          {"qty", "1000000"},
                                          {"side", "1"},
                                          {"time_in_force", "0"}}));
  // An accepted order empties the amount, whereas the refused one at the end leaves it for another
  // try.
  EXPECT_TRUE(panel().amountField()->text().isEmpty());

  // Leading zeros are a quantity too.
  app.server.clearScripts();
  enter(*panel().amountField(), QStringLiteral("007"));
  press(panel().saleButton());
  app.settle();
  sent = app.received(kOrders, "POST");
  ASSERT_EQ(sent.size(), 2u);
  // The quantity goes out as its value: "007" becomes "7". The total is now 2, so index 1 is this
  // order.
  EXPECT_EQ(sent[1].form, (broker::Fields{{"ord_type", "1"},
                                          {"price", "0"},
                                          {"product_id", "101"},
                                          {"qty", "7"},
                                          {"side", "2"},
                                          {"time_in_force", "0"}}));

  // A limit order until cancelled, refused: the server's text shows and the amount stays.
  app.server.script("POST", kOrders, broker::Answer::error(422, "可用保证金不足"));
  // The mode is switched before the price is entered, because the price counts only for a limit
  // order.
  panel().delegationButtonDidClick();
  enter(*panel().priceField(), QStringLiteral("1.0842"));
  enter(*panel().amountField(), QStringLiteral("3"));
  // Row 1 stands for "撤销前有效" and is sent as time_in_force 1. The row decides, so a throwaway
  // picker will do.
  panel().didSelectRow(*ui::View::create<ui::PickerView>(), 1, 0);
  press(panel().saleButton());
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("可用保证金不足"));
  EXPECT_EQ(app.received(kOrders, "POST").back().form, (broker::Fields{{"ord_type", "2"},
                                                                       {"price", "1.0842"},
                                                                       {"product_id", "101"},
                                                                       {"qty", "3"},
                                                                       {"side", "2"},
                                                                       {"time_in_force", "1"}}));
  EXPECT_EQ(panel().amountField()->text(), QStringLiteral("3"));
}

// The service no longer knows the token: the order's answer is a 401 with a transport word; what
// the user reads is the app's own text, and the session ends.
TEST_F(DetailTradingTest, AnOrderMeetingA401SaysTheSignInEndedAndSignsOut) {
  // Signing in comes first so that the order passes the local check and reaches the server, where
  // the token is then refused.
  app.signInWithoutFeed();
  detail.open(kEurUsd);
  // Changes the token on the server's side only; the app goes on sending the one it got at
  // sign-in.
  app.server.withStore([](broker::Store& store) { store.token = "revoked-elsewhere"; });
  enter(*panel().amountField(), QStringLiteral("1000"));
  press(panel().buyButton());
  app.settle();
  ASSERT_EQ(app.received(kOrders, "POST").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("登录失效"));
  // Goes through all messages and not just the last, because the raw server word must not appear
  // even for a moment before the app's own text.
  for (const auto& [kind, text] : app.hud)
    EXPECT_NE(text, QStringLiteral("unauthorized"));
  EXPECT_FALSE(QVLogin::isLoginState());
}

TEST_F(DetailTradingTest, DraggingTheScrollViewEndsEditing) {
  detail.open(kEurUsd);
  ASSERT_TRUE(app.driver.tap(*panel().amountField()));
  app.driver.runUntilIdle();
  ASSERT_TRUE(panel().isEditing());
  // From the gap above the order panel, clear of the keyboard.
  const auto& scroll = *screen().scrollView();
  // The driver drags in screen coordinates, so the point, 3 below the top edge of the scroll
  // view's bounds, is converted first.
  const QPointF from = scroll.convertPointTo(QPointF(scroll.bounds().center().x(), 3), nullptr);
  app.driver.drag(from, from + QPointF(0, 120));
  app.driver.advance(0.5);
  EXPECT_FALSE(panel().isEditing());
}

TEST_F(DetailTradingTest, TheValidityMenuWaitsForTheKeyboardToGo) {
  detail.open(kEurUsd);
  ASSERT_TRUE(app.driver.tap(*panel().amountField()));
  app.driver.runUntilIdle();
  ASSERT_TRUE(panel().isEditing());
  // With the keyboard up, the tap only ends editing and remembers the request. The menu opens once
  // the keyboard has hidden, so the two never overlap.
  ASSERT_TRUE(app.driver.tap(*panel().typeTapArea()));
  EXPECT_FALSE(panel().isEditing());
  // The amount field is locked from the tap until the menu is dismissed; otherwise another tap
  // could bring the keyboard back under the menu.
  EXPECT_FALSE(panel().amountField()->isUserInteractionEnabled());
  app.driver.advance(0.5);
  ASSERT_TRUE(panel().popMenu());
  EXPECT_TRUE(panel().popMenu()->isUp()) << "after the keyboard has gone";
  app.driver.saveSnapshot(QStringLiteral("detail_validity_menu-375"));
  // Choosing a row updates the value to send and the visible text together, but closing the menu
  // is a separate step.
  panel().didSelectRow(*panel().picker(), 1, 0);
  EXPECT_EQ(panel().time(), QStringLiteral("1"));
  EXPECT_EQ(panel().typeField()->text(), QStringLiteral("撤销前有效"));
  EXPECT_TRUE(panel().popMenu()->isUp()) << "choosing does not close the menu";
  panel().popMenu()->dismiss();
  app.driver.advance(0.5);
  EXPECT_TRUE(panel().amountField()->isUserInteractionEnabled());
  // Without a keyboard the menu shows at once; a keyboard that hides unasked opens nothing.
  panel().showPopMenu();
  EXPECT_TRUE(panel().popMenu()->isUp());
  panel().popMenu()->dismiss();
  app.driver.advance(0.5);
  // The same notification opened the menu earlier because a tap had asked for it. That request
  // must be used up by then, or any later hiding of the keyboard would open the menu again.
  rt::NotificationCenter::defaultCenter().post(ui::KeyboardNotification::DidHide);
  app.driver.advance(0.5);
  EXPECT_FALSE(panel().popMenu()->isUp());
}

TEST_F(DetailTradingTest, TheHoldingPanelRisesForTheProductsHoldingAndParksWithoutIt) {
  app.signInWithoutFeed();
  detail.open(kEurUsd);
  const double bottom = 667;
  EXPECT_EQ(panelTop(), bottom);
  // A holding of another symbol must not raise the panel: snapshots cover the whole account, and
  // the screen picks out its own product.
  app.deliver(snapshot({holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3)}));
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), bottom) << "no holding of EUR/USD";
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.driver.advance(0.5);
  // The raised panel's top is at 667 - 113 = 554.
  EXPECT_EQ(panelTop(), bottom - 113);
  // The percentage fits the holding's numbers: 3 × 1.10 = 3.30, divided by 100 gives 0.033, and
  // 0.15 / 0.033 is 454.55%.
  EXPECT_EQ(screen().positionView()->profit_and_lossLabel()->text(),
            QStringLiteral("0.15(454.55%)"));
  app.driver.saveSnapshot(QStringLiteral("detail_open_holding-375"));

  // Close asks first and goes out once while it is out.
  broker::Answer slow = broker::Answer::json(200, json::object{{"msg", "平仓成功"}});
  slow.delay = 3.0;
  app.server.script("DELETE", "/api/v2/holds/sell", slow);
  press(screen().positionView()->closeOutButton());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  // Asking a second time is allowed while the first close is out, but confirming it sends nothing.
  // The guard therefore lies at the sending and not at the question.
  screen().closeOutButtonDidClick();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  const auto closes = app.received("/api/v2/holds/sell", "DELETE");
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].query, (broker::Fields{{"symbol", "EUR/USD"}}));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("平仓成功"));

  // A snapshot without holdings lowers the panel.
  app.deliver(snapshot({}));
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), bottom) << "parked after the close";

  // The stop button opens the stop-order screen; its orders post 1 and the screen stays.
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.driver.advance(0.5);
  press(screen().positionView()->stopButton());
  app.settle();
  // The stop screen is presented inside a navigation controller of its own, so it has to be
  // unwrapped before its type can be checked.
  const auto presented = std::dynamic_pointer_cast<ui::NavigationController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(presented);
  const auto stops =
      std::dynamic_pointer_cast<QVRestOrderViewController>(presented->topViewController());
  ASSERT_TRUE(stops);
  EXPECT_EQ(stops->productID(), QStringLiteral("101"));

  // Signing out parks the panel: the feed's last word is that there is no snapshot.
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();
  // The panel must still be up after the stop screen has closed, so that its fall below can only
  // come from signing out.
  ASSERT_EQ(panelTop(), bottom - 113);
  QVLogin::loginOut();
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), bottom);
}

TEST_F(DetailTradingTest, AClosedMarketRaisesOnlyTheInformationBand) {
  app.signInWithoutFeed();
  detail.open(kHk50);
  // A short holding has a negative quantity and value, here -2 × 16500 = -33000, and must raise
  // the panel just like a long one.
  app.deliver(snapshot({holding(QStringLiteral("HK50"), -2, 16500, -33000, 50, -1)}));
  app.driver.advance(0.5);
  // On a closed market the panel rises by 69 and not 113, so its top stays at 598 and the part
  // below the information band remains out of view.
  EXPECT_EQ(panelTop(), 667 - 69);
}

TEST_F(DetailTradingTest, APanelOnlyFollowsTheFeedWhenSignedInAsTheScreenLoaded) {
  app.signInWithoutFeed();
  // Delivered before the screen exists. Opening does not replay it, so the panel waits for the
  // next snapshot.
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  detail.open(kEurUsd);
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), 667) << "no snapshot arrived while the screen was loaded";
  QVLogin::loginOut();
  app.driver.advance(0.5);
  app.signInWithoutFeed();
  // The same screen was signed in when it loaded, so it still follows snapshots after a sign-out
  // and a new sign-in.
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), 667 - 113);

  // A screen opened signed out does not follow a later sign-in's snapshots, only its funds.
  QVLogin::loginOut();
  detail.open(kEurUsd);
  app.signInWithoutFeed();
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}, 500, 100));
  app.driver.advance(0.5);
  EXPECT_EQ(panelTop(), 667);
  // The sign-in notification refreshes the funds even on a screen that does not follow holdings:
  // 500 - 100 leaves the $400.00 shown.
  QVNotify::post(QVNotes::LoginStateChange, nullptr, QVLoginStateChange{true, nullptr});
  EXPECT_EQ(panel().usableLabel()->text(), QStringLiteral("可用资金:$400.00"));
}

TEST_F(DetailTradingTest, TheWatchlistButtonAddsThenRemovesWithOneRequestPerTap) {
  app.signInWithoutFeed();
  detail.open(kEurUsd);
  // The starting state is read and not assumed; the expected order of adding and removing, and the
  // final icon, all follow from it.
  const bool liked = screen().detialModel()->product->like;
  std::vector<std::shared_ptr<QVProduct>> added, removed;
  auto owner = std::make_shared<int>(0);
  QVNotify::observe(QVNotes::DidAddOptional, owner,
                    [&](const std::shared_ptr<QVProduct>& p) { added.push_back(p); });
  QVNotify::observe(QVNotes::DidDeleteOptional, owner,
                    [&](const std::shared_ptr<QVProduct>& p) { removed.push_back(p); });
  for (const char* method : {"POST", "DELETE"}) {
    // The message is the method's own name, so the HUD text tells which request was answered last.
    broker::Answer slow = broker::Answer::json(std::string(method) == "POST" ? 201 : 200,
                                               json::object{{"msg", method}});
    slow.delay = 1.0;
    app.server.script(method, kLikes, slow);
  }
  // Twice each way; the second tap of each pair comes while the first is out.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(app.driver.tap(*screen().selectbutton()));
    app.driver.runUntilIdle();
    // The second tap goes to the button's position and its result is ignored, because the button
    // may not accept it while the first request is out.
    app.driver.tap(ui::TestDriver::screenCenter(*screen().selectbutton()));
    app.settle();
  }
  const auto first = liked ? "DELETE" : "POST";
  const auto second = liked ? "POST" : "DELETE";
  EXPECT_EQ(app.received(kLikes, first).size(), 1u);
  EXPECT_EQ(app.received(kLikes, second).size(), 1u);
  // The fields may travel in the body or in the query, so whichever is filled is compared.
  EXPECT_EQ(app.received(kLikes, first)[0].form.empty() ? app.received(kLikes, first)[0].query
                                                        : app.received(kLikes, first)[0].form,
            (broker::Fields{{"obj_id", "101"}, {"obj_type", "product"}}));
  // One announcement each way, so the ignored taps did not notify the lists either.
  EXPECT_EQ(added.size(), 1u);
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QString::fromLatin1(second));
  // An add and a removal cancel out, so the icon must be back to the one for the starting state.
  EXPECT_EQ(screen().selectbutton()->imageForState(ui::ControlState::Normal).name(),
            liked ? QStringLiteral("opt_nav_ico_add_sel") : QStringLiteral("opt_nav_ico_add_nor"));
}

TEST_F(DetailTradingTest, AnAddComputesTheChangeOnlyWithBothPricesAndAPreviousClose) {
  struct Case {
    const char* name;
    std::optional<double> prevClose;
    std::optional<double> price;
    double change;
  };
  // With both prices the change is worked out anew, (1.1 - 1.0) / 1.0 × 100, about 10. In the
  // other cases the record's 2.5 must stay; a previous close of 0 would mean dividing by zero.
  const Case cases[] = {
      {"both", 1.0, 1.1, (1.1 - 1.0) / 1.0 * 100},
      {"previous close 0", 0.0, 1.1, 2.5},
      {"no previous close", std::nullopt, 1.1, 2.5},
      {"no price", 1.0, std::nullopt, 2.5},
  };
  app.signInWithoutFeed();
  for (const Case& c : cases) {
    json::object product{{"id", kEurUsd},  {"name", "欧元美元"}, {"symbol", "EUR/USD"},
                         {"status", true}, {"precision", 5},     {"change_in_percent", 2.5},
                         {"like", false}};
    // A missing price is left out of the record altogether, so the product's field stays unset
    // instead of becoming 0.
    if (c.prevClose) product["prev_close"] = *c.prevClose;
    if (c.price) product["current_price"] = *c.price;
    app.server.script("GET", detailtest::productPath(kEurUsd),
                      broker::Answer::json(200, json::object{{"product", product}}));
    app.server.script("POST", kLikes, broker::Answer::json(201, json::object{{"msg", "ok"}}));
    detail.open(kEurUsd);
    screen().addStock();
    app.settle();
    // Compared exactly, which works because the expected value is written as the same calculation;
    // a plain 10 would differ by a rounding error.
    EXPECT_EQ(screen().detialModel()->product->change_in_percent, c.change) << c.name;
  }
}

TEST_F(DetailTradingTest, ARefusedWatchlistChangeShowsItsStatusAndKeepsTheButton) {
  app.signInWithoutFeed();
  struct Case {
    int status;
    const char* text;
  };
  // The text depends on the status and not on the server's "x". A status without a text of its
  // own, here 409, gives an empty error message.
  const Case cases[] = {{400, "参数错误"}, {403, "访问被禁止"}, {404, "该产品不存在"},
                        {422, "验证错误"}, {500, "服务器错误"}, {409, ""}};
  detail.open(kEurUsd);
  const bool liked = screen().detialModel()->product->like;
  for (const Case& c : cases) {
    // A refused change leaves the like state alone, so the method stays the same in every round.
    app.server.script(liked ? "DELETE" : "POST", kLikes, broker::Answer::error(c.status, "x"));
    app.hud.clear();
    ASSERT_TRUE(app.driver.tap(*screen().selectbutton()));
    app.settle();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text)) << c.status;
  }
  // Six cases must give six requests; a button left disabled after a failure would make the total
  // fall short.
  EXPECT_EQ(app.received(kLikes, liked ? "DELETE" : "POST").size(), std::size(cases))
      << "the button is back on after each failure";
}

TEST_F(DetailTradingTest, SignedOutTheNavigationButtonsOpenTheLogin) {
  detail.open(kEurUsd);
  ASSERT_TRUE(app.driver.tap(*screen().remindbutton()));
  app.settle();
  // The login has to be gone before the next tap, since it is presented over the screen.
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();
  ASSERT_TRUE(app.driver.tap(*screen().selectbutton()));
  app.settle();
  EXPECT_EQ(app.openedAs(QStringLiteral("QVLoginViewController")).size(), 2u);
  // Both methods are checked, because the one a tap would send depends on the product's like
  // state.
  EXPECT_TRUE(app.received(kLikes, "POST").empty());
  EXPECT_TRUE(app.received(kLikes, "DELETE").empty());
}

}  // namespace
