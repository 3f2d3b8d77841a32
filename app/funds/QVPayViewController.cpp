/*
 * Drives the deposit flow from one entry point, setPayProcessState, which updates the header,
 * dismisses the step on screen, builds the next one from its data and presents it. The controller
 * keeps just a weak reference to the step, so an empty childVc means that no step is left to act
 * on. Chat and other screens go over the flow through a separate clear controller, made on demand
 * by fadeVc and dropped by releaseFadeVc. Notifications from the transition's hit areas lead back
 * into pop and gotoOnESQ.
 */
#include "app/funds/QVPayViewController.h"

#include "app/core/QVBind.h"
#include "app/funds/QVFundsChat.h"
#include "app/funds/QVFundsNotifications.h"
#include "app/funds/QVPayAmountViewController.h"
#include "app/funds/QVPayStep.h"
#include "app/funds/QVPayTopView.h"
#include "app/funds/QVPayTransition.h"
#include "app/funds/QVPayingViewController.h"
#include "app/funds/QVPaymentViewController.h"
#include "app/funds/QVRemitDetailViewController.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/notification_center.h"
#include "platform/services/chat.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

// Indexed by the flow's state, so the order must match the cases of makeStep and the markers of
// QVPayTopView.
const QString kStepTitles[] = {QStringLiteral("充值金额"), QStringLiteral("支付方式"),
                               QStringLiteral("进行充值"), QStringLiteral("汇款详情")};

}  // namespace

QVPayViewController::QVPayViewController() = default;
QVPayViewController::~QVPayViewController() = default;

void QVPayViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  QVBind::notification(QVFundsNotes::PayPresentationWillPop, this, &QVPayViewController::pop);
  QVBind::notification(QVFundsNotes::PayPresentationWillOpenMQ, this,
                       &QVPayViewController::gotoOnESQ);
  // Limited to the shared chat object as sender. When the chat ends, the clear controller it was
  // presented from is no longer needed.
  rt::NotificationCenter::defaultCenter().addObserver(
      weak_from_this(), svc::Chat::kEndOfChatNotification, &svc::Chat::shared(),
      [this](const rt::Notification&) { releaseFadeVc(); });

  view()->setBackgroundColor(Qt::white);
  auto service = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 64, 36));
  service->setTitle(QStringLiteral("联系客服"), ui::ControlState::Normal);
  service->titleLabel()->setFont(gfx::Font::system(14));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(service));

  const auto header = topView();
  view()->addSubview(header);
  // The header spans y from 64 to 64 + 114 = 178, exactly where the transition places the steps
  // (QVPayAnimationViewController::kStepTop). Changing one of these heights means changing the
  // other.
  header->setFrame(
      QRectF(0, kHeaderTop, rt::Device::current().screenSize().width(), QVPayTopView::kHeight));
  // Comes last, so the observers are registered and the header is in place before the first step
  // is presented.
  setPayProcessState(0);
}

std::shared_ptr<QVPayTopView> QVPayViewController::topView() {
  if (!topView_) topView_ = ui::View::create<QVPayTopView>();
  return topView_;
}

std::shared_ptr<QVPayCustomTransitionDelegate> QVPayViewController::transitioningDelegate() {
  if (!transitioningDelegate_)
    transitioningDelegate_ = std::make_shared<QVPayCustomTransitionDelegate>();
  return transitioningDelegate_;
}

void QVPayViewController::setPayProcessState(long long state) {
  // Guards the index into kStepTitles. A state outside 0 to 3 changes nothing, neither the header
  // nor the step.
  if (state < 0 || state > 3) return;
  payProcessState_ = state;
  topView()->setPayProcessState(state);
  // The leaving step is still presented until its dismissal runs, so it still answers.
  const auto leaving = childVc();
  // The local leaving holds a strong reference, so the step outlives its dismissal until makeStep
  // has read its data.
  if (leaving) leaving->dismissViewControllerAnimated(true);
  navigationItem()->setTitle(kStepTitles[state]);
  const auto step = makeStep(state, leaving);
  step->setTransitioningDelegate(transitioningDelegate());
  // The custom style is what makes the presentation ask the delegate for its presentation
  // controller, and with it the two hit areas.
  step->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
  childVc_ = step;
  presentViewController(step, true);
}

// Builds the step for a state and copies over what the leaving step offers. Going from 1 to 2, for
// example, the chosen type goes into the constructor and the deposit through a setter. State 0
// falls to the default case and takes no data.
std::shared_ptr<ui::ViewController> QVPayViewController::makeStep(
    long long state, const std::shared_ptr<ui::ViewController>& leaving) {
  const auto self = std::static_pointer_cast<QVPayViewController>(shared_from_this());
  // Gives null both when there is no leaving step and when it does not implement QVPayStep; each
  // case then falls back to null or 0.
  const auto* offered = dynamic_cast<const QVPayStep*>(leaving.get());
  switch (state) {
    case 1: {
      auto step = ui::ViewController::create<QVPaymentViewController>(self);
      step->setDepositData(offered ? offered->depositData() : nullptr);
      step->setDepositModel(offered ? offered->depositModel() : nullptr);
      return step;
    }
    case 2: {
      auto step = ui::ViewController::create<QVPayingViewController>(
          self, offered ? offered->payType() : 0);
      step->setDepositModel(offered ? offered->depositModel() : nullptr);
      return step;
    }
    case 3:
      return ui::ViewController::create<QVRemitDetailViewController>(
          self, offered ? offered->depositModel() : nullptr);
    default:
      return ui::ViewController::create<QVPayAmountViewController>(self);
  }
}

void QVPayViewController::pop() {
  const auto step = childVc();
  if (!step) return;
  // Held weakly so that the pending completion does not keep the flow alive; if the flow is gone
  // by then, nothing is popped.
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  step->dismissViewControllerAnimated(false, [weak] {
    const auto self = std::static_pointer_cast<QVPayViewController>(weak.lock());
    if (!self) return;
    if (auto* navigation = self->navigationController())
      navigation->popViewControllerAnimated(true);
    // Still valid after the pop, because self holds a strong reference until the lambda returns.
    self->releaseFadeVc();
  });
}

void QVPayViewController::reloadData() {
  // The cast doubles as the test for step 0: another step, or none, yields null, and then the fade
  // controller stays as well.
  const auto amount = std::dynamic_pointer_cast<QVPayAmountViewController>(childVc());
  if (!amount) return;
  releaseFadeVc();
  amount->reloadData();
}

std::shared_ptr<ui::ViewController> QVPayViewController::fadeVc() {
  if (!fadeVc_) {
    fadeVc_ = ui::ViewController::create<ui::ViewController>();
    const auto fade = fadeVc_->view();
    fade->setBackgroundColor(Qt::transparent);
    fade->setFrame(view()->bounds());
    // The clear view covers the whole container, so it has to let touches through to what lies
    // below.
    fade->setUserInteractionEnabled(false);
    view()->addSubview(fade);
  }
  return fadeVc_;
}

// Can be called repeatedly: with no fade controller it does nothing, and the next fadeVc() makes a
// new one. The view is taken out of the container explicitly because its superview would otherwise
// keep it.
void QVPayViewController::releaseFadeVc() {
  if (!fadeVc_) return;
  if (const auto& fade = fadeVc_->viewIfLoaded()) fade->removeFromSuperview();
  fadeVc_.reset();
}

void QVPayViewController::gotoOnESQ() {
  // The member fadeVc_ keeps the controller alive after this expression's temporary pointer is
  // gone.
  QVFundsChat::presentFrom(*fadeVc());
}
