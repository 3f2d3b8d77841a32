/*
 * Supplies the objects that put a deposit step on screen and take it off. The delegate hands out
 * one kind of animator for both directions, and the animator tells them apart by which view the
 * context holds. Separately, the presentation controller fills the container with invisible
 * buttons that turn taps into notifications, so this code needs no reference to the flow's
 * controller.
 */
#include "app/funds/QVPayTransition.h"

#include "app/funds/QVFundsNotifications.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/view.h"

namespace {

constexpr double kBarHeight = 64;
constexpr double kLeftAreaWidth = 50;
constexpr double kRightAreaWidth = 100;

// A button of the plain kind without title or image: it draws nothing and takes the touches.
std::shared_ptr<ui::Button> hitArea(const QRectF& frame, const QVNotification<void>& note,
                                    const QVPayPresentationController* sender) {
  // The handler keeps a reference to the note and a raw pointer to the sender, so both must
  // outlive the button. The callers pass notes from QVFundsNotes and the presentation controller
  // itself.
  auto area = ui::View::create<ui::Button>(ui::ButtonType::Custom, frame);
  area->addTarget(ui::ControlEvent::TouchUpInside, [&note, sender](ui::Control&, const ui::Event*) {
    QVNotify::post(note, sender);
  });
  return area;
}

}  // namespace

std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
QVPayCustomTransitionDelegate::animationControllerForPresentedController(ui::ViewController&,
                                                                         ui::ViewController&,
                                                                         ui::ViewController&) {
  return std::make_shared<QVPayAnimationViewController>();
}

std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
QVPayCustomTransitionDelegate::animationControllerForDismissedController(ui::ViewController&) {
  return std::make_shared<QVPayAnimationViewController>();
}

std::shared_ptr<ui::PresentationController>
QVPayCustomTransitionDelegate::presentationControllerForPresentedViewController(
    const std::shared_ptr<ui::ViewController>& presented,
    const std::shared_ptr<ui::ViewController>& presenting, ui::ViewController&) {
  return std::make_shared<QVPayPresentationController>(presented, presenting);
}

// The fade reads its length from here as well, so the reported duration and the real one agree.
double QVPayAnimationViewController::transitionDuration(const ui::TransitionContext&) const {
  return kDuration;
}

void QVPayAnimationViewController::animateTransition(
    const std::shared_ptr<ui::TransitionContext>& context) {
  // Presenting hands over the presented view as To; dismissing as From.
  if (const auto step = context->viewForKey(ui::TransitionKey::To)) {
    // The frame comes from the screen, not from the container. On a 375 × 667 screen the step gets
    // (0, 178, 375, 489).
    const QSizeF screen = rt::Device::current().screenSize();
    step->setFrame(QRectF(0, kStepTop, screen.width(), screen.height() - kStepTop));
    // Set before the view joins the container, so the step does not show at full opacity before
    // the fade starts.
    step->setAlpha(0);
    if (const auto container = context->containerView()) container->addSubview(step);
    // The lambdas hold the step and the context by shared pointer, which keeps both alive until
    // the fade ends. Completion reports false if the transition was cancelled meanwhile.
    ui::animate(
        transitionDuration(*context), 0, ui::AnimationOptions::None, [step] { step->setAlpha(1); },
        [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    // Without this return the call at the end would complete the transition while the fade is
    // still running.
    return;
  }
  if (const auto leaving = context->viewForKey(ui::TransitionKey::From)) {
    leaving->setFrame(QRectF());
    leaving->setAlpha(0);
  }
  // Reached without an animation, also when the context holds neither view, so the transition is
  // finished in that case too.
  context->completeTransition(true);
}

// Without a container no hit areas are made. At width 375 the right one spans x from 275 to 375.
// Both end at y = 64, well above the step's top at 178, so they do not overlap the step.
void QVPayPresentationController::presentationTransitionWillBegin() {
  const auto container = containerView();
  if (!container) return;
  const double width = container->bounds().width();
  container->addSubview(hitArea(QRectF(0, 0, kLeftAreaWidth, kBarHeight),
                                QVFundsNotes::PayPresentationWillPop, this));
  container->addSubview(hitArea(QRectF(width - kRightAreaWidth, 0, kRightAreaWidth, kBarHeight),
                                QVFundsNotes::PayPresentationWillOpenMQ, this));
}
