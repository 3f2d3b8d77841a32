/*
 * Builds a translucent square once, on first request, and logs the end of each transition whether
 * or not it completed.
 */
#include "app/funds/PresentationController.h"

#include "platform/runtime/log.h"
#include "platform/ui/views/view.h"

namespace {

constexpr double kDimmingSize = 200;

}  // namespace

std::shared_ptr<ui::View> PresentationController::dimmingView() {
  if (!dimmingView_) {
    dimmingView_ = ui::View::create<ui::View>(QRectF(0, 0, kDimmingSize, kDimmingSize));
    dimmingView_->setBackgroundColor(Qt::green);
    dimmingView_->setAlpha(0.5);
    // The container is read only while the square is being made; without one the square keeps its
    // origin at (0, 0), and later calls don't centre it.
    if (const auto container = containerView())
      dimmingView_->setCenter(container->bounds().center());
  }
  return dimmingView_;
}

void PresentationController::presentationTransitionDidEnd(bool) {
  rt::logInfo(QStringLiteral("presentationTransitionDidEnd"));
}

void PresentationController::dismissalTransitionDidEnd(bool) {
  rt::logInfo(QStringLiteral("dismissalTransitionDidEnd"));
}
