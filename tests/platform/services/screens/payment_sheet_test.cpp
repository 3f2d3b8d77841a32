/*
 * Shows the payment sheet over a root controller, answers it with each of its two buttons and
 * checks that the choice arrives only after the sheet has left the screen.
 */
#include "platform/services/screens/payment_sheet.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/services/payment.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view_controller.h"
#include "tests/platform/ui_controllers/controllers_test_support.h"

namespace {

using svc::PaymentOrder;
using svc::PaymentSheet;

TEST(PaymentSheetTest, ShowsTheOrderAboveThePresenterAndAnswersOnceItHasGone) {
  controllerstest::Screen screen;
  const auto root = ui::ViewController::create();
  screen.show(root);
  PaymentOrder order;
  order.order_no = QStringLiteral("QVD00000042");
  order.amount = QStringLiteral("1000");
  order.product_name = QStringLiteral("账户充值");
  // The second pass reuses the same root, so it also shows that a sheet can be presented again
  // once the earlier one has gone.
  for (const bool pay : {true, false}) {
    SCOPED_TRACE(pay);
    // Empty means not answered yet, which a plain bool could not tell from a cancel.
    std::optional<bool> choice;
    const auto sheet = PaymentSheet::show(order, root, [&choice](bool paid) { choice = paid; });
    screen.settle();
    ASSERT_EQ(root->presentedViewController(), sheet);
    EXPECT_TRUE(screen.driver.find(QStringLiteral("订单号：QVD00000042")));
    EXPECT_TRUE(screen.driver.find(QStringLiteral("金额：1000 元")));
    EXPECT_TRUE(screen.driver.findContaining(QStringLiteral("本机的支付插件替身")));
    if (pay) screen.driver.saveSnapshot(QStringLiteral("payment-sheet"));
    screen.driver.tap(*(pay ? sheet->confirmButton() : sheet->cancelButton()));
    // The tap has been delivered but the screen has not settled, so the sheet is still on its way
    // out.
    EXPECT_FALSE(choice) << "the answer waits until the sheet has gone";
    screen.settle();
    EXPECT_EQ(choice, pay);
    EXPECT_FALSE(root->presentedViewController());
  }
}

}  // namespace
