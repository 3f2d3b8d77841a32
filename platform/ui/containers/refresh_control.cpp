/*
 * Keeps a control in a scroll view that moves between refresh states, shows the current state's
 * title and runs an action for a refresh. beginRefreshing() changes the state at once but queues
 * the action on the main queue; endRefreshing() returns to idle. extraInset_ records the control's
 * own share of the scroll view's inset, so that share can be changed or taken back alone.
 */
#include "platform/ui/containers/refresh_control.h"

#include "platform/graphics/font.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/label.h"

namespace ui {

// The width stays 0 until didMoveToSuperview() takes it from the scroll view.
RefreshControl::RefreshControl(double height, Action action)
    : View(QRectF(0, 0, 0, height)), height_(height), action_(std::move(action)) {}

RefreshControl::~RefreshControl() = default;

void RefreshControl::initialize() {
  View::initialize();
  stateLabel_ = View::create<Label>();
  stateLabel_->setFont(gfx::Font::bold(14));
  stateLabel_->setTextColor(QColor(0x66, 0x66, 0x66));
  stateLabel_->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(stateLabel_);
}

ScrollView* RefreshControl::scrollView() const {
  return dynamic_cast<ScrollView*>(superview());
}

QString RefreshControl::titleForState(RefreshState state) const {
  const auto it = titles_.find(state);
  return it == titles_.end() ? QString() : it->second;
}

void RefreshControl::setTitle(const QString& title, RefreshState state) {
  titles_[state] = title;
  if (state == state_) stateLabel_->setText(title);
}

void RefreshControl::setState(RefreshState state) {
  if (state == state_) return;
  const RefreshState from = state_;
  // Changed before stateDidChange(), which therefore sees the new state and gets the old one as
  // its argument.
  state_ = state;
  stateLabel_->setText(titleForState(state));
  setNeedsLayout();
  stateDidChange(from);
}

void RefreshControl::beginRefreshing() {
  if (state_ == RefreshState::Refreshing) return;
  setState(RefreshState::Refreshing);
  // Tells this refresh from later ones: after begin, end and begin again, the first queued block
  // holds 1 while the count is 2, so only the second runs the action.
  const int generation = ++refreshGeneration_;
  const std::weak_ptr<RefreshControl> self =
      std::static_pointer_cast<RefreshControl>(shared_from_this());
  rt::dispatch::main([self, generation] {
    const auto control = self.lock();
    // A refresh that ended before its turn came runs nothing.
    if (control && control->refreshGeneration_ == generation && control->isRefreshing()) {
      control->runAction();
    }
  });
}

void RefreshControl::runAction() {
  // The local copy keeps the callable alive while it runs, even if action_ changes meanwhile.
  if (const Action action = action_) action();
}

void RefreshControl::endRefreshing() {
  if (state_ != RefreshState::Idle) setState(RefreshState::Idle);
}

EdgeInsets RefreshControl::originalInsets() const {
  const ScrollView* scroll = scrollView();
  if (!scroll) return {};
  EdgeInsets insets = scroll->contentInset();
  if (insetAtTop()) {
    insets.top -= extraInset_;
  } else {
    insets.bottom -= extraInset_;
  }
  return insets;
}

void RefreshControl::setExtraInset(double extra) {
  ScrollView* scroll = scrollView();
  if (!scroll || extra == extraInset_) return;
  EdgeInsets insets = scroll->contentInset();
  if (insetAtTop()) {
    // Adds only the difference, so inset changes made by others survive: going from 0 to 60 adds
    // 60, and back to 0 removes 60.
    insets.top += extra - extraInset_;
  } else {
    insets.bottom += extra - extraInset_;
  }
  extraInset_ = extra;
  scroll->setContentInset(insets);
}

void RefreshControl::willMoveToSuperview(View* newSuperview) {
  View::willMoveToSuperview(newSuperview);
  // superview() is still the old one here, the last chance to return its inset and stop observing
  // it.
  if (ScrollView* old = scrollView()) {
    setExtraInset(0);
    old->removeScrollObserver(this);
  }
}

void RefreshControl::didMoveToSuperview() {
  View::didMoveToSuperview();
  ScrollView* scroll = scrollView();
  if (!scroll) return;
  scroll->addScrollObserver(std::static_pointer_cast<RefreshControl>(shared_from_this()));
  setFrame(QRectF(0, frame().y(), scroll->bounds().width(), height_));
  placeOnScrollView();
}

void RefreshControl::hiddenDidChange() {
  View::hiddenDidChange();
  placeOnScrollView();
}

}  // namespace ui
