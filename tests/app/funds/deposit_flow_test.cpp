/*
 * Drives the four-step deposit flow on a simulated phone screen against a scripted server and
 * checks what a user would see after each tap. The fixture signs in and scripts the deposit
 * options, open() pushes the flow, and the helpers type, tap and read the step markers. A scripted
 * answer has to be in place before the tap that requests it, and app.settle() has to run before
 * the result is read. The tests cover the offline and online paths, the two hit areas in the
 * header, reloading, and the identity check.
 */
#include <gtest/gtest.h>

#include "app/api/QVDeposit.h"
#include "app/funds/QVPayAmountViewController.h"
#include "app/funds/QVPayRoundView.h"
#include "app/funds/QVPayTopView.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPayingView.h"
#include "app/funds/QVPayingViewController.h"
#include "app/funds/QVPaymentCell.h"
#include "app/funds/QVPaymentViewController.h"
#include "app/funds/QVRemitDetailView.h"
#include "app/funds/QVRemitDetailViewController.h"
#include "app/signin/QVIdentityViewController.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
using State = QVPayRoundView::State;

class DepositFlowTest : public ::testing::Test {
 protected:
  // The options are scripted before a test opens the flow, because the amount step requests them
  // on opening. A test that needs other options scripts the same route again before open().
  DepositFlowTest() {
    app.signInWithoutFeed();
    app.server.script("GET", "/api/v2/deposits/new", fundstest::depositOptions());
  }

  void open() {
    flow = app.push(ui::ViewController::create<QVPayViewController>());
    app.settle();
  }
  // Gives null when the flow shows another step or none, so a successful cast also proves which
  // step is on screen.
  template <class Step>
  std::shared_ptr<Step> step() const {
    return std::dynamic_pointer_cast<Step>(flow->childVc());
  }
  std::vector<long long> markers() const {
    std::vector<long long> states;
    for (const auto& round : flow->topView()->roundViews())
      states.push_back(round->roundViewState());
    return states;
  }
  // The ASSERTs here leave only this helper: after a failed tap the calling test still runs on,
  // with the failure recorded.
  void tap(const QString& title) {
    const auto view = app.driver.find(title);
    ASSERT_TRUE(view) << title.toStdString();
    ASSERT_TRUE(app.driver.tap(*view));
    app.settle();
  }
  // Step 0 with `yuan`, on to step 1.
  void enterAmount(const QString& yuan) {
    const auto amount = step<QVPayAmountViewController>();
    ASSERT_TRUE(amount);
    tradingtest::enter(*amount->rmbTextField(), yuan);
    tap(QStringLiteral("下一步"));
  }
  // Taps the selection mark of the row titled `title` of step 1.
  void choose(const QString& title) {
    // Rows are matched by their exact label and the loop returns after the first match, so
    // reaching FAIL() means that no such row is on screen.
    for (const auto& cell : app.driver.findAllByClass<QVPaymentCell>()) {
      if (cell->nameLabel()->text() != title) continue;
      ASSERT_TRUE(app.driver.tap(*cell->selectImageView()));
      app.settle();
      return;
    }
    FAIL() << "no row " << title.toStdString();
  }
  std::size_t stackDepth() const { return app.navigation->viewControllers().size(); }
  // The identity screen the fade controller presents, if any.
  std::shared_ptr<QVIdentityViewController> identityScreen() const {
    // Walks from the fade controller to the navigation stack it presents and then to that stack's
    // first screen. A missing link or a different type along the way gives null, so callers can
    // assert on the result directly.
    const auto fade = flow->currentFadeVc();
    const auto stack =
        fade ? std::dynamic_pointer_cast<ui::NavigationController>(fade->presentedViewController())
             : nullptr;
    return stack && !stack->viewControllers().empty()
               ? std::dynamic_pointer_cast<QVIdentityViewController>(
                     stack->viewControllers().front())
               : nullptr;
  }

  FundsApp app;
  std::shared_ptr<QVPayViewController> flow;
};

TEST_F(DepositFlowTest, OpensOnTheAmountStepBelowTheHeader) {
  open();
  EXPECT_EQ(flow->navigationItem()->title(), QStringLiteral("充值金额"));
  EXPECT_EQ(markers(), (std::vector<long long>{State::kCurrent, State::kPending, State::kPending,
                                               State::kPending}));
  // Bound by reference to the header's own list; the indexing below relies on the four markers
  // just compared.
  const auto& rounds = flow->topView()->roundViews();
  EXPECT_TRUE(rounds[0]->blinkView()->layer().animationKeys().contains(
      QLatin1String(QVPayRoundView::kBlinkAnimationKey)));
  EXPECT_DOUBLE_EQ(flow->topView()->markView()->frame().center().x(),
                   rounds[0]->frame().center().x());
  const auto amount = step<QVPayAmountViewController>();
  ASSERT_TRUE(amount);
  // The step fills what the header leaves free: it starts at 178 and is 667 - 178 = 489 high.
  EXPECT_EQ(amount->view()->frame(), QRectF(0, 178, 375, 667 - 178));
  EXPECT_TRUE(amount->rmbTextField()->isEnabled()) << "the options named the user";
  app.driver.saveSnapshot(QStringLiteral("funds_step0_amount"));
}

TEST_F(DepositFlowTest, TheMarkersFollowTheOfflineAndTheOnlinePath) {
  open();
  enterAmount(QStringLiteral("1000"));
  EXPECT_EQ(flow->navigationItem()->title(), QStringLiteral("支付方式"));
  EXPECT_EQ(markers(), (std::vector<long long>{State::kDone, State::kCurrent, State::kPending,
                                               State::kPending}));
  ASSERT_TRUE(step<QVPaymentViewController>());
  // At the scripted rate of 6.5, 1000 yuan is about 153.85 dollars, so a mix-up of the two amounts
  // would show here.
  EXPECT_EQ(step<QVPaymentViewController>()->depositModel()->deposit->rmb_amount, 1000)
      << "the yuan amount typed goes on, not the dollars";

  choose(QStringLiteral("银行卡"));
  tap(QStringLiteral("去充值"));
  EXPECT_EQ(flow->navigationItem()->title(), QStringLiteral("进行充值"));
  EXPECT_EQ(markers(),
            (std::vector<long long>{State::kDone, State::kDone, State::kCurrent, State::kPending}));
  const auto paying = step<QVPayingViewController>();
  ASSERT_TRUE(paying);
  // The scripted payment types pair 银行卡 with 1, so the row's number has reached the form.
  EXPECT_EQ(paying->payType(), 1);

  // Scripted before the button is tapped, since that tap creates the deposit. The id 77 occurs
  // only in this answer.
  app.server.script("POST", "/api/v2/deposits", fundstest::createdDeposit(77, 1));
  tradingtest::enter(*paying->payingView()->payment_no_field(),
                     QStringLiteral("6222021234567890123"));
  tap(QStringLiteral("生成汇款单"));
  EXPECT_EQ(flow->navigationItem()->title(), QStringLiteral("汇款详情"));
  EXPECT_EQ(markers(),
            (std::vector<long long>{State::kDone, State::kDone, State::kDone, State::kCurrent}));
  const auto detail = step<QVRemitDetailViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->depositModel()->deposit->id, 77) << "the server's deposit, not step 0's";

  app.driver.saveSnapshot(QStringLiteral("funds_step3_bank_slip"));

  // "完成" ends the flow as the back area does.
  const auto sheet = detail->remitDetailView()->scrollView();
  // Scrolls to the end so that the button below the fold can be tapped. max() keeps the offset at
  // 0 when the content is shorter than the view.
  sheet->setContentOffset(
      QPointF(0, std::max(0.0, sheet->contentSize().height() - sheet->bounds().height())));
  app.settle();
  // Read just before the tap, so that the difference of one counts only what "完成" removes.
  const std::size_t depth = stackDepth();
  tap(QStringLiteral("完成"));
  EXPECT_EQ(stackDepth(), depth - 1);
  EXPECT_FALSE(detail->presentingViewController()) << "the step left with the flow";
}

TEST_F(DepositFlowTest, TheOnlinePathSkipsTheFormAndMarksItDone) {
  // Put in place before the flow starts: it records each start of the plug-in and lets the test
  // choose the answer.
  fundstest::RecordingPayment payment;
  open();
  enterAmount(QStringLiteral("1000"));
  app.server.script("POST", "/api/v2/deposits", fundstest::createdDeposit(42, 3));
  app.server.script("GET", "/api/v2/deposits/dinpay_options",
                    fundstest::gatewayOrder("QV42", "c2lnbg=="));
  // No row is chosen first, so this goes on with the channel the step has already selected.
  tap(QStringLiteral("去充值"));
  // ASSERT rather than EXPECT, because starts[0] is read next.
  ASSERT_EQ(payment.starts.size(), 1u);
  EXPECT_EQ(payment.starts[0].presenter.lock(), flow->currentFadeVc())
      << "the plug-in comes up from the fade controller";
  payment.answer(QStringLiteral("success"));
  app.settle();
  EXPECT_FALSE(flow->currentFadeVc()) << "the answer removes the fade controller";
  EXPECT_TRUE(app.driver.find(QStringLiteral("支付成功")));
  tap(QStringLiteral("确定"));
  // The third marker is done although the form of that step was never shown.
  EXPECT_EQ(markers(),
            (std::vector<long long>{State::kDone, State::kDone, State::kDone, State::kCurrent}));
  const auto detail = step<QVRemitDetailViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->remitDetailView()->titleLabel()->text(), QStringLiteral("您已支付成功"));
}

TEST_F(DepositFlowTest, TheHitAreasOverTheBarEndTheFlowAndOpenTheChat) {
  // Both rounds share one app, so each must end with the flow popped for the next open() to start
  // from the same stack.
  for (const int step : {0, 1}) {
    SCOPED_TRACE(step);
    open();
    if (step == 1) enterAmount(QStringLiteral("650"));
    const std::size_t depth = stackDepth();
    // Tapped by position, because the hit areas lie over the bar and have no title to search for:
    // x = 375 - 50 = 325 for the chat, 25 for the way back.
    app.driver.tap(QPointF(375 - 50, 32));
    app.settle();
    ASSERT_TRUE(flow->currentFadeVc()) << "the chat comes up from the fade controller";
    EXPECT_TRUE(app.driver.find(svc::ChatViewController::kTitle));
    EXPECT_TRUE(svc::Chat::shared().clientInfo());
    tap(QStringLiteral("关闭"));
    EXPECT_FALSE(flow->currentFadeVc()) << "the chat's end takes the fade view away";
    EXPECT_FALSE(app.driver.find(svc::ChatViewController::kTitle));

    app.driver.tap(QPointF(25, 32));
    app.settle();
    EXPECT_EQ(stackDepth(), depth - 1) << "the left area pops the flow";
    // The fixture still holds the flow after the pop, so it can be asked whether it let go of its
    // step.
    EXPECT_FALSE(flow->childVc());
  }
}

TEST_F(DepositFlowTest, ReloadDataAsksForTheOptionsAgainOnlyOnTheAmountStep) {
  open();
  enterAmount(QStringLiteral("650"));
  // Opening the flow has already requested the options once; without clearing the log that request
  // would be counted too.
  app.server.clearLog();
  // Called for its effect, not its result: it puts up the fade controller, whose fate then tells
  // the two cases apart. Step 1 keeps it, while the reload on step 0 removes it.
  flow->fadeVc();
  flow->reloadData();
  app.settle();
  EXPECT_TRUE(app.received("/api/v2/deposits/new").empty()) << "step 1 changes nothing";
  EXPECT_TRUE(flow->currentFadeVc());

  flow->pop();
  app.settle();
  open();
  app.server.clearLog();
  flow->fadeVc();
  flow->reloadData();
  app.settle();
  EXPECT_EQ(app.received("/api/v2/deposits/new").size(), 1u);
  EXPECT_FALSE(flow->currentFadeVc());
}

TEST_F(DepositFlowTest, AnUnverifiedUserIsVerifiedFirstOrTheFlowCloses) {
  app.server.script("GET", "/api/v2/deposits/new", fundstest::depositOptions(6.5, 1000, ""));
  open();
  const auto identity = identityScreen();
  ASSERT_TRUE(identity) << "options without a name bring the identity screen";
  // The cast makes both sides pointers to the same base class, so that the addresses can be
  // compared.
  EXPECT_EQ(identity->fatherViewController().get(), static_cast<QVIdentityOpener*>(flow.get()));
  EXPECT_FALSE(step<QVPayAmountViewController>()->rmbTextField()->isEnabled());

  // Verified: the options come again, now with the name.
  app.server.script("GET", "/api/v2/deposits/new", fundstest::depositOptions());
  app.server.clearLog();
  // Stands in for a finished verification by calling the opener through the pointer the identity
  // screen holds.
  identity->fatherViewController()->reloadData();
  app.settle();
  EXPECT_EQ(app.received("/api/v2/deposits/new").size(), 1u);
  EXPECT_TRUE(step<QVPayAmountViewController>()->rmbTextField()->isEnabled());

  // Left unverified: the flow closes.
  app.server.script("GET", "/api/v2/deposits/new", fundstest::depositOptions(6.5, 1000, ""));
  // Taken while the first flow is still on the stack. The pop removes one and open() adds one, so
  // the depth is the same again before back(), and depth - 1 means that the second flow has gone.
  const std::size_t depth = stackDepth();
  flow->pop();
  app.settle();
  open();
  const auto again = identityScreen();
  ASSERT_TRUE(again);
  again->back();
  app.settle();
  EXPECT_EQ(stackDepth(), depth - 1) << "the flow is gone with the identity screen";
  EXPECT_FALSE(app.driver.find(QStringLiteral("实名认证")));
}

}  // namespace
