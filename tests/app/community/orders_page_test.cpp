// A master's orders in one product: its pages, footer, summary and the product it opens.
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVOrder.h"
#include "app/api/QVProduct.h"
#include "app/community/QVProTransListViewController.h"
#include "app/community/QVProTransSummaryCell.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controls/label.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;
using communitytest::ordersPage;

const std::string kOrders = "/api/v2/users/10002/orders";

// Each test scripts the broker's answer first, then calls open(), because open() shows the page
// and settles, and the first request goes out during that. A later script() for the same path sets
// the answer for the next pull() or open().
class OrdersPageTest : public ::testing::Test {
 protected:
  // The product in trans keeps id 201 whatever ids are passed in, so a test can take away the
  // page's product id while its product object stays present. Each call builds a new page and
  // replaces the one held before.
  void open(std::optional<QString> master = QStringLiteral("10002"),
            std::optional<QString> product = QStringLiteral("201")) {
    auto trans = std::make_shared<QVProduct>();
    trans->id = 201;
    trans->name = QStringLiteral("现货黄金");
    trans->symbol = QStringLiteral("XAUUSD");
    trans->ptrade_count = 25;
    trans->win_rate = 64;
    trans->avg_rate = 2.5;
    page = ui::ViewController::create<QVProTransListViewController>();
    page->setLiveID(master);
    page->setProID(product);
    page->setTrans(trans);
    app.show(page);
    app.settle();
  }
  // Section 1 holds just the orders; the summary and the spacer are rows of section 0 and are not
  // counted here.
  int orders() const { return page->tableView()->numberOfRowsInSection(1); }
  bool footerShown() const { return !ui::refreshFooter(*page->tableView())->isHidden(); }
  void pull() {
    page->loadMoreData();
    app.settle();
  }

  CommunityApp app;
  std::shared_ptr<QVProTransListViewController> page;
};

TEST_F(OrdersPageTest, TwentyOrdersShowTheFooterAndAnEmptySecondPageHidesIt) {
  app.server.script("GET", kOrders, ordersPage(20, 1, 2));
  open();
  // at(0) throws when no request arrived, so a page that never asks fails here rather than reading
  // past the end.
  const auto first = app.received(kOrders).at(0);
  EXPECT_EQ(first.queryValue("page"), "1");
  EXPECT_EQ(first.queryValue("per_page"), "20");
  EXPECT_EQ(first.queryValue("offset"), "0");
  EXPECT_EQ(first.queryValue("product_id"), "201");
  EXPECT_FALSE(first.header("X-Access-Token"));
  EXPECT_EQ(page->title(), QStringLiteral("交易详细记录"));
  EXPECT_EQ(orders(), 20);
  EXPECT_TRUE(footerShown());
  EXPECT_TRUE(svc::Analytics::shared().recordedScreenViews().contains(
      QStringLiteral("单一产品详细交易记录页面")));
  app.driver.saveSnapshot(QStringLiteral("community_orders_with_footer"));

  // The answer is swapped before the pull. The empty page 2 must add nothing to the 20 rows and
  // must not clear them.
  app.server.script("GET", kOrders, ordersPage(0, 2, 2));
  pull();
  EXPECT_EQ(app.received(kOrders).back().queryValue("page"), "2");
  EXPECT_EQ(orders(), 20) << "the rows stay";
  EXPECT_FALSE(footerShown());
}

TEST_F(OrdersPageTest, FewOrdersOrNoneShowNoFooter) {
  app.server.script("GET", kOrders, ordersPage(9, 1, 2));
  open();
  EXPECT_EQ(orders(), 9);
  EXPECT_FALSE(footerShown()) << "fewer than 10";

  app.server.script("GET", kOrders, ordersPage(0, 1, 1));
  open();
  EXPECT_EQ(orders(), 0);
  // Section 0 does not depend on the orders: its two rows stay when the answer is empty.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 2) << "summary and spacer";
  EXPECT_FALSE(footerShown());
  EXPECT_TRUE(app.driver.find(QStringLiteral("成交价")));
  EXPECT_TRUE(app.driver.find(QStringLiteral("平均收益率")));
  app.driver.saveSnapshot(QStringLiteral("community_orders_empty"));
}

TEST_F(OrdersPageTest, AFailedPageIsTheOneTheNextPullAsksFor) {
  app.server.script("GET", kOrders, ordersPage(20, 1, 3));
  open();
  app.server.script("GET", kOrders, broker::Answer::error(500, "down"));
  pull();
  EXPECT_EQ(orders(), 20);
  EXPECT_TRUE(footerShown()) << "the footer keeps its visibility";
  app.server.script("GET", kOrders, ordersPage(20, 2, 3));
  pull();
  const auto asked = app.received(kOrders);
  // Three requests are expected: the opening one, the pull that failed and the pull after it. The
  // assertion also guards the indexes 1 and 2 below.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1].queryValue("page"), "2");
  EXPECT_EQ(asked[2].queryValue("page"), "2") << "the failed page again";
  // 20 from page 1 plus 20 from page 2; the failed pull in between added no rows and did not move
  // the page number on.
  EXPECT_EQ(orders(), 40);
}

TEST_F(OrdersPageTest, TheSummaryAndTheSpacerOpenTheProduct) {
  app.server.script("GET", kOrders, ordersPage(3, 1, 1));
  open();
  const auto summary = std::dynamic_pointer_cast<QVProTransSummaryCell>(
      page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->nameLabel()->text(), QStringLiteral("现货黄金"));
  EXPECT_EQ(summary->countLabel()->text(), QStringLiteral("25"));
  EXPECT_EQ(summary->averageLabel()->text(), QStringLiteral("2.50%"));
  // Both rows of section 0 lead to the product. Popping back to the page after each tap puts the
  // next row on screen again.
  for (int row : {0, 1}) {
    ASSERT_TRUE(app.driver.tap(*page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row})));
    app.settle();
    app.navigation->popToViewController(page.get(), false);
  }
  const auto opened = app.openedAs(QVScreenNames::kMarketDetialViewController);
  ASSERT_EQ(opened.size(), 2u);
  // Both sides are pointers, so the opened screen must receive the page's own product object, not
  // an equal copy.
  EXPECT_EQ(opened[0]->values.product, page->trans());
  EXPECT_EQ(opened[1]->values.product->id, 201);

  // An order row opens nothing; without a product id neither does the summary.
  ASSERT_TRUE(app.driver.tap(*page->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 0})));
  // Only the product id is missing now. The count of 2 below therefore covers two things: the tap
  // on an order row and this selection each opened nothing.
  open(QStringLiteral("10002"), std::nullopt);
  page->didSelectRowAtIndexPath(*page->tableView(), ui::IndexPath{0, 0});
  EXPECT_EQ(app.openedAs(QVScreenNames::kMarketDetialViewController).size(), 2u);
}

TEST_F(OrdersPageTest, IdsThatAreNoWholeNumbersAskForNothing) {
  // The master id is present but unusable in each case; "12a" shows that leading digits are not
  // enough.
  for (const char* master : {"", "abc", "12a"}) {
    open(QString::fromUtf8(master));
    EXPECT_EQ(orders(), 0);
  }
  open(QStringLiteral("10002"), QStringLiteral("gold"));
  EXPECT_TRUE(app.received(kOrders).empty());
  // A request built from a bad id would have another path, such as one with "abc" in it, which the
  // check on kOrders would miss. So every request is searched for "/orders".
  for (const auto& request : app.server.received())
    EXPECT_EQ(request.path.find("/orders"), std::string::npos) << request.path;
}

}  // namespace
