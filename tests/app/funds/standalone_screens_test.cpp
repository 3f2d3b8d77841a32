// The funds screens nothing in the app opens yet (the stand-alone remittance slips and the
// stand-alone withdrawal list), and a gallery of the rows built from item models.
#include <gtest/gtest.h>

#include "app/api/QVDeposit.h"
#include "app/api/QVPositions.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVHUD.h"
#include "app/funds/QVAccountFinanceData.h"
#include "app/funds/QVRecordCell.h"
#include "app/funds/QVRemitSlipViewController.h"
#include "app/funds/QVWithdrawalRecordViewController.h"
#include "app/funds/QVWithdrawalRemitCell.h"
#include "app/funds/QVWithdrawalRemitList.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/system/pasteboard.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
namespace json = boost::json;

// A deposit as both slips take it. The account_number is what the payer has to write as the
// remark; it is not the account that the money goes to.
std::shared_ptr<QVDepositModel> depositModel() {
  auto model = std::make_shared<QVDepositModel>();
  model->deposit = std::make_shared<QVDeposit>();
  model->deposit->rmb_amount = 1000;
  model->deposit->amount = 153.85;
  model->deposit->usd_rate = 6.5;
  model->deposit->account_number = QStringLiteral("20481024");
  return model;
}

// Shared by the Alipay and union pay slips. The receiving account comes from the app settings,
// which are replaced here before a slip opens, so the tests can compare with fixed texts. The
// remark comes from the deposit model instead.
class RemitSlipTest : public ::testing::Test {
 protected:
  explicit RemitSlipTest(QSizeF size = apptest::kPhoneScreen) : app(size) {
    app.signInWithoutFeed();
    app.changeSettings([](rt::AppSettings& s) {
      s.remittance.alipayAccount = QStringLiteral("pay@example.com");
      s.remittance.accountName = QStringLiteral("本地测试账户");
      // 19 digits, so that grouping by four leaves a short last group.
      s.remittance.accountNumber = QStringLiteral("6222000011112222333");
      s.remittance.branch = QStringLiteral("本地测试支行");
    });
  }
  // Opens a slip above a blank controller. The blank one lies between the root and the slip, so a
  // slip that goes back just one step would leave it on the stack and can be told from one that
  // returns to the root.
  template <class Slip>
  std::shared_ptr<Slip> open() {
    auto slip = ui::ViewController::create<Slip>();
    slip->setDepositModel(depositModel());
    app.push(ui::ViewController::create<ui::ViewController>());
    return app.push(slip);
  }
  // True when the text is found on the screen; a null result means that it is not there.
  bool shows(const QString& text) { return app.driver.find(text) != nullptr; }

  FundsApp app;
};

TEST_F(RemitSlipTest, TheAlipaySlipShowsTheQRCodeTheAccountAndTheRemark) {
  const auto slip = open<QVAlipayRemitViewController>();
  EXPECT_EQ(slip->navigationItem()->title(), QStringLiteral("汇款"));
  ASSERT_TRUE(slip->qrImageView());
  for (const char* text : {"支付宝 :", "pay@example.com", "开户姓名 :", "本地测试账户"})
    EXPECT_TRUE(shows(QString::fromUtf8(text))) << text;
  EXPECT_EQ(slip->remarkRightLabel()->text(), QStringLiteral("20481024"));
  app.driver.saveSnapshot(QStringLiteral("funds_standalone_alipay_slip"));

  // Stops when the tap fails, since the pasteboard would then hold something older and the next
  // check would mislead. The account is copied from the settings and the remark from the deposit.
  ASSERT_TRUE(app.driver.tap(*slip->accountCopyButton()));
  EXPECT_EQ(ui::Pasteboard::general().string(), QStringLiteral("pay@example.com"));
  ASSERT_TRUE(app.driver.tap(*slip->remarkCopyButton()));
  EXPECT_EQ(ui::Pasteboard::general().string(), QStringLiteral("20481024"));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("复制成功"));

  // Has to remove both the slip and the blank controller below it, which leaves one controller.
  slip->pop();
  app.settle();
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u) << "back returns to the root";
}

// The 19 digits are shown as 4 + 4 + 4 + 4 + 3 with spaces between, but the button copies the
// setting's plain digits, so the spaces must stay in the label and not get into the stored number.
TEST_F(RemitSlipTest, TheUnionPaySlipGroupsTheAccountButCopiesItsDigits) {
  const auto slip = open<QVUnionpayRemitViewController>();
  EXPECT_EQ(slip->navigationItem()->title(), QStringLiteral("汇款信息"));
  EXPECT_FALSE(slip->qrImageView());
  for (const char* text :
       {"收款账号 :", "6222 0000 1111 2222 333", "户名 :", "开户行 :", "本地测试支行"})
    EXPECT_TRUE(shows(QString::fromUtf8(text))) << text;
  app.driver.saveSnapshot(QStringLiteral("funds_standalone_unionpay_slip"));
  ASSERT_TRUE(app.driver.tap(*slip->accountCopyButton()));
  EXPECT_EQ(ui::Pasteboard::general().string(), QStringLiteral("6222000011112222333"));
}

// Runs the slip with the same settings on a 320 by 480 screen.
class SmallRemitSlipTest : public RemitSlipTest {
 protected:
  SmallRemitSlipTest() : RemitSlipTest(QSizeF(320, 480)) {}
};

TEST_F(SmallRemitSlipTest, TheAlipaySlipFitsTheSmallScreen) {
  const auto slip = open<QVAlipayRemitViewController>();
  // Everything down to the remark's copy button lies on the screen.
  const QPointF copy = app.driver.screenCenter(*slip->remarkCopyButton());
  EXPECT_LT(copy.y(), 480);
  app.driver.saveSnapshot(QStringLiteral("funds_standalone_alipay_slip_320"));
}

// The stand-alone withdrawal list against the demo's withdrawals.
TEST(WithdrawalListTest, PagesThroughTheWithdrawalsAndShowsEachAsARow) {
  FundsApp app;
  app.signInWithoutFeed();
  // More withdrawals than a page holds.
  std::size_t total = 0;
  app.server.withStore([&](broker::Store& store) {
    auto& withdrawals = store.funds.withdrawals;
    // Repeats the store's withdrawals until there are 45. Each pass adds one entry, so i stays
    // below the size even when it runs into the copies, provided that the store starts with at
    // least one.
    for (std::size_t i = 0; withdrawals.size() < 45; ++i) {
      // A copy by value, because push_back may move the vector's storage and a reference into it
      // would dangle.
      broker::DemoWithdrawal copy = withdrawals[i];
      // A fresh id keeps the copies distinct records.
      copy.id = store.funds.nextId++;
      withdrawals.push_back(copy);
    }
    // Read after the filling, as the store may have held more than 45 to begin with.
    total = withdrawals.size();
  });
  const auto list = app.push(ui::ViewController::create<QVWithdrawalRecordViewController>());
  app.settle();
  EXPECT_EQ(list->navigationItem()->title(), QStringLiteral("取款记录"));
  // The list has no result object until a page has loaded, and the lines below dereference it.
  ASSERT_TRUE(list->withdraws());
  const auto firstPage = list->withdraws()->withdraws.size();
  ASSERT_GT(firstPage, 0u);
  // Makes sure that there is something left to page through; with all records on the first page
  // the loop below would prove nothing.
  ASSERT_LT(firstPage, total);
  const auto row = std::dynamic_pointer_cast<QVRecordCell>(
      list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(row);
  // Row 0 stands for the first record of the result. The reference is used before more pages are
  // loaded.
  const QVWithdraw& newest = *list->withdraws()->withdraws[0];
  EXPECT_EQ(row->status_name_label()->text(), newest.status_name.value_or(QString()));
  // Money taken out is shown with a minus sign and two decimals: 1632 reads -1632.00 ¥.
  EXPECT_EQ(row->amount_label()->text(),
            QStringLiteral("-%1 ¥").arg(*newest.rmb_total_amount, 0, 'f', 2));
  EXPECT_TRUE(row->payment_type_name_label()->text().startsWith(QStringLiteral("取款方式 : ")));

  app.driver.saveSnapshot(QStringLiteral("funds_standalone_withdrawal_list"));

  list->loadMore();
  app.settle();
  EXPECT_GT(list->withdraws()->withdraws.size(), firstPage);
  while (list->withdraws()->withdraws.size() < total) {
    const auto before = list->withdraws()->withdraws.size();
    list->loadMore();
    app.settle();
    // Ends the test when a load brings no new rows; otherwise the loop would never end.
    ASSERT_GT(list->withdraws()->withdraws.size(), before);
  }
  EXPECT_TRUE(ui::refreshFooter(*list->tableView())->isHidden()) << "the last page ends it";

  // Reloading from the start must keep the loaded rows until an answer succeeds. If the list were
  // emptied when the request goes out, this error would leave it blank.
  app.server.script("GET", "/api/v2/withdraws", broker::Answer::error(404, "gone"));
  list->loadRecordList();
  app.settle();
  EXPECT_FALSE(app.lastHud(QVHUD::Kind::Error).isEmpty());
  EXPECT_EQ(list->withdraws()->withdraws.size(), total) << "a failure keeps the rows";
}

// The rows that stand on item models: the account funds model's label and arrow rows and the
// withdrawal slip's rows, as they draw.
TEST(FundsItemCellsTest, Gallery) {
  FundsApp app;
  const auto root = app.show(ui::ViewController::create<ui::ViewController>());
  root->view()->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
  // The rows come from a table as their screens take them, and are laid on the root one below
  // another.
  auto table = ui::View::create<ui::TableView>(QRectF(0, 0, 375, 667), ui::TableViewStyle::Plain);
  double y = 0;
  // Sets the cell at the running y and moves y on by the height and a gap of 1, so a row of 44
  // takes 45. y is captured by reference, which lets the loops below add to it as well.
  const auto place = [&](const std::shared_ptr<ui::TableViewCell>& cell, double height) {
    cell->setFrame(QRectF(0, y, 375, height));
    root->view()->addSubview(cell);
    y += height + 1;
  };

  // The three values are set by hand, so no sign-in and no request is needed.
  QVPositions figures;
  figures.account_value = 25000.5;
  figures.used_margin = 1200.25;
  figures.converted_value = 500;
  const auto data = QVAccountFinanceData::dataWithResult(figures);
  for (const auto& group : data->groups) {
    for (const auto& item : group->items) {
      auto cell = QVAccountFinanceCell::cellWithTableView(*table);
      cell->setItem(item);
      place(cell, 44);
    }
    // Extra room between groups, on top of the gap that place() leaves after a row.
    y += 8;
  }

  QVWithdraw withdraw;
  withdraw.payment_type = 2;
  withdraw.no = QStringLiteral("6222021234567890123");
  withdraw.amount = 250;
  withdraw.usd_rate = 6.8;
  withdraw.fee = 10;
  // The bank list pairs a name with its number as text; the "2" is the same number as the
  // withdrawal's payment_type.
  const auto slip =
      QVWithdrawalRemitList::listWith(withdraw, {{QStringLiteral("中国建设银行"), "2"}});
  for (const auto& item : slip->items) {
    auto cell = QVWithdrawalRemitCell::cellWithTableView(*table);
    cell->setItem(item);
    place(cell, 44);
  }
  app.settle();
  // The rows and their gaps must end within 667 - 64 = 603 points. Adding an item to either model
  // moves y on by 45 and may break this limit.
  EXPECT_LE(y, 667 - 64);
  EXPECT_FALSE(app.driver.saveSnapshot(QStringLiteral("funds_item_cells_gallery")).isEmpty());
}

}  // namespace
