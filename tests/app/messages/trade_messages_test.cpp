#include <gtest/gtest.h>

#include "app/api/QVOrder.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageCell.h"
#include "app/messages/QVMessageViewController.h"
#include "messages_test_support.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

using messagestest::MessagesApp;

const std::string kOrders = "/api/v2/users/followee_orders";

boost::json::object order(long long id, long long userId, const char* userName, int side, int type,
                          boost::json::object extra = {}) {
  boost::json::object json{
      {"id", id},
      {"side", side},
      {"side_name", side == 1 ? "买入" : "卖出"},
      {"ord_type", type},
      {"user", {{"id", userId}, {"name", userName}}},
      {"product", {{"id", 201}, {"name", "现货黄金"}, {"symbol", "XAUUSD"}, {"precision", 2}}},
  };
  for (const auto& [key, value] : extra)
    json[key] = value;
  return json;
}

broker::Answer orders(const std::vector<boost::json::object>& list) {
  return messagestest::listAnswer("orders", list);
}

class TradeMessagesTest : public ::testing::Test {
 protected:
  TradeMessagesTest() { app.signIn(); }

  void open() {
    screen = app.show(ui::ViewController::create<QVMessageViewController>());
    screen->setTitle(QStringLiteral("交易消息"));
    app.settle();
  }
  int rows() { return screen->tableView()->numberOfRowsInSection(0); }
  std::shared_ptr<QVMessageCell> row(int index) {
    return app.cellAt<QVMessageCell>(*screen->tableView(), index);
  }

  MessagesApp app;
  std::shared_ptr<QVMessageViewController> screen;
};

TEST_F(TradeMessagesTest, TheFolloweesLatestOrdersAreListedWithTheirSideProductAndPrice) {
  app.server.script("GET", kOrders,
                    orders({order(1, 10002, "金牛先生", 1, 1),
                            order(2, 10003, "黄金猎手", 2, 2, {{"price", 2031.456}}),
                            order(3, 10002, "金牛先生", 2, 3, {{"stop_px", 2018.5}})}));
  open();
  const auto asked = app.received(kOrders).at(0);
  EXPECT_EQ(asked.queryValue("page"), "1");
  EXPECT_EQ(asked.queryValue("per_page"), "20");
  EXPECT_EQ(asked.queryValue("offset"), "0");
  EXPECT_EQ(asked.header("X-Access-Token"), app.token());
  ASSERT_EQ(rows(), 3);

  const auto buy = row(0);
  EXPECT_EQ(buy->userNameLabel()->text(), QStringLiteral("金牛先生"));
  EXPECT_EQ(buy->typeNameLabel()->text(), QStringLiteral("买入"));
  EXPECT_EQ(buy->typeNameLabel()->textColor(), QVTool::redColor());
  EXPECT_EQ(buy->productNameLabel()->text(), QStringLiteral("现货黄金(XAUUSD)"));
  EXPECT_EQ(buy->priceLabel()->text(), QStringLiteral("成交价:市价"));
  EXPECT_EQ(buy->headImageView()->image().name(), QStringLiteral("thumb.jpg")) << "no avatar";
  EXPECT_FALSE(buy->headImageView()->image().isNull()) << "drawn";
  const auto sell = row(1);
  EXPECT_EQ(sell->typeNameLabel()->textColor(), QVTool::greenColor());
  EXPECT_EQ(sell->priceLabel()->text(), QStringLiteral("2031.46"));
  // The product text follows the side text.
  EXPECT_DOUBLE_EQ(sell->productNameLabel()->frame().left(),
                   sell->typeNameLabel()->frame().right() + 5);
  app.driver.saveSnapshot(QStringLiteral("messages_trade"));
}

TEST_F(TradeMessagesTest, ThePriceFollowsTheOrderType) {
  struct Case {
    const char* what;
    int type;
    std::optional<double> price;
    std::optional<double> stop;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {"market", 1, 0.0, std::nullopt, 2, "成交价:市价"},
      {"limit at 2", 2, 1.23456, std::nullopt, 2, "1.23"},
      {"limit at 3", 2, 1.23456, std::nullopt, 3, "1.235"},
      {"type 0: its stop price", 0, std::nullopt, 12.5, 1, "12.5"},
      // Mended: the stop order showed "--".
      {"stop", 3, std::nullopt, 12.5, 1, "12.5"},
      {"stop without its price", 3, std::nullopt, std::nullopt, 1, "--"},
      {"another type", 7, 1.5, 1.5, 2, "--"},
      // In double: single precision would print 1.23456788.
      {"eight decimals", 2, 1.23456789, std::nullopt, 8, "1.23456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVOrder order;
    order.ord_type = c.type;
    order.price = c.price;
    order.stop_px = c.stop;
    order.product = std::make_shared<QVProduct>();
    order.product->precision = c.precision;
    EXPECT_EQ(QVMessageCell::priceText(order), QString::fromUtf8(c.text));
  }
}

TEST_F(TradeMessagesTest, TheAvatarOpensTheTradersPageAndTheRowTheProduct) {
  app.server.script("GET", kOrders, orders({order(1, 10002, "金牛先生", 1, 1)}));
  open();
  ASSERT_TRUE(app.driver.tap(*row(0)->headImageView()));
  app.settle();
  ASSERT_EQ(app.openedAs(QVScreenNames::kSuperDetailViewController).size(), 1u);
  EXPECT_EQ(app.openedAs(QVScreenNames::kSuperDetailViewController)[0]->values.userID,
            QStringLiteral("10002"));
  EXPECT_TRUE(app.openedAs(QVScreenNames::kMarketDetialViewController).empty());

  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();
  const auto cell = row(0);
  ASSERT_TRUE(app.driver.tap(*cell->priceLabel()));
  app.settle();
  ASSERT_EQ(app.openedAs(QVScreenNames::kMarketDetialViewController).size(), 1u);
  EXPECT_EQ(app.openedAs(QVScreenNames::kMarketDetialViewController)[0]->values.product->id, 201);
}

TEST_F(TradeMessagesTest, NoOrdersShowTheEmptyTextAndAFailureKeepsTheRowsSilently) {
  app.server.script("GET", kOrders, orders({}));
  open();
  EXPECT_TRUE(screen->tableView()->isHidden());
  EXPECT_FALSE(screen->noDataLabel()->isHidden());
  EXPECT_EQ(screen->noDataLabel()->text(), QStringLiteral("还没有交易消息哦!"));
  app.driver.saveSnapshot(QStringLiteral("messages_trade_empty"));

  app.server.script("GET", kOrders, orders({order(1, 10002, "金牛先生", 1, 1)}));
  ui::refreshHeader(*screen->tableView())->beginRefreshing();
  app.settle();
  EXPECT_FALSE(screen->tableView()->isHidden());
  EXPECT_EQ(rows(), 1);

  for (int status : {404, 500, 401}) {
    app.hud.clear();
    app.server.script("GET", kOrders, broker::Answer::error(status, "no"));
    screen->loadNewData();
    app.settle();
    // The list says nothing; a 401 is the session's, which says its own word and ends.
    if (status == 401) {
      EXPECT_EQ(app.hud, (apptest::HudLog{{QVHUD::Kind::Error, QStringLiteral("登录失效")}}));
    } else {
      EXPECT_TRUE(app.hud.empty()) << status;
    }
    EXPECT_EQ(rows(), 1) << status;
    EXPECT_EQ(ui::refreshHeader(*screen->tableView())->state(), ui::RefreshState::Idle);
  }
}

TEST_F(TradeMessagesTest, AnOrderWithoutItsKeysShowsEmptyTexts) {
  app.server.script("GET", kOrders, orders({boost::json::object{{"id", 9}}}));
  open();
  ASSERT_EQ(rows(), 1);
  const auto cell = row(0);
  EXPECT_TRUE(cell->userNameLabel()->text().isEmpty());
  EXPECT_TRUE(cell->productNameLabel()->text().isEmpty());
  EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("--"));
  ASSERT_TRUE(app.driver.tap(*cell->headImageView()));
  app.settle();
  EXPECT_TRUE(app.opened.empty()) << "no trader to open";
}

// Mended: of two overlapping loads the older answer could land last.
TEST_F(TradeMessagesTest, OnlyTheNewestLoadApplies) {
  app.server.script("GET", kOrders, orders({order(1, 10002, "旧的", 1, 1)}).after(1.0));
  screen = app.show(ui::ViewController::create<QVMessageViewController>());
  app.server.script("GET", kOrders,
                    orders({order(2, 10002, "新的", 1, 1), order(3, 10003, "新的", 1, 1)}));
  ASSERT_TRUE(app.waitFor([&] { return app.received(kOrders).size() == 1; }));
  screen->loadNewData();
  ASSERT_TRUE(app.waitFor([&] { return app.received(kOrders).size() == 2; }));
  rt::runUntil([] { return false; }, 1.3);
  app.settle();
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(row(0)->userNameLabel()->text(), QStringLiteral("新的"));
}

}  // namespace
