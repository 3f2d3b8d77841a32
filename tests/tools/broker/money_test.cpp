// What the broker promises about money, each through its endpoints: an order fills at the
// market's price, only orders it can read and afford are placed, and the margin of working
// orders is held back for them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::number;

// EUR/USD: product 101, quantities in units, leverage 100, bid and offer 0.00006 either side.
constexpr char kEurUsd[] = "EUR/USD";

class MoneyTest : public BrokerFixture {
 protected:
  // "nophone": 10,000 dollars and no holdings.
  void SetUp() override {
    account = signIn("nophone");
    ASSERT_FALSE(account.token.empty());
  }

  httplib::Result order(const std::string& form) {
    return post("/api/v2/orders", form, account.token);
  }
  boost::json::object accountNode() { return realtime("accounts/" + std::to_string(account.id)); }
  boost::json::array orders() {
    return jsonOf(get("/api/v2/orders", account.token)).at("orders").as_array();
  }

  Account account;
};

TEST_F(MoneyTest, ALimitOrderThroughTheMarketFillsAtTheMarketsPrice) {
  server.pinPrice(kEurUsd, 1.085);  // bid 1.08494, offer 1.08506
  auto buy = order("product_id=101&side=1&ord_type=2&qty=10000&price=10.8");
  ASSERT_EQ(buy->status, 201) << buy->body;
  const auto bought = jsonOf(buy).at("order").as_object();
  EXPECT_EQ(bought.at("status_name"), "已成交");
  EXPECT_DOUBLE_EQ(number(bought.at("avg_px")), 1.08506) << "the offer, not 10.8";
  // Valued at the middle price, the holding is down half the spread: 10,000 × 0.00006.
  EXPECT_NEAR(number(accountNode().at("account_value")), 10000 - 0.6, 0.005);

  auto sell = order("product_id=101&side=2&ord_type=2&qty=10000&price=0.5");
  ASSERT_EQ(sell->status, 201) << sell->body;
  EXPECT_DOUBLE_EQ(number(jsonOf(sell).at("order").as_object().at("avg_px")), 1.08494)
      << "the bid, not 0.5";
  EXPECT_NEAR(balanceOf(account.id), 10000 - 1.2, 1e-9);
}

// Raw forms a client could send: each field is read strictly, and what is refused leaves the
// account and the order lists as they were.
TEST_F(MoneyTest, OnlyWholeUnitsAndSanePricesArePlaced) {
  server.pinPrice(kEurUsd, 1.085);
  struct Case {
    const char* form;
    const char* error;
  };
  const std::string market = "product_id=101&side=1&ord_type=1";
  const std::string limit = "product_id=101&side=2&ord_type=2&qty=1";
  const std::string stop = "product_id=101&side=2&ord_type=3&qty=1";
  const Case cases[] = {
      {"qty=0.5", "请输入正确的委托数量"},      {"qty=1e-300", "请输入正确的委托数量"},
      {"qty=0x10", "请输入正确的委托数量"},     {"qty=%201", "请输入正确的委托数量"},
      {"qty=1%20", "请输入正确的委托数量"},     {"qty=%2B1", "请输入正确的委托数量"},
      {"qty=-1", "请输入正确的委托数量"},       {"qty=0", "请输入正确的委托数量"},
      {"qty=inf", "请输入正确的委托数量"},      {"qty=nan", "请输入正确的委托数量"},
      {"qty=1e308", "请输入正确的委托数量"},    {"qty=1e400", "请输入正确的委托数量"},
      {"qty=10000001", "请输入正确的委托数量"}, {"qty=", "请输入正确的委托数量"},
  };
  for (const Case& c : cases) {
    auto answer = order(market + "&" + c.form);
    EXPECT_EQ(answer->status, 422) << c.form;
    EXPECT_EQ(jsonOf(answer).at("error"), c.error) << c.form;
  }
  const Case fields[] = {
      {"product_id=101&side=1.5&ord_type=1&qty=1", "请选择买入或卖出"},
      {"product_id=101&side=1&ord_type=1.5&qty=1", "委托类型有误"},
      {"product_id=101&side=1&ord_type=1&qty=1&time_in_force=x", "有效期有误"},
      {"product_id=101&side=1&ord_type=1&qty=1&time_in_force=0.5", "有效期有误"},
      {"product_id=101.5&side=1&ord_type=1&qty=1", "该产品不存在"},
      {"product_id=101&side=1&ord_type=1&qty=1&price=abc", "请输入正确的委托价格"},
      {"product_id=101&side=1&ord_type=1&qty=1&stop_px=0x1", "请输入正确的止损价格"},
  };
  for (const Case& c : fields) {
    auto answer = order(c.form);
    EXPECT_EQ(answer->status, 422) << c.form;
    EXPECT_EQ(jsonOf(answer).at("error"), c.error) << c.form;
  }
  for (const char* price : {"1e-308", "0", "-1", "inf", "0.01", "108.6", "0x1p0", "1.0.1"}) {
    auto limited = order(limit + "&price=" + price);
    EXPECT_EQ(limited->status, 422) << price;
    EXPECT_EQ(jsonOf(limited).at("error"), "请输入正确的委托价格") << price;
    auto stopped = order(stop + "&stop_px=" + price);
    EXPECT_EQ(stopped->status, 422) << price;
    EXPECT_EQ(jsonOf(stopped).at("error"), "请输入正确的止损价格") << price;
  }
  EXPECT_TRUE(orders().empty());
  EXPECT_EQ(balanceOf(account.id), 10000);
  EXPECT_EQ(server.realtimeJson("orders/" + std::to_string(account.id)), "null");

  // What the app sends is read: whole units as digits, a market order's price as 0, and small
  // prices as the shortest text of a double writes them.
  EXPECT_EQ(order(market + "&qty=2&time_in_force=1&price=0")->status, 201);
  EXPECT_EQ(order(limit + "&price=1.0851&time_in_force=0")->status, 201);
  EXPECT_EQ(order(stop + "&stop_px=1.08e0")->status, 201);
}

// The sell limit of a huge quantity at a tiny price, then its close, used to leave the balance
// at minus infinity and every later order refused.
TEST_F(MoneyTest, AnAccountStaysFiniteWhateverItIsSent) {
  server.pinPrice(kEurUsd, 1.085);
  EXPECT_EQ(order("product_id=101&side=2&ord_type=2&qty=1e308&price=1e-308")->status, 422);
  EXPECT_EQ(del("/api/v2/holds/sell?symbol=EUR%2FUSD", account.token)->status, 404);
  const auto node = accountNode();
  ASSERT_TRUE(node.at("account_value").is_number()) << node;
  EXPECT_EQ(number(node.at("account_value")), 10000);
  EXPECT_EQ(order("product_id=101&side=1&ord_type=1&qty=1")->status, 201)
      << "later orders are still placed";
}

// Twenty limit buys below the market, each within the free margin alone: only as many as the
// margin covers together are placed, and when they fill the margin in use stays within the
// account's value.
TEST_F(MoneyTest, WorkingOrdersHoldTheirMarginBack) {
  server.pinPrice(kEurUsd, 1.1);
  // 400,000 units at 1.09 hold 400,000 × 1.09 ÷ 100 = 4,360 dollars of margin.
  int placed = 0;
  for (int i = 0; i < 20; ++i) {
    auto answer = order("product_id=101&side=1&ord_type=2&qty=400000&price=1.09");
    if (answer->status == 201) {
      ++placed;
    } else {
      EXPECT_EQ(jsonOf(answer).at("error"), "可用资金不足，请减少数量或充值");
    }
  }
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(order("product_id=101&side=1&ord_type=1&qty=200000")->status, 422)
      << "a market order meets the margin the working orders hold back";

  server.pinPrice(kEurUsd, 1.08);  // offer 1.08006: both fill
  const auto node = accountNode();
  EXPECT_EQ(number(node.at("101").as_object().at("qty")), 800000);
  EXPECT_LE(number(node.at("used_margin")), number(node.at("account_value")));
}

// A fill checks the free margin again: a working order whose margin the account lost meanwhile
// is cancelled instead of filled.
TEST_F(MoneyTest, AFillThatNoLongerFitsTheFreeMarginIsCancelled) {
  server.pinPrice(kEurUsd, 1.1);
  auto working = order("product_id=101&side=1&ord_type=2&qty=800000&price=1.09");  // holds 8,720
  ASSERT_EQ(working->status, 201) << working->body;
  ASSERT_EQ(order("product_id=101&side=1&ord_type=1&qty=100000")->status, 201);  // holds 1,100.06

  // The holding loses about 2,012 dollars: 7,988 of value, 6,888 free, and the working order
  // would hold 8,640 at the offer of 1.08006.
  server.pinPrice(kEurUsd, 1.08);
  const long long id = jsonOf(working).at("order").as_object().at("id").as_int64();
  const auto placedOrder = orders();
  bool found = false;
  for (const auto& each : placedOrder) {
    if (each.as_object().at("id") != id) continue;
    found = true;
    EXPECT_EQ(each.as_object().at("status_name"), "已撤单");
  }
  EXPECT_TRUE(found);
  const auto node = accountNode();
  EXPECT_EQ(number(node.at("101").as_object().at("qty")), 100000);
  EXPECT_LE(number(node.at("used_margin")), number(node.at("account_value")));
}

}  // namespace
