/*
 * Covers the account funds page, from the formatting of its figures to the live feed behind them,
 * and the paged transaction list. A position snapshot travels from the feed to the head cell,
 * where missing figures become dashes; one page test delivers it by hand, another signs in with
 * the feed running. For the list, answers are scripted before a load, and the rows, the footer and
 * the pages asked for show how paging moves on. Cells and the grouped data are also tested alone,
 * without a page.
 */
#include <gtest/gtest.h>

#include "app/api/QVAccountTransaction.h"
#include "app/api/QVPositions.h"
#include "app/core/QVHUD.h"
#include "app/funds/QVAccountFinanceData.h"
#include "app/funds/QVAccountFinanceViewController.h"
#include "app/funds/QVAccountTopCell.h"
#include "app/funds/QVPayListCell.h"
#include "app/funds/QVPayRecordViewController.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVRechargeRecordViewController.h"
#include "app/funds/QVWithdrawalViewController.h"
#include "app/trading/QVPusherManger.h"
#include "platform/services/realtime_service.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
namespace json = boost::json;

// The third figure goes to converted_value, which the head shows as the bonus.
std::shared_ptr<QVPositions> figures(std::optional<double> value, std::optional<double> margin,
                                     std::optional<double> bonus) {
  auto position = std::make_shared<QVPositions>();
  position->account_value = value;
  position->used_margin = margin;
  position->converted_value = bonus;
  return position;
}

TEST(AccountTopCellTest, FiguresShowTwoDecimalsOrDashes) {
  struct Case {
    const char* what;
    std::shared_ptr<QVPositions> position;
    QStringList shown;  // value, free, margin, bonus
  };
  // Free funds are value minus margin: 10000 - 2500.5 = 7499.50. A missing margin counts as 0
  // there although its own label shows dashes, but without a value free funds are dashes too.
  // 2500000.05 would lose its cents in single precision, where neighbouring numbers of that size
  // lie 0.25 apart.
  const Case cases[] = {
      {"no snapshot", nullptr, {"--", "--", "--", "  赠金:--    "}},
      {"every figure",
       figures(10000, 2500.5, 500),
       {"$10000.00", "$7499.50", "$2500.50", "  赠金:$500.00    "}},
      {"no margin",
       figures(10000, std::nullopt, 0),
       {"$10000.00", "$10000.00", "--", "  赠金:$0.00    "}},
      {"no value",
       figures(std::nullopt, 2500, std::nullopt),
       {"--", "--", "$2500.00", "  赠金:--    "}},
      {"a large value, in double",
       figures(2500000.05, 0, 0),
       {"$2500000.05", "$2500000.05", "$0.00", "  赠金:$0.00    "}},
  };
  auto cell = ui::View::create<QVAccountTopCell>(ui::TableViewCellStyle::Default,
                                                 QVAccountTopCell::kReuseIdentifier);
  // The same cell takes the cases in turn, as a reused table cell would, so a label that is not
  // rewritten shows up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cell->setPosition(c.position);
    EXPECT_EQ((QStringList{cell->totalAccountLabel()->text(), cell->usableLabel()->text(),
                           cell->positionLabel()->text(), cell->bonusLabel()->text()}),
              c.shown);
  }
}

TEST(AccountFinanceDataTest, TheGroupsOfTheSnapshot) {
  const auto data = QVAccountFinanceData::dataWithResult(*figures(10000, std::nullopt, 500));
  ASSERT_EQ(data->groups.size(), 2u);
  QStringList values;
  // The cast is unchecked, so this group must hold label items only. Their order is value, free
  // funds, margin and bonus.
  for (const auto& item : data->groups[0]->items)
    values << static_cast<QVAccountFinanceLabelItem&>(*item).subTitle;
  EXPECT_EQ(values, (QStringList{"$10000.00", "--", "--", "$500.00"}))
      << "free funds need both figures, unlike the head";
  // The row keeps its target screen as a class name in a string, which the compiler can't check,
  // so a rename has to be carried over by hand.
  EXPECT_EQ(static_cast<QVAccountFinanceArrowItem&>(*data->groups[1]->items[1]).destClass,
            QStringLiteral("QVWithdrawalRecordViewController"));
}

class AccountFundsTest : public ::testing::Test {
 protected:
  std::shared_ptr<QVAccountFinanceViewController> open() {
    page = app.push(ui::ViewController::create<QVAccountFinanceViewController>());
    return page;
  }
  // Asks the table on each call instead of keeping the cell, so a reload that swaps it does not
  // leave the test reading an old one.
  std::shared_ptr<QVAccountTopCell> head() {
    return std::dynamic_pointer_cast<QVAccountTopCell>(
        page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  }

  FundsApp app;
  std::shared_ptr<QVAccountFinanceViewController> page;
};

TEST_F(AccountFundsTest, TheHeadFollowsTheFeedAndTheRowsOpenTheirScreens) {
  // Without the feed the head stays at dashes until deliver() hands over a snapshot, so both
  // states can be checked in a fixed order.
  app.signInWithoutFeed();
  open();
  EXPECT_EQ(page->navigationItem()->title(), QStringLiteral("账户资金"));
  EXPECT_EQ(head()->totalAccountLabel()->text(), QStringLiteral("--"));
  app.driver.saveSnapshot(QStringLiteral("funds_account_before_snapshot"));
  app.deliver(figures(25000.5, 1200.25, 500));
  EXPECT_EQ(head()->totalAccountLabel()->text(), QStringLiteral("$25000.50"));
  EXPECT_EQ(head()->usableLabel()->text(), QStringLiteral("$23800.25"));
  app.driver.saveSnapshot(QStringLiteral("funds_account_after_snapshot"));

  struct Row {
    QString title;
    qint64 recordType;
  };
  // Both rows lead to the same kind of list; record type 0 goes with deposits and 1 with
  // withdrawals, and that number is what tells the two screens apart.
  for (const Row& row : {Row{"充值记录", 0}, Row{"取款记录", 1}}) {
    SCOPED_TRACE(row.title.toStdString());
    app.driver.tap(*app.driver.find(row.title));
    app.settle();
    const auto records = std::dynamic_pointer_cast<QVRechargeRecordViewController>(
        app.navigation->topViewController());
    ASSERT_TRUE(records);
    EXPECT_EQ(records->recordType(), row.recordType);
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
  app.driver.tap(*app.driver.find(QStringLiteral("充值")));
  app.settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVPayViewController>(app.navigation->topViewController()));
  // The deposit flow is left through its own pop(), and the page must be on top again before the
  // next row can be tapped.
  std::dynamic_pointer_cast<QVPayViewController>(app.navigation->topViewController())->pop();
  app.settle();
  app.driver.tap(*app.driver.find(QStringLiteral("取款")));
  app.settle();
  const auto form =
      std::dynamic_pointer_cast<QVWithdrawalViewController>(app.navigation->topViewController());
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->name()) << "opened from here the form has no title";
}

TEST_F(AccountFundsTest, TheFeedGoesOnlineWithThePageAndOfflineWhenItLeaves) {
  app.signIn();
  open();
  // The snapshot comes from the running feed at a moment the test doesn't set, so it waits until
  // the shared manager holds one before reading the head.
  ASSERT_TRUE(app.waitFor([] { return QVPusherManger::sharedManager()->position() != nullptr; }));
  EXPECT_TRUE(svc::RealtimeService::shared().isOnline());
  EXPECT_NE(head()->totalAccountLabel()->text(), QStringLiteral("--")) << "the live snapshot";
  // Being covered must be enough to take the feed offline: the page itself is still on the
  // navigation stack and is returned to below.
  page->gotoRecharge();
  app.settle();
  EXPECT_FALSE(svc::RealtimeService::shared().isOnline()) << "the deposit flow covers the page";
  std::dynamic_pointer_cast<QVPayViewController>(app.navigation->topViewController())->pop();
  app.settle();
  EXPECT_TRUE(svc::RealtimeService::shared().isOnline()) << "back on the page";
}

// Rows alternate between an entry of 100 and one of -12.3, starting with 100 whatever the first
// id. The second parameter shifts the ids, so a later page doesn't repeat those of an earlier one.
json::array transactions(int count, int from = 0) {
  json::array rows;
  for (int i = 0; i < count; ++i)
    rows.push_back(json::object{{"id", from + i},
                                {"total_sum", i % 2 ? -12.3 : 100},
                                {"asset", "USD"},
                                {"transaction_type_name", i % 2 ? "出金" : "入金"},
                                {"status_name", "成功"},
                                {"time", "2024-01-15T10:00:00+0000"}});
  return rows;
}

class TransactionListTest : public ::testing::Test {
 protected:
  // Pushing the page already loads page 1, before a test has set its script; that request is the
  // first "1" in pagesAsked().
  TransactionListTest() {
    app.signInWithoutFeed();
    page = app.push(ui::ViewController::create<QVPayRecordViewController>());
  }
  bool footerHidden() const { return ui::refreshFooter(*page->tableView())->isHidden(); }
  broker::Answer answer(int count, int from = 0) const {
    return broker::Answer::json(200, json::object{{"transactions", transactions(count, from)}});
  }
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> asked;
    for (const auto& request : app.received("/api/v2/accounts/transactions"))
      for (const auto& [key, value] : request.query)
        if (key == "page") asked.push_back(value);
    return asked;
  }

  FundsApp app;
  std::shared_ptr<QVPayRecordViewController> page;
};

TEST_F(TransactionListTest, AShortPageIsTheLastAndAFailedPageIsAskedForAgain) {
  // Twenty rows are a full page. The refresh replaces what the opening load brought, hence exactly
  // 20 rows.
  app.server.script("GET", "/api/v2/accounts/transactions", answer(20));
  page->beginRefreshing();
  app.settle();
  ASSERT_EQ(page->rows().size(), 20u);
  EXPECT_FALSE(footerHidden()) << "a full page asks for more";

  app.server.script("GET", "/api/v2/accounts/transactions", broker::Answer::error(500, "down"));
  page->loadMore();
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("请求失败!"));
  EXPECT_EQ(page->rows().size(), 20u) << "the rows stay";

  app.server.script("GET", "/api/v2/accounts/transactions", answer(3, 20));
  page->loadMore();
  app.settle();
  EXPECT_EQ(page->rows().size(), 23u);
  EXPECT_TRUE(footerHidden()) << "a short page is the last";
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2", "2"}))
      << "the failed page 2 is asked for again, not page 3";

  app.server.script("GET", "/api/v2/accounts/transactions", answer(2));
  page->beginRefreshing();
  app.settle();
  EXPECT_EQ(page->rows().size(), 2u) << "a refresh starts again from page 1";
}

TEST(PayListCellTest, ARowShowsTheAmountInItsAssetAndEmptiesAnUnreadableTime) {
  ui::TestDriver driver;
  auto cell = ui::View::create<QVPayListCell>(ui::TableViewCellStyle::Default,
                                              QVPayListCell::kReuseIdentifier);
  QVAccountTransaction transaction;
  transaction.total_sum = 12.3;
  transaction.asset = QStringLiteral("USD");
  transaction.transaction_type_name = QStringLiteral("赠金");
  transaction.time = QStringLiteral("not a time");
  cell->fillCellWithQVPay(transaction);
  EXPECT_EQ(cell->amountLabel()->text(), QStringLiteral("12.30(USD)"));
  EXPECT_EQ(cell->kindLabel()->text(), QStringLiteral("赠金"));
  EXPECT_TRUE(cell->timeLabel()->text().isEmpty());
  // The same cell is filled again: the minus sign is kept, while the positive amount above has no
  // plus.
  transaction.total_sum = -250;
  cell->fillCellWithQVPay(transaction);
  EXPECT_EQ(cell->amountLabel()->text(), QStringLiteral("-250.00(USD)"));
}

}  // namespace
