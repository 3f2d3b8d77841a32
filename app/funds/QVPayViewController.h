#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/signin/QVIdentityOpener.h"

class QVPayCustomTransitionDelegate;
class QVPayTopView;

// The deposit flow ("充值"): pushed plainly, it shows the red step header below the navigation
// bar and below it one step at a time, presented from the window's root controller with the
// flow's transition (QVPayTransition.h), so the bars and the header stay in view:
//
//   0 "充值金额" QVPayAmountViewController   1 "支付方式" QVPaymentViewController
//   2 "进行充值" QVPayingViewController       3 "汇款详情" QVRemitDetailViewController
//
// - setPayProcessState(n) moves to step n: the header follows, the step on screen is asked to
//   leave, and step n is made from what the leaving step offers (QVPayStep) and presented. The
//   flow goes 0 → 1 → 2 → 3 (offline) or 0 → 1 → 3 (online).
// - pop() ends the flow: the step leaves at once, then the container pops (animated) and drops
//   its fade controller. With no step on screen nothing happens. It runs on
//   "QVPayPresentationWillPop", and for the identity screen left unverified.
// - reloadData() (the identity screen verified the user): on step 0, the fade controller goes
//   and the step asks for its options again; on any other step nothing.
// - gotoOnESQ() opens the customer-service chat from the fade controller, in a stack of its own
//   with a close button, with the signed-in user's client information (absent fields left out),
//   and has the unread count stored again; on "QVPayPresentationWillOpenMQ".
// - The fade controller (fadeVc, made on first use) is a clear view over the container that
//   takes no touches; what lies above the flow (the payment plug-in, the identity screen, the
//   chat) is presented from it. It goes when the plug-in answers, when the chat ends, in
//   reloadData and in pop.
// - The navigation bar's right item "联系客服" has no action of its own: the hit area over it
//   takes its taps while a step is shown.
class QVPayViewController : public QVViewController, public QVIdentityOpener {
 public:
  static constexpr double kHeaderTop = 64;

  QVPayViewController();
  ~QVPayViewController() override;

  long long payProcessState() const { return payProcessState_; }
  void setPayProcessState(long long state);
  void pop();
  void gotoOnESQ();
  void releaseFadeVc();
  std::shared_ptr<ui::ViewController> fadeVc();
  // The fade controller without making one.
  const std::shared_ptr<ui::ViewController>& currentFadeVc() const { return fadeVc_; }
  std::shared_ptr<QVPayTopView> topView();
  // The step on screen; the presentation owns it.
  std::shared_ptr<ui::ViewController> childVc() const { return childVc_.lock(); }

  // Overridden from QVIdentityOpener:
  void reloadData() override;
  void leaveAfterIdentityCancelled() override { pop(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::ViewController> makeStep(long long state,
                                               const std::shared_ptr<ui::ViewController>& leaving);
  std::shared_ptr<QVPayCustomTransitionDelegate> transitioningDelegate();

  long long payProcessState_ = 0;
  std::shared_ptr<ui::ViewController> fadeVc_;
  std::shared_ptr<QVPayTopView> topView_;
  std::shared_ptr<QVPayCustomTransitionDelegate> transitioningDelegate_;
  std::weak_ptr<ui::ViewController> childVc_;
};
