/*
 * Runs the hot products page in a test app against a scripted server and checks its list, its
 * empty and failed states and its information alert. A test scripts the answer first, because
 * opening the page already sends the request, and then lets the app settle before it reads labels.
 * The fixture keeps the latest page, so opening again replaces the one under test.
 */
#include <gtest/gtest.h>

#include "app/api/QVProducts.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVFindPie.h"
#include "app/discovery/QVHotCell.h"
#include "app/discovery/QVHotProductsViewController.h"
#include "discovery_test_support.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/label.h"

namespace {

using discoverytest::DiscoveryApp;
using discoverytest::kHot;
using discoverytest::products;
namespace json = boost::json;

// The figures are picked for the checks below: price 1.234567 at precision 5 rounds up to 1.23457,
// and 70 sells against 30 buys make the sell side lead in the row's ring.
json::object hot(long long id, const char* name, bool open, double change = 1.5) {
  json::object product = discoverytest::product(id, name, open, 1.234567, change);
  product["precision"] = 5;
  product["buy_count"] = 30;
  product["sell_count"] = 70;
  product["orders_count"] = 100;
  return product;
}

class HotPageTest : public ::testing::Test {
 protected:
  void open() {
    // The recorder is a shared object, so views left by an earlier opening are dropped before this
    // page can add its own.
    svc::Analytics::shared().clearRecordedScreenViews();
    page = app.show(ui::ViewController::create<QVHotProductsViewController>());
    app.settle();
  }
  // Gives null when the cell is missing or of another class, so callers that dereference the
  // result at once rely on the row being there.
  std::shared_ptr<QVHotCell> row(int index) {
    return std::dynamic_pointer_cast<QVHotCell>(
        page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }
  QStringList names() {
    QStringList shown;
    for (int i = 0; i < page->tableView()->numberOfRowsInSection(0); ++i)
      shown.push_back(row(i)->nameLabel()->text());
    return shown;
  }

  DiscoveryApp app;
  std::shared_ptr<QVHotProductsViewController> page;
};

TEST_F(HotPageTest, OpenMarketsComeFirstAndClosedRowsAreGrey) {
  // Open and closed products are mixed, so the sorting shows: B and D move up, while A, C and E
  // keep the server's order behind them.
  app.server.script("GET", kHot,
                    products({hot(1, "A", false), hot(2, "B", true, 0), hot(3, "C", false, -0.25),
                              hot(4, "D", true), hot(5, "E", false)}));
  open();
  const auto request = app.received(kHot).at(0);
  EXPECT_EQ(request.query, (std::vector<std::pair<std::string, std::string>>{{"limit", "5"}}));
  EXPECT_FALSE(request.header("X-Access-Token"));
  EXPECT_EQ(svc::Analytics::shared().recordedScreenViews(),
            QStringList{QStringLiteral("热门产品页面")});
  EXPECT_EQ(page->title(), QStringLiteral("当前热门"));

  ASSERT_FALSE(page->tableView()->isHidden());
  EXPECT_EQ(names(), (QStringList{"B", "D", "A", "C", "E"}));
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#ebebeb"));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(row(i)->backgroundColor(), i < 2 ? QColor(Qt::white) : grey) << i;
  EXPECT_EQ(row(0)->dataLabel()->text(), QStringLiteral("1.23457\n0.00%"));
  // "1.23457" fills positions 0 to 6 and the line break is 7, so 8 is the first character of the
  // change. An unchanged price is green and carries no sign.
  EXPECT_EQ(row(0)->dataLabel()->attributedText().attributesAt(8).foregroundColor,
            QVTool::greenColor());
  EXPECT_EQ(row(1)->dataLabel()->text(), QStringLiteral("1.23457\n+1.50%"));
  EXPECT_EQ(row(3)->dataLabel()->text(), QStringLiteral("1.23457\n-0.25%"));
  app.driver.advance(0.2);
  EXPECT_EQ(row(0)->pieView()->percentType(), QStringLiteral("卖出"));
  EXPECT_TRUE(row(0)->pieView()->countLayer()) << "each row draws its ring";
  app.driver.saveSnapshot(QStringLiteral("discovery_hot_listed"));

  // Row 2 is A, the first closed product, so this also shows that a closed market can still be
  // opened.
  ASSERT_TRUE(app.driver.tap(*row(2)));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVMarketDetialViewController"));
  EXPECT_EQ(app.opened[0]->values.product->name, QStringLiteral("A"));
}

TEST_F(HotPageTest, AnEmptyResultHidesTheListForGoodAndAFailureChangesNothing) {
  // An empty array and an answer without the key must end the same way.
  for (const char* body : {R"({"products": []})", R"({})"}) {
    SCOPED_TRACE(body);
    app.server.script("GET", kHot, broker::Answer::raw(200, body, "application/json"));
    open();
    EXPECT_TRUE(page->tableView()->isHidden());
    EXPECT_FALSE(page->noDataLabel()->isHidden());
    EXPECT_EQ(page->noDataLabel()->text(), QStringLiteral("暂时没有热门股票!"));
  }
  app.driver.saveSnapshot(QStringLiteral("discovery_hot_empty"));

  app.server.script("GET", kHot, broker::Answer::error(500, "down"));
  open();
  EXPECT_TRUE(page->tableView()->isHidden()) << "a failed first load leaves the page blank";
  EXPECT_TRUE(page->noDataLabel()->isHidden());
  EXPECT_EQ(ui::refreshHeader(*page->tableView())->state(), ui::RefreshState::Idle);

  // The page whose first load failed is pulled down here, which shows that it can still fill its
  // list.
  app.server.script("GET", kHot, products({hot(1, "A", true)}));
  ui::refreshHeader(*page->tableView())->beginRefreshing();
  app.settle();
  EXPECT_EQ(names(), QStringList{"A"});
  app.server.script("GET", kHot, broker::Answer::error(500, "down"));
  ui::refreshHeader(*page->tableView())->beginRefreshing();
  app.settle();
  EXPECT_EQ(names(), QStringList{"A"}) << "a failed pull-down keeps the list";
}

TEST_F(HotPageTest, TheInformationIsOneAlertAtATime) {
  app.server.script("GET", kHot, products({hot(1, "A", true)}));
  open();
  page->showIntroduce();
  app.settle();
  const auto first = page->alertView();
  ASSERT_TRUE(first && first->isVisible());
  EXPECT_EQ(first->message(), QStringLiteral("近一小时交易次数最多的五个品种"));
  EXPECT_EQ(first->buttonTitleAtIndex(0), QStringLiteral("确认"));
  EXPECT_EQ(first->tag(), 100);
  app.driver.saveSnapshot(QStringLiteral("discovery_hot_alert"));

  // Asking again while the first alert is up must take that one down and show another; the pointer
  // comparison rules out the old alert coming back.
  page->showIntroduce();
  app.settle();
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(page->alertView()->isVisible());
  EXPECT_NE(page->alertView(), first);
  page->alertView()->dismissWithClickedButtonIndex(0, false);
}

}  // namespace
