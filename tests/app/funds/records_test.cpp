/*
 * Checks the deposit and withdrawal record lists from the request that goes out to the text that
 * is drawn. The fixture's tests script answers on the app's server, push a
 * QVRechargeRecordViewController of one kind, let the app settle, and then read the request log,
 * the navigation stack or the last HUD text. Log, scripts and stack are shared within a test, so
 * the looping tests clear what they are about to check and pop the list before the next case. The
 * cell and progress view tests at the end need no app and set a record straight on the view.
 */
#include <gtest/gtest.h>

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/funds/QVDepositDetailViewController.h"
#include "app/funds/QVDepositRecordViewController.h"
#include "app/funds/QVHandleProgressView.h"
#include "app/funds/QVPayRecordCell.h"
#include "app/funds/QVRechargeRecordViewController.h"
#include "app/funds/QVRecordType.h"
#include "platform/runtime/log.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
namespace json = boost::json;

// Puts the records under the list's key in the body and the paging into the headers. With number 1
// and total 3 the list has more to load; with 3 and 3 it has reached its end.
broker::Answer page(const char* key, json::array records, int number, int total) {
  return broker::Answer::json(200, json::object{{key, std::move(records)}})
      .withHeader("x-page", std::to_string(number))
      .withHeader("x-total-pages", std::to_string(total));
}

// Varies just the id, the status and the bank. The status_name stays 待收款 whatever the status is,
// so a test must not expect the row's text to follow the status it passes.
json::object withdrawRecord(long long id, int status, int bank = 2) {
  return {{"id", id},
          {"amount", 250},
          {"rmb_total_amount", 1632},
          {"payment_type", bank},
          {"payment_type_name", "中国建设银行"},
          {"status", status},
          {"status_name", "待收款"},
          {"time", "2024-01-15T10:00:00+0000"}};
}

// Signs in before the test body runs. screen holds the list opened last; a further open() replaces
// the pointer but does not pop the old list from the navigation stack, so a test that loops has to
// pop it itself.
class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() { app.signInWithoutFeed(); }

  // The type is set before the push, so the list knows its kind when it comes on screen. settle()
  // then lets the first requests finish, and callers can read the log and the rows at once.
  std::shared_ptr<QVRechargeRecordViewController> open(qint64 type) {
    auto records = ui::ViewController::create<QVRechargeRecordViewController>();
    records->setRecordType(type);
    screen = app.push(records);
    app.settle();
    return screen;
  }
  // Gives one entry per logged request for the path, in log order. The log reaches back to the
  // last clearLog(), so clear it before the action whose queries matter.
  std::vector<fundstest::Fields> queries(const std::string& path) const {
    std::vector<fundstest::Fields> all;
    for (const auto& request : app.received(path))
      all.push_back(request.query);
    return all;
  }

  FundsApp app;
  std::shared_ptr<QVRechargeRecordViewController> screen;
};

TEST_F(RecordsTest, EachPageAsksForItsStateAtItsPageSize) {
  struct Case {
    qint64 type;
    std::string path;
    QString title;
    QString second;
    std::vector<std::string> filters;  // "" none
    std::string perPage;
  };
  // Both kinds ask without a filter and for states 1 and 3. They differ in the remaining state, 5
  // for deposits and 4 for withdrawals, and in the page size, 20 against 5.
  const Case cases[] = {
      {QVRecordType::Deposits, "/api/v2/deposits", "充值记录", "待支付", {"", "1", "5", "3"}, "20"},
      {QVRecordType::Withdrawals,
       "/api/v2/withdraws",
       "取款记录",
       "待收款",
       {"", "1", "4", "3"},
       "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Requests logged before this case must not reach the set below.
    app.server.clearLog();
    open(c.type);
    EXPECT_EQ(screen->navigationItem()->title(), c.title);
    EXPECT_TRUE(app.driver.find(c.second));
    // A set, because the order in which the pages ask does not matter. It also folds repeated
    // requests into one, so the check is about which states are asked for, not how often.
    std::set<std::string> filters;
    for (const auto& query : queries(c.path)) {
      // Stays empty when the request has no q[status_eq], and so matches the empty entry in the
      // case's filters.
      std::string filter;
      for (const auto& [key, value] : query) {
        if (key == "q[status_eq]") filter = value;
        if (key == "per_page") EXPECT_EQ(value, c.perPage);
        if (key == "page") EXPECT_EQ(value, "1");
      }
      filters.insert(filter);
    }
    EXPECT_EQ(filters, std::set<std::string>(c.filters.begin(), c.filters.end()));
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

// A record takes two rows, its cell at the even index and another row after it. Three records
// therefore give 6 rows, and row 4 belongs to record 4 / 2 = 2, counted from zero, the one made
// with payment type 3.
TEST_F(RecordsTest, RowsComeInPairsAndTheFooterFollowsThePagingHeaders) {
  app.server.script("GET", "/api/v2/deposits",
                    page("deposits",
                         {fundstest::depositRecord(1, 0), fundstest::depositRecord(2, 1),
                          fundstest::depositRecord(3, 3, 3)},
                         1, 3));
  open(QVRecordType::Deposits);
  app.driver.saveSnapshot(QStringLiteral("funds_deposit_records"));
  const auto list = screen->page(0);
  ASSERT_EQ(list->recordCount(), 3);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 6);
  const auto row4 = std::dynamic_pointer_cast<QVPayRecordCell>(
      list->cellForRowAtIndexPath(*list->tableView(), ui::IndexPath{0, 4}));
  ASSERT_TRUE(row4);
  EXPECT_EQ(row4->payName()->text(), QStringLiteral("银联在线")) << "row 4 is the third record";
  EXPECT_FALSE(std::dynamic_pointer_cast<QVPayRecordCell>(
      list->cellForRowAtIndexPath(*list->tableView(), ui::IndexPath{0, 5})));
  EXPECT_FALSE(ui::refreshFooter(*list->tableView())->isHidden()) << "page 1 of 3";

  app.server.clearLog();
  // The list asks for page 2, but the answer calls itself page 3 of 3. That tells the header from
  // a counter kept by the list: a counter would stand at 2 of 3, keep the footer and ask again.
  // The one new record is appended, 3 + 1 = 4.
  app.server.script("GET", "/api/v2/deposits",
                    page("deposits", {fundstest::depositRecord(4, 1)}, 3, 3));
  list->loadMoreRecord();
  app.settle();
  // Ends the test if nothing was sent, since the next check indexes the first request.
  ASSERT_EQ(app.received("/api/v2/deposits").size(), 1u);
  // The fixed index also pins the order of the query: page has to be its second field.
  EXPECT_EQ(app.received("/api/v2/deposits")[0].query.at(1),
            std::make_pair(std::string("page"), std::string("2")));
  EXPECT_EQ(list->recordCount(), 4);
  EXPECT_TRUE(ui::refreshFooter(*list->tableView())->isHidden()) << "the last page came";
  app.server.clearLog();
  list->loadMoreRecord();
  app.settle();
  EXPECT_TRUE(app.received("/api/v2/deposits").empty()) << "nothing past the last page";
}

TEST_F(RecordsTest, ATapOpensTheDetailButNotForCancelledClosedOrRefusedRecords) {
  struct Case {
    qint64 type;
    int status;
    bool opens;
  };
  // The same number means different things for the two kinds: 4 opens for a withdrawal but not for
  // a deposit, and 5 the other way round. A rule shared by both kinds would fail here.
  const Case cases[] = {
      {QVRecordType::Deposits, 1, true},     {QVRecordType::Deposits, 2, false},
      {QVRecordType::Deposits, 3, true},     {QVRecordType::Deposits, 4, false},
      {QVRecordType::Deposits, 5, true},     {QVRecordType::Withdrawals, 1, true},
      {QVRecordType::Withdrawals, 2, false}, {QVRecordType::Withdrawals, 3, true},
      {QVRecordType::Withdrawals, 4, true},  {QVRecordType::Withdrawals, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " in " + std::to_string(c.status));
    if (c.type == QVRecordType::Deposits)
      app.server.script("GET", "/api/v2/deposits",
                        page("deposits", {fundstest::depositRecord(1, 0, c.status)}, 1, 1));
    else
      app.server.script("GET", "/api/v2/withdraws",
                        page("withdraws", {withdrawRecord(1, c.status)}, 1, 1));
    open(c.type);
    const auto row = app.driver.findByClass<QVPayRecordCell>();
    ASSERT_TRUE(row);
    app.driver.tap(*row);
    app.settle();
    // The cast gives null while the list itself is still on top, which is how a tap that opens
    // nothing shows.
    const auto detail = std::dynamic_pointer_cast<QVDepositDetailViewController>(
        app.navigation->topViewController());
    EXPECT_EQ(bool(detail), c.opens);
    if (detail) {
      // Cleared after the detail has opened, so that the count below holds just the requests
      // caused by coming back.
      app.server.clearLog();
      app.navigation->popViewControllerAnimated(false);
      app.settle();
      EXPECT_EQ(
          app.received(c.type == QVRecordType::Deposits ? "/api/v2/deposits" : "/api/v2/withdraws")
              .size(),
          4u)
          << "back from the detail all four pages load again";
    }
    // By now the list is on top whether or not the tap opened a detail, and going to the root
    // removes it for the next case.
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(RecordsTest, AFailedPageShowsTheDepositTextsOnBothKinds) {
  struct Case {
    int status;
    QString text;
  };
  const Case cases[] = {{403, "服务器暂无响应"},
                        {404, "充值记录不存在"},
                        {406, "数据无法解析"},
                        {410, "充值记录已被删除"},
                        {500, "服务器错误"},
                        {401, "登录失效"},
                        {409, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Needed for the 409 case, which expects no text: without it the 登录失效 of the 401 case before
    // it would still be the last error.
    app.hud.clear();
    app.server.script("GET", "/api/v2/withdraws", broker::Answer::error(c.status, "no"));
    open(QVRecordType::Withdrawals);
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.text);
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

// One cell takes three records in turn, as a reused table cell does. Whatever a later record
// cannot fill has to be emptied, or the row would show the picture or time of the record before.
TEST(RecordCellTest, ARowShowsItsRecordAndEmptiesWhatDoesNotRead) {
  ui::TestDriver driver;
  auto cell = ui::View::create<QVPayRecordCell>(ui::TableViewCellStyle::Default,
                                                QVPayRecordCell::kReuseIdentifier);
  auto deposit = std::make_shared<QVDeposit>();
  // The nearest double to 1000.505 lies just below it, so two decimals give 1000.50 and not
  // 1000.51.
  deposit->rmb_amount = 1000.505;
  deposit->payment_type = 3;
  deposit->status_name = QStringLiteral("进行中");
  deposit->created_at = QStringLiteral("2024-01-15T10:00:00+0000");
  cell->setDeposit(deposit);
  EXPECT_EQ(cell->rmbLabel()->text(), QStringLiteral("1000.50 ¥"));
  EXPECT_EQ(cell->payState()->text(), QStringLiteral("进行中"));
  EXPECT_EQ(cell->payMethodImage()->image().name(), QStringLiteral("rec_pto_union"));
  EXPECT_EQ(cell->timeLabel()->text(),
            QVTool::stringFormatWithData(QVTool::dateWithString(*deposit->created_at)));

  // The picture of type 3 and a readable time are still on the cell at this point; an unknown type
  // and a text that is no date must clear both.
  deposit->payment_type = 7;
  deposit->created_at = QStringLiteral("yesterday");
  cell->setDeposit(deposit);
  EXPECT_TRUE(cell->payMethodImage()->image().isNull()) << "type 7 has no picture";
  EXPECT_TRUE(cell->timeLabel()->text().isEmpty());

  auto withdraw = std::make_shared<QVWithdraw>();
  withdraw->rmb_total_amount = 1632;
  withdraw->payment_type = 12;
  // Has to exist before setWithdraw(), because the missing picture is logged during that call. The
  // picture's name ends in the payment type, here 12.
  rt::LogCapture log;
  cell->setWithdraw(withdraw);
  EXPECT_EQ(cell->rmbLabel()->text(), QStringLiteral("1632.00 ¥"));
  EXPECT_TRUE(log.contains(QStringLiteral("rec_bank_logo_12")));
  EXPECT_EQ(cell->payMethodImage()->image().name(), QString()) << "no drawing of bank 12";
}

// The stages of a record: which are reached, how far the line goes, what the texts read.
TEST(ProgressViewTest, TheStepsFollowTheRecordsState) {
  ui::TestDriver driver;
  const QString sel = QStringLiteral("pay_for_ico_sel");
  const QString uns = QStringLiteral("pay_for_ico_uns");
  const QString stamp = QStringLiteral("2024-01-15T10:00:00+0000");
  // The expected time goes through the same QVTool calls as the cell test uses, so these checks
  // cover which time is shown where, not how it is formatted.
  const QString local = QVTool::stringFormatWithData(QVTool::dateWithString(stamp));
  struct DepositCase {
    int status;
    std::optional<QString> xcfd;
    bool hidden;
    QString headline, endIcon, endTime;
    double line;
  };
  // States 1 and 2 hide the view. State 5 takes its headline from status_name and stops the line
  // at 85; state 3 replaces the headline with 成功 and draws the full 120. An unreadable xcfd_at
  // empties just the end time: icon and line follow the status.
  const DepositCase deposits[] = {
      {1, std::nullopt, true, "", "", "", 0},
      {2, std::nullopt, true, "", "", "", 0},
      {5, std::nullopt, false, "进行中", uns, "处理中...", 85},
      {3, stamp, false, "成功", sel, local, 120},
      {3, QStringLiteral("unreadable"), false, "成功", sel, "", 120},
  };
  for (const auto& c : deposits) {
    SCOPED_TRACE(c.status);
    auto view = ui::View::create<QVHandleProgressView>();
    auto deposit = std::make_shared<QVDeposit>();
    deposit->status = c.status;
    deposit->status_name = QStringLiteral("进行中");
    deposit->created_at = stamp;
    deposit->xcfd_at = c.xcfd;
    view->setDeposit(deposit);
    EXPECT_EQ(view->isHidden(), c.hidden);
    // Checked before the hidden cases are skipped, because this title is the same in hidden and
    // visible states.
    EXPECT_EQ(view->centerTitleLabel()->text(), QStringLiteral("支付成功"));
    if (c.hidden) continue;
    EXPECT_EQ(view->topHintLabel()->text(), c.headline);
    EXPECT_EQ(view->endImageView()->image().name(), c.endIcon);
    EXPECT_EQ(view->endTimeLabel()->text(), c.endTime);
    EXPECT_EQ(view->lineHeight(), c.line);
    EXPECT_EQ(view->startTimeLabel()->text(), local);
  }

  struct WithdrawCase {
    int status;
    bool reviewed, paid;
    QString headline, centerIcon, endIcon, centerTitle, endTitle, payTime, endTime;
    double line;
  };
  // Icons and line follow the status, while the two times follow the stamps. In the last case the
  // record is in state 2 with xcfd_at set: the pay time shows that stamp, yet the centre icon
  // stays unselected, its title still reads 审核中... and the line stops at 35. State 4 without a
  // stamp is the reverse: centre selected and line at 85, but the time reads 处理中...
  const WithdrawCase withdraws[] = {
      {1, false, false, "待收款", uns, uns, "审核中...", "到账成功", "处理中...", "", 35},
      {4, false, false, "待收款", sel, uns, "审核中...", "取款成功", "处理中...", "", 85},
      {3, true, true, "成功", sel, sel, "审核成功", "取款成功", local, local, 120},
      {2, true, false, "待收款", uns, uns, "审核中...", "到账成功", local, "", 35},
  };
  for (const auto& c : withdraws) {
    SCOPED_TRACE(c.status);
    auto view = ui::View::create<QVHandleProgressView>();
    auto withdraw = std::make_shared<QVWithdraw>();
    withdraw->status = c.status;
    withdraw->status_name = QStringLiteral("待收款");
    withdraw->time = stamp;
    // An unset stamp is left as an empty optional, which gives 处理中... for the pay time and an
    // empty end time.
    if (c.reviewed) withdraw->xcfd_at = stamp;
    if (c.paid) withdraw->payment_at = stamp;
    view->setWithdraw(withdraw);
    EXPECT_EQ(view->topHintLabel()->text(), c.headline);
    EXPECT_EQ(view->centerImageView()->image().name(), c.centerIcon);
    EXPECT_EQ(view->endImageView()->image().name(), c.endIcon);
    EXPECT_EQ(view->centerTitleLabel()->text(), c.centerTitle);
    EXPECT_EQ(view->endTitleLabel()->text(), c.endTitle);
    EXPECT_EQ(view->payTimeLabel()->text(), c.payTime);
    EXPECT_EQ(view->endTimeLabel()->text(), c.endTime);
    EXPECT_EQ(view->lineHeight(), c.line);
  }
}

}  // namespace
