/*
 * Places a holding's action panel next to a given rectangle and turns a tap into one index for the
 * owner. The panel's three buttons share the action handle, which reports through selectBlock_ and
 * then calls dismissView; the shade's own tap recognizer calls dismissView directly. A shade
 * serves once, since nothing clears dismissing_ again.
 */
#include "app/trading/QVTransactionShadeView.h"

#include "app/core/QVBind.h"
#include "app/trading/QVTradingGuide.h"
#include "app/trading/QVTradingSmallViews.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"

QVTransactionShadeView::QVTransactionShadeView(const QRectF& currentRect)
    : currentRect_(currentRect) {}

QVTransactionShadeView::~QVTransactionShadeView() = default;

void QVTransactionShadeView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::transparent);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVTransactionShadeView::dismissView);
  addGestureRecognizer(tap);

  handleView_ = QVTransactionHandleView::init();
  // Without a panel the shade still works as a surface that a tap dismisses.
  if (!handleView_) return;
  const double screenHeight = rt::Device::current().screenSize().height();
  // With a screen height of 667 and y = 600, room is 67 and lift 93, so the panel's top is at 507
  // and its bottom at 640. With x = 300 it spans 142 to 275, 25 points left of the icon.
  const double room = screenHeight - currentRect_.y();
  const double lift = room < 160 ? 160 - room : 0;
  handleView_->setFrame(QRectF(currentRect_.x() - 158, currentRect_.y() - lift,
                               QVTransactionHandleView::kSide, QVTransactionHandleView::kSide));
  addSubview(handleView_);
  for (const auto& button :
       {handleView_->closeButton(), handleView_->addButton(), handleView_->earlyButton()})
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this,
                    &QVTransactionShadeView::handle);
}

void QVTransactionShadeView::handle(ui::Control& button) {
  // The sender is recognised by its address; whatever is neither add nor stop orders counts as
  // close.
  const bool add = &button == handleView_->addButton().get();
  const bool stops = &button == handleView_->earlyButton().get();
  if ((add || stops) && QVTradingGuide::isRunning()) return;
  const int index = add ? kAdd : stops ? kStopOrders : kClose;
  if (selectBlock_) selectBlock_(index);
  dismissView();
}

void QVTransactionShadeView::dismissView() {
  if (dismissing_) return;
  dismissing_ = true;
  // The completion holds the shade weakly, so the fade does not prolong its life; the locked
  // pointer then keeps it alive while it leaves its superview.
  const std::weak_ptr<ui::View> weak = shared_from_this();
  ui::animate(
      0.5,
      [this] {
        if (handleView_) handleView_->setAlpha(0);
      },
      [weak](bool) {
        if (auto shade = weak.lock()) shade->removeFromSuperview();
      });
}
