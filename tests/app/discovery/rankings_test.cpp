/*
 * Checks the two-list ranking page: which list asks the server and when, what its rows show and
 * how they scale with the screen. The segmented control and the horizontal scroll view select
 * between gainers and losers, and the order value in the request log tells which list has loaded.
 * That log grows through a test, so later checks compare with a count taken earlier. Scripts
 * decide the answers, and clearing them brings the server's demo data back.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVProductRankingViewController.h"
#include "app/discovery/QVRankProductCell.h"
#include "app/discovery/QVRankProductViewController.h"
#include "discovery_test_support.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/text/text_field.h"

namespace {

using discoverytest::DiscoveryApp;
using discoverytest::kRanking;
using discoverytest::products;
namespace json = boost::json;

// Without a leverage the key is left out altogether, so the row is built from a product that lacks
// it.
json::object ranked(long long id, const char* name, double change,
                    std::optional<long long> leverage, bool open = true) {
  json::object product = discoverytest::product(id, name, open, 1.5, change);
  if (leverage) product["leverage"] = *leverage;
  return product;
}

class RankingsTest : public ::testing::Test {
 protected:
  // The size is a parameter because the app is built with it before a test body runs; a derived
  // fixture can only change the screen here.
  explicit RankingsTest(QSizeF size = QSizeF(375, 667)) : app(size) {}

  void open() {
    pager = app.show(ui::ViewController::create<QVProductRankingViewController>());
    app.settle();
  }
  // Lists the order value of each ranking request received so far, oldest first, with "none" for a
  // request that lacks it.
  std::vector<std::string> orders() {
    std::vector<std::string> asked;
    for (const auto& request : app.received(kRanking))
      asked.push_back(request.queryValue("order").value_or("none"));
    return asked;
  }
  // Stands in for a tap on a segment: the index is set before the event is sent, so a handler
  // reads the new segment.
  void choose(int segment) {
    const auto control = pager->customNavigationTitleView();
    control->setSelectedSegmentIndex(segment);
    control->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    app.settle();
  }
  std::shared_ptr<QVRankProductCell> row(QVRankProductViewController& list, int index) {
    return std::dynamic_pointer_cast<QVRankProductCell>(
        list.tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }

  DiscoveryApp app;
  std::shared_ptr<QVProductRankingViewController> pager;
};

TEST_F(RankingsTest, OnlyTheSelectedListLoadsAtEachMoment) {
  open();
  EXPECT_EQ(orders(), (std::vector<std::string>{"desc"})) << "the gainers on opening";
  EXPECT_FALSE(app.received(kRanking)[0].header("X-Access-Token"));
  EXPECT_EQ(pager->customNavigationTitleView()->titleForSegmentAtIndex(0),
            QStringLiteral(" 涨幅榜 "));
  EXPECT_EQ(pager->customNavigationTitleView()->titleForSegmentAtIndex(1),
            QStringLiteral(" 跌幅榜 "));
  ASSERT_GT(pager->riseVC()->productArray().size(), 0u);
  app.driver.saveSnapshot(QStringLiteral("discovery_rankings_gainers"));

  choose(1);
  EXPECT_EQ(orders().back(), "asc");
  EXPECT_DOUBLE_EQ(pager->scrollView()->contentOffset().x(), 375);
  app.driver.saveSnapshot(QStringLiteral("discovery_rankings_losers"));
  choose(0);
  EXPECT_EQ(orders(), (std::vector<std::string>{"desc", "asc", "desc"}));

  // A swipe that comes to rest on the losers selects them and loads them.
  app.driver.drag(QPointF(300, 400), QPointF(40, 400), 10, 0.15);
  // The finger went 260 points left on a 375-wide page, enough for the pager to rest on the next
  // one.
  app.settle();
  EXPECT_EQ(pager->customNavigationTitleView()->selectedSegmentIndex(), 1);
  EXPECT_EQ(orders().back(), "asc");
  const std::size_t asked = orders().size();

  // A row opens the product; coming back reloads only the selected list.
  ASSERT_TRUE(app.driver.tap(*row(*pager->fallVC(), 0)));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->values.product, pager->fallVC()->productArray()[0]);
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  // Exactly one more request: a reload of both lists would add two.
  EXPECT_EQ(orders().size(), asked + 1);
  EXPECT_EQ(orders().back(), "asc");
}

TEST_F(RankingsTest, AnEmptyLosersListStaysWhileTheGainersStillReload) {
  app.server.script("GET", kRanking, products({}));
  open();
  EXPECT_FALSE(pager->riseVC()->tableView()) << "an empty gainers list too drops its table";
  app.server.clearScripts();
  // A fresh pager: gainers from the demo, losers empty.
  open();
  // Scripted only after the page has opened, so the gainers already have their rows and the empty
  // answer goes to the losers.
  app.server.script("GET", kRanking, products({}));
  choose(1);
  EXPECT_FALSE(pager->fallVC()->tableView());
  ASSERT_TRUE(pager->fallVC()->hintLabel());
  EXPECT_EQ(pager->fallVC()->hintLabel()->text(), QStringLiteral("暂时没有数据!"));
  app.driver.saveSnapshot(QStringLiteral("discovery_rankings_empty"));

  // The server has data again, so the silence of the losers below comes from their earlier empty
  // answer and not from the server.
  app.server.clearScripts();
  const std::size_t asked = orders().size();
  choose(0);
  choose(1);
  choose(0);
  // Kept in a local because both iterators must come from one vector, and each call of orders()
  // builds a new one.
  const std::vector<std::string> all = orders();
  const std::vector<std::string> later(all.begin() + static_cast<long>(asked), all.end());
  EXPECT_EQ(later, (std::vector<std::string>{"desc", "desc"})) << "the losers ask no more";
  EXPECT_TRUE(pager->fallVC()->hintLabel());
}

TEST_F(RankingsTest, TheRowsShowTheChangeAndTheLeverageProfit) {
  app.server.script("GET", kRanking,
                    products({ranked(1, "欧元美元", 1.234, 100), ranked(2, "现货黄金", -0.5, 20),
                              ranked(3, "原油", 0, 10), ranked(4, "恒指", -3.2, 10, false),
                              ranked(5, "无杠杆", 2.0, std::nullopt)}));
  open();
  const QColor red = QVTool::redColor();
  const QColor green = QVTool::greenColor();
  const QColor grey = QVTool::colorWithHexString(QStringLiteral("#999999"));
  struct Case {
    const char* change;
    QColor color;
    const char* profit;
    const char* leverage;
  };
  // Profit is the size of the change times the leverage, taken before rounding: 1.234 x 100 gives
  // 123.40, where 1.23 would give 123.00. The sign is dropped, so -0.5 x 20 gives 10.00. Without
  // leverage the profit is 0.00 and the field is empty. Unlike on the hot tile, an exact 0 has a
  // plus sign here and is grey.
  const Case cases[] = {
      {"+1.23%", red, "123.40%", "100"}, {"-0.50%", green, "10.00%", "20"},
      {"+0.00%", grey, "0.00%", "10"},   {"-3.20%", green, "32.00%", "10"},
      {"+2.00%", red, "0.00%", ""},
  };
  QVRankProductViewController& list = *pager->riseVC();
  // The rows are read in the order sent: the list neither moves the closed fourth product nor
  // leaves out the falling ones.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto cell = row(list, i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rangeLabel()->text(), QString::fromUtf8(cases[i].change));
    EXPECT_EQ(cell->rangeLabel()->textColor(), cases[i].color);
    EXPECT_EQ(cell->leverageLabel()->text(), QString::fromUtf8(cases[i].profit));
    EXPECT_EQ(cell->leverageTextfield()->text(), QString::fromUtf8(cases[i].leverage));
    EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("1.50"));
    EXPECT_TRUE(cell->symbolLabel()->text().startsWith(QStringLiteral("|   ")));
    EXPECT_DOUBLE_EQ(cell->frame().height(), 75);
  }
  EXPECT_EQ(list.heightForHeaderInSection(*list.tableView(), 0), 39);
}

TEST_F(RankingsTest, TheInformationIsOneAlertAtATime) {
  open();
  pager->showPromptView();
  app.settle();
  const auto first = pager->alertView();
  ASSERT_TRUE(first && first->isVisible());
  EXPECT_EQ(first->message(), QStringLiteral("（该品种）杠杆收益 = 幅度 * 杠杆"));
  pager->showPromptView();
  app.settle();
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(pager->alertView()->isVisible());
  pager->alertView()->dismissWithClickedButtonIndex(0, false);
}

class WideRankingsTest : public RankingsTest {
 protected:
  WideRankingsTest() : RankingsTest(QSizeF(414, 736)) {}
};

TEST_F(WideRankingsTest, RowsGrowWithTheScreenAndTheHeaderDoesNot) {
  app.server.script("GET", kRanking,
                    products({ranked(1, "欧元美元", 1.234, 100), ranked(2, "现货黄金", -0.5, 20)}));
  open();
  QVRankProductViewController& list = *pager->riseVC();
  // 414 / 375 = 1.104, so a 75-point row becomes 82.8 points high.
  EXPECT_DOUBLE_EQ(list.scale(), 1.104);
  EXPECT_DOUBLE_EQ(row(list, 0)->frame().height(), 75 * 1.104);
  EXPECT_EQ(list.heightForHeaderInSection(*list.tableView(), 0), 39);
  app.driver.saveSnapshot(QStringLiteral("discovery_rankings_rows-414"));
}

}  // namespace
