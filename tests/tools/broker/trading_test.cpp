// Orders, matching, holdings and the account figures through the broker's endpoints, with
// prices pinned by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::DemoBroker;
using brokertest::jsonOf;
using brokertest::number;

// EUR/USD: 5 decimals, a spread of 0.00012 (bid and offer 0.00006 either side of a pinned
// price). The demo user holds 2,000 units long at 1.08345.
constexpr char kEurUsd[] = "EUR/USD";
constexpr double kEurUsdAverage = 1.08345;

// Side 1 buys and 2 sells; type 1 is a market order, 2 a limit and 3 a stop. std::to_string prints
// six decimals, so 1.09 is sent as "1.090000" and finer digits of a price are lost.
std::string orderForm(long long productId, int side, int type, double qty,
                      const std::string& priceField = {}, double price = 0) {
  std::string form = "qty=" + std::to_string(qty) + "&product_id=" + std::to_string(productId) +
                     "&side=" + std::to_string(side) + "&ord_type=" + std::to_string(type) +
                     "&time_in_force=1";
  // `priceField` is "price" for a limit order and "stop_px" for a stop order. Left empty, no price
  // is sent, which the refusal cases rely on.
  if (!priceField.empty()) form += "&" + priceField + "=" + std::to_string(price);
  return form;
}

// For accepted orders only: without an "order" object in the answer, this throws. Callers check
// for status 201 first.
long long placedId(const httplib::Result& result) {
  return jsonOf(result).at("order").as_object().at("id").as_int64();
}

bool listsOrder(const boost::json::object& list, long long id) {
  for (const auto& order : list.at("orders").as_array()) {
    if (order.as_object().at("id") == id) return true;
  }
  return false;
}

class TradingTest : public BrokerFixture {
 protected:
  // The node holds one order, the last one published for the user, so a test must read it before
  // another order replaces it.
  boost::json::object orderNode() { return realtime("orders/" + std::to_string(demoId)); }
  boost::json::object accountNode() { return realtime("accounts/" + std::to_string(demoId)); }
};

TEST_F(TradingTest, ALimitOrderWorksUntilTheOfferFallsToItThenBothNodesShowTheFill) {
  // Pinned before the order is placed: the offer of 1.10006 is above the limit of 1.09, so the
  // order has to wait.
  ASSERT_TRUE(server.pinPrice(kEurUsd, 1.10000));
  auto placed = post("/api/v2/orders", orderForm(101, 1, 2, 1000, "price", 1.09), demoToken);
  ASSERT_EQ(placed->status, 201) << placed->body;
  const long long id = placedId(placed);
  EXPECT_EQ(orderNode().at("id"), id) << "the new order is on its node at once";
  EXPECT_EQ(orderNode().at("status_name"), "已报");
  // A waiting order leaves the holding at its 2,000 units.
  EXPECT_EQ(number(accountNode().at("101").as_object().at("qty")), 2000);

  server.pinPrice(kEurUsd, 1.09100);  // offer 1.09106: not yet
  EXPECT_TRUE(listsOrder(jsonOf(get("/api/v2/orders/active_orders", demoToken)), id));
  EXPECT_EQ(orderNode().at("status_name"), "已报");

  server.pinPrice(kEurUsd, 1.08990);  // offer 1.08996
  const auto filled = orderNode();
  EXPECT_EQ(filled.at("id"), id);
  EXPECT_EQ(filled.at("status_name"), "已成交");
  EXPECT_DOUBLE_EQ(number(filled.at("avg_px")), 1.08996)
      << "the offer it reached, not its own worse price";
  EXPECT_EQ(number(filled.at("filled")), 1000);
  const auto holding = accountNode().at("101").as_object();
  EXPECT_EQ(number(holding.at("qty")), 3000);
  // The average is weighted by quantity: 2,000 units at 1.08345 and 1,000 at 1.08996 weigh 2 to 1,
  // which gives 1.08562.
  EXPECT_NEAR(number(holding.at("avg_px")), (2 * kEurUsdAverage + 1.08996) / 3, 1e-12);
  EXPECT_FALSE(listsOrder(jsonOf(get("/api/v2/orders/active_orders", demoToken)), id));
  const auto all = jsonOf(get("/api/v2/orders", demoToken)).at("orders").as_array();
  EXPECT_EQ(all.at(0).as_object().at("id"), id) << "newest first";
  EXPECT_EQ(all.at(0).as_object().at("status_name"), "已成交");
}

// A long holding with its stop-profit (a sell limit above) and stop-loss (a sell stop below),
// then a path of pinned prices.
TEST(TradingStopsTest, StopProfitAndStopLossFireWhenTheBidCrossesThem) {
  struct Case {
    const char* name;
    double stopLossQty;
    // Applied in order after both orders are placed; each pin is a price step that may fire one of
    // them.
    std::vector<double> pins;
    bool stopProfitFilled;
    bool stopLossFilled;
    double holdingAfter;  // 0: gone
    // The expected change of the balance in dollars; floating profit is not part of it.
    double realised;
  };
  // The bid is the pin less 0.00006. A pin of 1.07600 gives 1.07594, still above the stop of
  // 1.075, and 1.09400 gives 1.09394, below the limit of 1.095. A pin of 1.07500 gives 1.07494,
  // and the stop fills there rather than at 1.075: -0.00851 * 2000 = -17.02 dollars. A pin of
  // 1.09506 puts the bid at exactly 1.09500, and touching the limit is enough: 0.01155 * 2000 =
  // 23.10.
  const Case cases[] = {
      {"between them neither fires", 2000, {1.09, 1.07600, 1.09400}, false, false, 2000, 0},
      {"the stop-loss fills at the bid and the holding goes",
       2000,
       {1.09, 1.07500},
       false,
       true,
       0,
       (1.07494 - kEurUsdAverage) * 2000},
      {"a stop-loss for part of the holding shrinks it",
       1000,
       {1.07400},
       false,
       true,
       1000,
       (1.07394 - kEurUsdAverage) * 1000},
      {"the stop-profit fills at its price",
       2000,
       {1.09, 1.09506},
       true,
       false,
       0,
       (1.09500 - kEurUsdAverage) * 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new broker for each case, since fills, pins and waiting orders would carry over into the
    // next one.
    DemoBroker broker;
    // Read before any fill, so the difference at the end is the realised profit alone.
    const double balance = broker.balanceOf(broker.demoId);
    auto stopProfit =
        broker.post("/api/v2/orders", orderForm(101, 2, 2, 2000, "price", 1.095), broker.demoToken);
    auto stopLoss = broker.post(
        "/api/v2/orders", orderForm(101, 2, 3, c.stopLossQty, "stop_px", 1.075), broker.demoToken);
    ASSERT_EQ(stopProfit->status, 201) << stopProfit->body;
    ASSERT_EQ(stopLoss->status, 201) << stopLoss->body;
    for (const double pin : c.pins)
      broker.server.pinPrice(kEurUsd, pin);

    const auto active = jsonOf(broker.get("/api/v2/orders/active_orders", broker.demoToken));
    // An order that did not fire is expected to stay active even when the other one has closed the
    // whole holding.
    EXPECT_EQ(listsOrder(active, placedId(stopProfit)), !c.stopProfitFilled);
    EXPECT_EQ(listsOrder(active, placedId(stopLoss)), !c.stopLossFilled);
    const auto account = broker.realtime("accounts/" + std::to_string(broker.demoId));
    // A closed holding loses its key on the node; it is not kept with a quantity of 0.
    if (c.holdingAfter == 0) {
      EXPECT_FALSE(account.contains("101"));
    } else {
      ASSERT_TRUE(account.contains("101"));
      EXPECT_EQ(number(account.at("101").as_object().at("qty")), c.holdingAfter);
    }
    EXPECT_NEAR(broker.balanceOf(broker.demoId) - balance, c.realised, 1e-6);
  }
}

TEST_F(TradingTest, AnOrderNeedingMoreMarginThanIsFreeIsRefusedAndChangesNothing) {
  // "nophone" has 10,000 dollars and no holdings.
  auto login = post("/api/v2/users/login", "login=nophone&password=demo1234");
  ASSERT_EQ(login->status, 201);
  const auto user = jsonOf(login).at("user").as_object();
  const std::string token(user.at("authentication_token").as_string());
  const std::string orders = "orders/" + std::to_string(user.at("id").as_int64());
  server.pinPrice(kEurUsd, 1.085);  // offer 1.08506: 1,000 units hold 10.8506 dollars of margin

  // 1,000,000 units need 1,085,060 / 100 = 10,850.60 dollars of margin, more than the 10,000 in
  // the account.
  auto refused = post("/api/v2/orders", orderForm(101, 1, 1, 1000000), token);
  EXPECT_EQ(refused->status, 422);
  EXPECT_NE(std::string(jsonOf(refused).at("error").as_string()).find("可用资金不足"),
            std::string::npos);
  // The user has placed no order before, so an untouched node reads as null.
  EXPECT_EQ(server.realtimeJson(orders), "null");
  EXPECT_TRUE(jsonOf(get("/api/v2/orders", token)).at("orders").as_array().empty());

  // 900,000 units hold 9,765.54 dollars, which fits and leaves less than 235 free.
  EXPECT_EQ(post("/api/v2/orders", orderForm(101, 1, 1, 900000), token)->status, 201);
  // At its limit of 1.0 this order needs 100,000 / 100 = 1,000 dollars, more than is left.
  EXPECT_EQ(post("/api/v2/orders", orderForm(101, 1, 2, 100000, "price", 1.0), token)->status, 422)
      << "a working order is checked at its own price";
  EXPECT_EQ(post("/api/v2/orders", orderForm(101, 2, 1, 900000), token)->status, 201)
      << "reducing a holding needs no margin";
}

TEST_F(TradingTest, RefusalsCarryTextsTheAppShows) {
  struct Case {
    const char* name;
    std::string form;
    const char* error;
  };
  // Product 302 is HK50, whose market is closed. Each other form has one thing wrong, so the text
  // expected can come from that alone.
  const Case cases[] = {
      {"a closed market, market order", orderForm(302, 1, 1, 1), "该产品已休市，暂停交易"},
      {"a closed market, limit order", orderForm(302, 1, 2, 1, "price", 16000),
       "该产品已休市，暂停交易"},
      {"no quantity", orderForm(101, 1, 1, 0), "请输入正确的委托数量"},
      {"an unknown product", orderForm(999, 1, 1, 1), "该产品不存在"},
      {"a limit order without price", orderForm(101, 1, 2, 1), "请输入正确的委托价格"},
      {"a stop order without stop price", orderForm(101, 2, 3, 1), "请输入正确的止损价格"},
      {"an unknown side", orderForm(101, 3, 1, 1), "请选择买入或卖出"},
  };
  for (const Case& c : cases) {
    auto answer = post("/api/v2/orders", c.form, demoToken);
    EXPECT_EQ(answer->status, 422) << c.name;
    EXPECT_EQ(jsonOf(answer).at("error"), c.error) << c.name;
  }
  // The form itself is valid, so the 401 comes from the missing token.
  EXPECT_EQ(post("/api/v2/orders", orderForm(101, 1, 1, 1))->status, 401);
}

TEST_F(TradingTest, ClosingAHoldingSellsItAtMarketAndRealisesItsProfit) {
  server.pinPrice(kEurUsd, 1.10000);  // bid 1.09994
  const double balance = balanceOf(demoId);
  // The slash in the symbol is sent as %2F.
  auto closed = del("/api/v2/holds/sell?symbol=EUR%2FUSD", demoToken);
  ASSERT_EQ(closed->status, 200) << closed->body;
  EXPECT_EQ(jsonOf(closed).at("msg"), "平仓成功");
  EXPECT_FALSE(accountNode().contains("101"));
  // Closing goes through an ordinary market order for the whole quantity, so it shows on the order
  // node like any other.
  const auto order = orderNode();
  EXPECT_EQ(order.at("side"), 2);
  EXPECT_EQ(order.at("ord_type"), 1);
  EXPECT_EQ(number(order.at("qty")), 2000);
  EXPECT_EQ(order.at("status_name"), "已成交");
  EXPECT_DOUBLE_EQ(number(order.at("avg_px")), 1.09994);
  // The profit of (1.09994 - 1.08345) * 2000 = 32.98 dollars moves into the balance.
  EXPECT_NEAR(balanceOf(demoId) - balance, (1.09994 - kEurUsdAverage) * 2000, 1e-6);

  EXPECT_EQ(del("/api/v2/holds/sell?symbol=EUR%2FUSD", demoToken)->status, 404)
      << "nothing left to close";
  // Refused for the missing token although the holding exists; the same request with the token
  // succeeds next.
  EXPECT_EQ(del("/api/v2/holds/sell?symbol=XAU%2FUSD")->status, 401);
  // A short holding is closed by a buy.
  EXPECT_EQ(del("/api/v2/holds/sell?symbol=XAU%2FUSD", demoToken)->status, 200);
  EXPECT_EQ(orderNode().at("side"), 1);

  // A holding on a closed market stays.
  server.withStore([](broker::Store& store) {
    // Filled straight into the book, because the order endpoint refuses orders for a closed
    // market.
    store.account.book.fill(*store.findProductBySymbol("HK50"), 1, 16500);
  });
  auto refused = del("/api/v2/holds/sell?symbol=HK50", demoToken);
  EXPECT_EQ(refused->status, 422);
  EXPECT_EQ(jsonOf(refused).at("error"), "该产品已休市，暂停交易");
  server.pinPrice("HK50", 16600);  // a price step publishes the account again
  EXPECT_TRUE(accountNode().contains("302"));
}

TEST_F(TradingTest, CancellingAWorkingOrderIsPublishedAndOnlyOnce) {
  auto cancelled = del("/api/v2/orders/cancel?ord_id=700002", demoToken);
  ASSERT_EQ(cancelled->status, 200);
  EXPECT_EQ(jsonOf(cancelled).at("msg"), "撤单成功");
  EXPECT_EQ(orderNode().at("id"), 700002);
  EXPECT_EQ(orderNode().at("status_name"), "已撤单");
  auto again = del("/api/v2/orders/cancel?ord_id=700002", demoToken);
  // The user's own order is still found after the cancel but no longer works, hence 422; an order
  // of another user answers 404.
  EXPECT_EQ(again->status, 422);
  EXPECT_EQ(jsonOf(again).at("error"), "该委托已成交或已撤销，无法撤单");
  EXPECT_EQ(del("/api/v2/orders/cancel?ord_id=700101", demoToken)->status, 404)
      << "another trader's order";
}

TEST_F(TradingTest, TheAccountFiguresAreTheBalanceWithFloatingProfitAndTheHoldingsMargin) {
  // All three prices are pinned so that the figures cannot move between the two reads compared
  // below.
  server.pinPrice(kEurUsd, 1.1);
  server.pinPrice("XAU/USD", 2000);
  server.pinPrice("AAPL", 190);
  // EUR/USD +2,000 at 1.08345; XAU/USD -10 at 2036.10; AAPL +5 at 183.20.
  const double floating = (1.1 - 1.08345) * 2000 + (2036.1 - 2000) * 10 + (190 - 183.2) * 5;
  // Margin is the opening value divided by the leverage, 100 for the first two and 10 for the
  // share: 21.669 + 203.61 + 91.60 = 316.879. The endpoint answers in whole cents, hence the
  // tolerance of 0.005.
  const double margin = 1.08345 * 2000 / 100 + 2036.1 * 10 / 100 + 183.2 * 5 / 10;
  const auto record = jsonOf(get("/api/v2/accounts", demoToken));
  EXPECT_NEAR(number(record.at("account_value")), 25000 + floating, 0.005);
  EXPECT_NEAR(number(record.at("used_margin")), margin, 0.005);
  const auto node = accountNode();
  // Compared exactly: the node and the endpoint must round the same figures the same way.
  EXPECT_EQ(node.at("account_value"), record.at("account_value"));
  EXPECT_EQ(node.at("used_margin"), record.at("used_margin"));
  EXPECT_NEAR(number(node.at("401").as_object().at("converted_profit_and_loss")), 34, 1e-9);

  EXPECT_EQ(post("/api/v2/accounts/online", "", demoToken)->status, 201);
  EXPECT_EQ(post("/api/v2/accounts/online", "")->status, 401);

  server.releasePrice("AAPL");
  EXPECT_NE(number(accountNode().at("401").as_object().at("price")), 190)
      << "a released price moves again";
}

}  // namespace
