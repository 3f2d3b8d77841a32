/*
 * Drives the tour as a chain: a step past the first needs the overlay of the step before it,
 * releases that overlay and puts its own in the same array, so steps can't be skipped or replayed.
 * Array slot N − 1 holds step N's overlay, and the view tree holds it as well. Overlays that call
 * back do so through blocks that hold the controller weakly. The shared pointer is guarded by a
 * mutex; the steps themselves take no lock.
 */
#include "app/guide/QVNewGuideView.h"

#include <mutex>

#include "app/base/QVGuideTour.h"
#include "app/guide/GuideView.h"
#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/MarketGuideView.h"
#include "app/guide/MineGuideView.h"
#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/TradeDetailGuideView.h"
#include "app/guide/TradeGuideView.h"
#include "platform/runtime/device.h"
#include "platform/runtime/user_defaults.h"

namespace {

// Guards only the pointer below. It is not recursive, so code run while it is held must not call
// sharedInstance() or existingInstance().
std::mutex sharedLock;
std::shared_ptr<QVNewGuideView> shared;

QRectF screenBounds() {
  return QRectF(QPointF(0, 0), rt::Device::current().screenSize());
}

}  // namespace

const QString QVNewGuideView::kNewGuideState = QStringLiteral("NewGuideState");

std::shared_ptr<QVNewGuideView> QVNewGuideView::sharedInstance() {
  std::lock_guard lock(sharedLock);
  if (!shared) shared = ui::View::create<QVNewGuideView>(screenBounds());
  return shared;
}

std::shared_ptr<QVNewGuideView> QVNewGuideView::existingInstance() {
  std::lock_guard lock(sharedLock);
  return shared;
}

void QVNewGuideView::install() {
  auto& hook = QVGuideTour::shared();
  hook.sharedInstance = [] { return std::shared_ptr<ui::View>(sharedInstance()); };
  hook.removeSelf = [] {
    // Uses existingInstance(), so ending a tour that was never started does not create a
    // controller just to remove it.
    if (const auto tour = existingInstance()) tour->removeSelf();
  };
}

QVNewGuideView::QVNewGuideView(const QRectF& frame) : ui::View(frame) {}

QVNewGuideView::~QVNewGuideView() = default;

std::shared_ptr<GuideView> QVNewGuideView::guideView(int step) const {
  // Any step outside 1 to 7 gives null, which lets stepActionFailed() ask for step 0 before the
  // tour has begun.
  if (step < 1 || step > static_cast<int>(guideViews_.size())) return nullptr;
  return guideViews_[static_cast<std::size_t>(step - 1)];
}

// --- Overlays

void QVNewGuideView::releaseOverlay(int step) {
  // Expects a step from 1 to 7; the index is not checked here. An empty slot is left alone, which
  // is why removeSelf() can run over all seven.
  auto& overlay = guideViews_[static_cast<std::size_t>(step - 1)];
  if (!overlay) return;
  // The slot is emptied before teardown, so code that runs during it and asks for this step
  // already finds null, while the local keeps the overlay alive to the end.
  const auto going = std::move(overlay);
  overlay.reset();
  going->setHidden(true);
  going->teardown();
  going->removeFromSuperview();
}

void QVNewGuideView::addOverlay(int step, std::shared_ptr<GuideView> overlay) {
  guideViews_[static_cast<std::size_t>(step - 1)] = overlay;
  addSubview(std::move(overlay));
}

bool QVNewGuideView::enterStep(int step) {
  // The number is set and the previous overlay released even when the result is false. Callers
  // test their precondition first, so a refused step changes nothing: a second showView3() finds
  // slot 2 empty and returns before it gets here.
  stepNum_ = step;
  releaseOverlay(step - 1);
  return !guideView(step);
}

std::function<void()> QVNewGuideView::relay() {
  // The controller owns the overlay and the overlay owns this block, so a strong reference would
  // form a cycle. The hand-over block is looked up at call time, so one set after the step was
  // shown is the one that runs.
  return [weak = std::weak_ptr<ui::View>(shared_from_this())] {
    const auto tour = std::static_pointer_cast<QVNewGuideView>(weak.lock());
    if (!tour) return;
    if (const auto block = tour->handleBlock_) block();
  };
}

// --- Steps

void QVNewGuideView::showView1() {
  if (guideView(1)) return;
  stepNum_ = 1;
  auto welcome = ui::View::create<TradeGuideView>(screenBounds(), 1);
  welcome->setClickBlock([weak = std::weak_ptr<ui::View>(shared_from_this())](int tag) {
    if (const auto tour = std::static_pointer_cast<QVNewGuideView>(weak.lock()))
      tour->welcomeButtonTapped(tag);
  });
  addOverlay(1, std::move(welcome));
}

void QVNewGuideView::welcomeButtonTapped(int tag) {
  // The overlay holding the button goes during this call; keep this controller alive.
  const auto self = shared_from_this();
  if (tag == QVGuideAlertView::kStartTag) {
    // Runs before step 2, and showView2() does not clear the block, so this one, or another that
    // it installs, also serves the market overlay.
    if (const auto block = handleBlock_) block();
    showView2();
  } else if (tag == QVGuideAlertView::kSkipTag) {
    removeSelf();
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(kNewGuideState, false);
    defaults.synchronize();
  }
}

void QVNewGuideView::showView2() {
  if (!guideView(1) || !enterStep(2)) return;
  auto market = ui::View::create<MarketGuideView>(screenBounds());
  market->setHandleBlock(relay());
  // Fetched before the move below, which leaves the market pointer empty.
  const auto leave = market->rightView();
  addOverlay(2, std::move(market));
  leave->setHidden(false);
  leave->showView1();
}

void QVNewGuideView::showView3() {
  if (!guideView(2) || !enterStep(3)) return;
  setUserInteractionEnabled(true);
  // Cleared so that the previous host's block can't be run by this step's overlay; until a new one
  // is set, the relay does nothing.
  handleBlock_ = nullptr;
  auto detail = ui::View::create<MarketDetailGuideView>(screenBounds());
  detail->rightView()->setHidden(false);
  detail->setHandleBlock(relay());
  addOverlay(3, std::move(detail));
}

void QVNewGuideView::showView4() {
  if (!guideView(3) || !enterStep(4)) return;
  handleBlock_ = nullptr;
  addOverlay(4, ui::View::create<TradeGuideView>(screenBounds(), 2));
}

void QVNewGuideView::showView5() {
  if (!guideView(4) || !enterStep(5)) return;
  handleBlock_ = nullptr;
  addOverlay(5, ui::View::create<TradeDetailGuideView>(screenBounds()));
}

void QVNewGuideView::showView6() {
  if (!guideView(5) || !enterStep(6)) return;
  handleBlock_ = nullptr;
  setUserInteractionEnabled(true);
  auto closed = ui::View::create<TradeGuideView>(screenBounds(), 3);
  closed->setHandleBlock(relay());
  addOverlay(6, std::move(closed));
}

void QVNewGuideView::showView7() {
  if (!guideView(6) || !enterStep(7)) return;
  handleBlock_ = nullptr;
  setUserInteractionEnabled(true);
  auto mine = ui::View::create<MineGuideView>(screenBounds());
  mine->rightView()->setHidden(true);
  mine->setHandleBlock(relay());
  addOverlay(7, std::move(mine));
}

void QVNewGuideView::stepActionFailed() {
  if (const auto overlay = guideView(static_cast<int>(stepNum_))) overlay->offerLeave();
}

void QVNewGuideView::removeSelf() {
  // The view tree and the shared pointer may hold the last references, so this one keeps the
  // controller alive through the function.
  const auto self = shared_from_this();
  for (int step = 1; step <= static_cast<int>(guideViews_.size()); ++step)
    releaseOverlay(step);
  removeFromSuperview();
  // Locked only after the teardown, so overlay code may still reach the shared controller. The
  // lock is released before the local reference goes, so the controller is never destroyed under
  // it.
  std::lock_guard lock(sharedLock);
  if (shared == self) shared.reset();
}
