/*
 * Scrolls by moving the origin of the view's own bounds, which is the content offset. Drags, wheel
 * steps, animation frames and direct sets go through moveContent(), and the bounds change then
 * informs observers, indicators and the delegate. A pan runs through beginDragging(), dragTo() and
 * endDragging(), which may start a timed animation or a free deceleration. A display link drives
 * either one through step() until finishMotion() reports the end. The shared motion_ and link_
 * describe the one motion that can run at a time, and stopMotion() ends it silently.
 */
#include "platform/ui/containers/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/views/application.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/timing_function.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// Below this speed (points per second) a lifted finger leaves the content where it is.
constexpr double kFlickThreshold = 50;
// A flick faster than this turns the page even when less than half of it was dragged.
constexpr double kPageFlickThreshold = 300;
// The rubber band: how far the content follows a finger past the edge, as a share of the
// bounds size at most.
constexpr double kRubberBandCoefficient = 0.55;
// The spring that pulls decelerating content back from past an edge.
constexpr double kBounceStiffness = 220;
// 14.8 is close to the square root of the stiffness, which puts the spring near critical damping:
// it returns quickly with hardly any swing.
constexpr double kBounceDamping = 2 * 14.8;
constexpr double kStopSpeed = 6;
constexpr double kBounceBackDuration = 0.4;
constexpr double kPageSettleDuration = 0.3;
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorMargin = 3;
constexpr double kIndicatorMinimumLength = 7;

double finiteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

// The further the pull, the less the content follows, and the result stays below `dimension`. An
// overshoot of 100 in a 600-point view gives (1 - 1/1.0917) * 600, about 50 points. A view without
// size gives 0, which avoids the division.
double rubberBand(double overshoot, double dimension) {
  if (dimension <= 0) return 0;
  return (1 - 1 / (overshoot * kRubberBandCoefficient / dimension + 1)) * dimension;
}

double rubberBandAxis(double offset, double low, double high, double dimension) {
  if (offset < low) return low - rubberBand(low - offset, dimension);
  if (offset > high) return high + rubberBand(offset - high, dimension);
  return offset;
}

// Hidden or nearly transparent views are skipped with all their subviews. The search continues
// inside a scroll view it has found, so nested ones count as well. The raw pointers hold no
// ownership and are valid only while the view tree keeps those views.
void collectScrollViews(View& view, std::vector<ScrollView*>& out) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  if (auto* scrollView = dynamic_cast<ScrollView*>(&view)) {
    if (scrollView->scrollsToTop()) out.push_back(scrollView);
  }
  for (const auto& subview : view.subviews())
    collectScrollViews(*subview, out);
}

}  // namespace

// The scroll view's pan: stops a running motion at touch-down, follows whether a finger is
// on the content, and only begins along an axis the scroll view can scroll.
class ScrollView::Pan : public PanGestureRecognizer {
 public:
  explicit Pan(Action action) : PanGestureRecognizer(std::move(action)) {}

  // Motion stops at contact, before it is known whether the touch will become a pan.
  void touchesBegan(const TouchSet& touches, const Event& event) override {
    PanGestureRecognizer::touchesBegan(touches, event);
    if (auto* owner = scrollView()) owner->touchDown();
  }
  void touchesEnded(const TouchSet& touches, const Event& event) override {
    PanGestureRecognizer::touchesEnded(touches, event);
    liftedIfLast();
  }
  void touchesCancelled(const TouchSet& touches, const Event& event) override {
    PanGestureRecognizer::touchesCancelled(touches, event);
    liftedIfLast();
  }

 protected:
  bool canBeginWithTranslation(const QPointF& windowTranslation) const override {
    const auto* owner = scrollView();
    return owner && owner->panMayBeginWith(windowTranslation);
  }

 private:
  ScrollView* scrollView() const { return dynamic_cast<ScrollView*>(view()); }
  // Looks at the phases because a finished touch may still be in the set; tracking ends when no
  // finger remains down.
  void liftedIfLast() {
    const auto& mine = touches();
    const bool anyLeft = std::any_of(mine.begin(), mine.end(), [](const auto& t) {
      return t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled;
    });
    if (!anyLeft) {
      if (auto* owner = scrollView()) owner->trackingEnded();
    }
  }
};

ScrollView::ScrollView(const QRectF& frame) : View(frame) {}

ScrollView::~ScrollView() {
  // The link's callback holds the view weakly, so the link can outlive it unless it is invalidated
  // here.
  if (link_) link_->invalidate();
}

void ScrollView::initialize() {
  View::initialize();
  setClipsToBounds(true);
  // Seeds the comparison in boundsDidChange(), so that a first change of size alone is not
  // reported as scrolling.
  lastOffset_ = contentOffset();
  // The view owns the recognizer and the recognizer owns this closure, so a strong pointer would
  // form a cycle and keep the view alive.
  const std::weak_ptr<ScrollView> self = std::static_pointer_cast<ScrollView>(shared_from_this());
  pan_ = std::make_shared<Pan>([self](GestureRecognizer& recognizer) {
    if (const auto view = self.lock()) view->panned(static_cast<PanGestureRecognizer&>(recognizer));
  });
  // setScrollEnabled() may have been called before the recognizer existed; its value is applied
  // now.
  pan_->setEnabled(scrollEnabled_);
  addGestureRecognizer(pan_);
}

// --- Geometry

void ScrollView::setContentSize(const QSizeF& size) {
  // NaN and infinity become 0, and so do negative lengths: (-10, NaN) is stored as (0, 0).
  const QSizeF sane(std::max(0.0, finiteOr(size.width(), 0)),
                    std::max(0.0, finiteOr(size.height(), 0)));
  if (sane == contentSize_) return;
  contentSize_ = sane;
  // Iterates over a copy because an observer may add or remove observers during its callback,
  // which would invalidate the iterators. Locking keeps each observer alive for its own call. The
  // other notification loops do the same.
  for (const auto& weak : std::vector(observers_)) {
    if (const auto observer = weak.lock()) observer->scrollViewContentSizeDidChange(*this);
  }
  updateIndicators();
}

// The offset is not adjusted to the new insets here; a caller that wants the content moved sets
// the offset as well.
void ScrollView::setContentInset(const EdgeInsets& insets) {
  if (insets == contentInset_) return;
  contentInset_ = insets;
  for (const auto& weak : std::vector(observers_)) {
    if (const auto observer = weak.lock()) observer->scrollViewContentInsetDidChange(*this);
  }
  updateIndicators();
}

void ScrollView::setScrollIndicatorInsets(const EdgeInsets& insets) {
  indicatorInsets_ = insets;
  updateIndicators();
}

QPointF ScrollView::minimumContentOffset() const {
  return QPointF(-contentInset_.left, -contentInset_.top);
}

// Short content rests at its minimum: with content 300, view 600 and top inset 20, the plain
// result -300 is raised to -20. Content 1000 with bottom inset 44 gives 444. The result is thus at
// least the minimum, which std::clamp needs from its limits.
QPointF ScrollView::maximumContentOffset() const {
  const QSizeF visible = bounds().size();
  const QPointF low = minimumContentOffset();
  return QPointF(
      std::max(low.x(), contentSize_.width() + contentInset_.right - visible.width()),
      std::max(low.y(), contentSize_.height() + contentInset_.bottom - visible.height()));
}

QPointF ScrollView::clampedToRestingRange(const QPointF& offset) const {
  const QPointF low = minimumContentOffset();
  const QPointF high = maximumContentOffset();
  return QPointF(std::clamp(offset.x(), low.x(), high.x()),
                 std::clamp(offset.y(), low.y(), high.y()));
}

QPointF ScrollView::rubberBanded(const QPointF& offset) const {
  const QPointF low = minimumContentOffset();
  const QPointF high = maximumContentOffset();
  const QSizeF visible = bounds().size();
  return QPointF(rubberBandAxis(offset.x(), low.x(), high.x(), visible.width()),
                 rubberBandAxis(offset.y(), low.y(), high.y(), visible.height()));
}

// Does not clamp, so a caller can park content outside the resting range. Motion is stopped first,
// or the next frame would overwrite the new offset. A component that is not finite keeps its
// current value.
void ScrollView::setContentOffset(const QPointF& offset) {
  stopMotion();
  const QPointF sane(finiteOr(offset.x(), contentOffset().x()),
                     finiteOr(offset.y(), contentOffset().y()));
  QRectF area = bounds();
  area.moveTopLeft(sane);
  moveContent(area);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  const QPointF sane(finiteOr(offset.x(), contentOffset().x()),
                     finiteOr(offset.y(), contentOffset().y()));
  // Already there: no animation starts, so no end-of-animation callback follows.
  if (sane == contentOffset()) return;
  stopMotion();
  startAnimation(sane, kScrollAnimationDuration, Motion::Animating);
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
  const QRectF visible = insetRect(bounds(), contentInset_);
  QPointF offset = contentOffset();
  // Returns the smallest shift that shows the span. With 100 to 500 visible, a span from 450 to
  // 550 needs 50. A span at least as long as the visible part is aligned at its start, since it
  // cannot fit with room to spare.
  const auto axis = [](double start, double length, double visibleStart, double visibleLength) {
    if (length >= visibleLength || start < visibleStart) return start - visibleStart;
    if (start + length > visibleStart + visibleLength)
      return start + length - (visibleStart + visibleLength);
    return 0.0;
  };
  offset.rx() += axis(rect.x(), rect.width(), visible.x(), visible.width());
  offset.ry() += axis(rect.y(), rect.height(), visible.y(), visible.height());
  setContentOffset(clampedToRestingRange(offset), animated);
}

void ScrollView::moveContent(const QRectF& newBounds) {
  // The hook runs while the old bounds are still in place and receives the new ones; a move to the
  // same origin skips it.
  if (newBounds.topLeft() != contentOffset()) contentOffsetWillChange(newBounds);
  setBounds(newBounds);
}

void ScrollView::boundsDidChange() {
  View::boundsDidChange();
  // Catches any change of bounds, including one made without moveContent(), and ignores a mere
  // resize. lastOffset_ is updated before the callbacks so that an observer which moves the
  // content again is compared with the newest offset.
  if (contentOffset() != lastOffset_) {
    lastOffset_ = contentOffset();
    offsetChanged();
  }
}

// The view's own hook and the observers run before the delegate, so the delegate sees the
// indicators and any observer's changes already in place.
void ScrollView::offsetChanged() {
  setNeedsLayout();
  contentOffsetDidChange();
  for (const auto& weak : std::vector(observers_)) {
    if (const auto observer = weak.lock()) observer->scrollViewContentOffsetDidChange(*this);
  }
  updateIndicators();
  if (const auto listener = delegate_.lock()) listener->scrollViewDidScroll(*this);
}

// --- Behaviour

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  if (pan_) pan_->setEnabled(enabled);
}

void ScrollView::setDecelerationRate(double rate) {
  // Both ends are excluded: at 1 the speed would never fall and decelerationTarget() would divide
  // by zero. Other values leave the old rate.
  if (rate > 0 && rate < 1) decelerationRate_ = rate;
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows) {
  showsVertical_ = shows;
  updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows) {
  showsHorizontal_ = shows;
  updateIndicators();
}

bool ScrollView::canScrollHorizontally() const {
  // Content that fits exactly does not scroll unless bouncing is forced on this axis.
  return alwaysBounceHorizontal_ ||
         contentSize_.width() + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical_ ||
         contentSize_.height() + contentInset_.top + contentInset_.bottom > bounds().height();
}

void ScrollView::addScrollObserver(std::weak_ptr<ScrollViewObserver> observer) {
  observers_.push_back(std::move(observer));
}

void ScrollView::removeScrollObserver(const ScrollViewObserver* observer) {
  // Expired observers are cleared out along with the one being removed.
  std::erase_if(observers_, [observer](const auto& weak) {
    const auto locked = weak.lock();
    return !locked || locked.get() == observer;
  });
}

void ScrollView::notifyDraggingChanged() {
  for (const auto& weak : std::vector(observers_)) {
    if (const auto observer = weak.lock()) observer->scrollViewDraggingDidChange(*this);
  }
}

// --- Dragging

void ScrollView::touchDown() {
  tracking_ = true;
  // A finger on moving content stops it where it is, without an end-of-motion callback.
  stopMotion();
}

void ScrollView::trackingEnded() {
  tracking_ = false;
}

bool ScrollView::panMayBeginWith(const QPointF& windowTranslation) const {
  const bool canX = canScrollHorizontally();
  const bool canY = canScrollVertically();
  // The larger component decides which axis is asked; a tie such as (10, 10) counts as vertical.
  if (std::abs(windowTranslation.x()) > std::abs(windowTranslation.y())) return canX;
  return canY;
}

void ScrollView::panned(PanGestureRecognizer& recognizer) {
  using State = GestureRecognizer::State;
  switch (recognizer.state()) {
    case State::Began:
      beginDragging();
      // The view's own coordinates move with the offset, but a difference of two points does
      // not: the translation in them is exact through any transform of the view.
      dragTo(recognizer.translationInView(this));
      break;
    case State::Changed:
      dragTo(recognizer.translationInView(this));
      break;
    case State::Ended:
      endDragging(recognizer.velocityInView(this));
      break;
    case State::Cancelled:
      endDragging({});
      break;
    default:
      break;
  }
}

void ScrollView::beginDragging() {
  stopMotion();
  // Taken after the motion has stopped; dragTo() measures the whole drag from this point.
  offsetAtPanStart_ = contentOffset();
  const QPointF start = pan_ ? pan_->translationInView(this) : QPointF();
  dragX_ = canScrollHorizontally();
  dragY_ = canScrollVertically();
  if (directionalLock_) {
    // The lock needs a clear direction, more than twice the other component: (30, 10) leaves
    // horizontal only, while (15, 10) keeps both axes.
    if (std::abs(start.x()) > 2 * std::abs(start.y())) dragY_ = false;
    if (std::abs(start.y()) > 2 * std::abs(start.x())) dragX_ = false;
  }
  // Set before the callbacks, so isDragging() is already true for the delegate and the observers.
  dragging_ = true;
  if (const auto listener = delegate_.lock()) listener->scrollViewWillBeginDragging(*this);
  notifyDraggingChanged();
  updateIndicators();
}

void ScrollView::dragTo(const QPointF& translation) {
  if (!dragging_) return;
  // Works from the start offset and the total translation instead of adding steps. The rubber band
  // is therefore applied once to the full distance and not again on each event, and a finger
  // returning to its start brings the content back too.
  QPointF target = offsetAtPanStart_;
  if (dragX_) target.rx() -= translation.x();
  if (dragY_) target.ry() -= translation.y();
  const QPointF placed = bounces_ ? rubberBanded(target) : clampedToRestingRange(target);
  // Axes the drag does not move keep their offset, even outside the resting range.
  QRectF area = bounds();
  area.moveTopLeft(QPointF(dragX_ ? placed.x() : contentOffset().x(),
                           dragY_ ? placed.y() : contentOffset().y()));
  moveContent(area);
}

QPointF ScrollView::decelerationTarget(const QPointF& velocity) const {
  // Per millisecond the speed falls by the rate: the content travels v/1000 · r/(1 − r).
  const double reach = decelerationRate_ / (1 - decelerationRate_) / 1000;
  return clampedToRestingRange(contentOffset() + velocity * reach);
}

// Chooses a page boundary, at most one page from where the drag began. With 320-point pages, a
// drag from 320 to 400 ends at 640 when the speed is 500 (floor 1.25, plus 1), but returns to 320
// when slow (1.25 rounds to 1). An axis that was not dragged keeps its resting target.
QPointF ScrollView::pagedTarget(const QPointF& restingTarget, const QPointF& velocity) const {
  const QSizeF page = bounds().size();
  const QPointF low = minimumContentOffset();
  const QPointF high = maximumContentOffset();
  const auto axis = [](double offset, double startOffset, double speed, double pageLength,
                       double lowLimit, double highLimit, double fallback) {
    if (pageLength <= 0) return fallback;
    const double startPage = std::round(startOffset / pageLength);
    double pageIndex = std::round(offset / pageLength);
    if (speed > kPageFlickThreshold) pageIndex = std::floor(offset / pageLength) + 1;
    if (speed < -kPageFlickThreshold) pageIndex = std::ceil(offset / pageLength) - 1;
    pageIndex = std::clamp(pageIndex, startPage - 1, startPage + 1);
    // The tiny subtraction keeps a rounding error from adding a page when the limit is an exact
    // multiple of the length.
    const double lastPage = std::max(0.0, std::ceil(highLimit / pageLength - 1e-9));
    pageIndex = std::clamp(pageIndex, std::floor(lowLimit / pageLength), lastPage);
    // A partial last page stops at the end of the content: with a limit of 700 and 320-point
    // pages, page 3 would be 960 and becomes 700.
    return std::clamp(pageIndex * pageLength, std::min(lowLimit, 0.0), std::max(highLimit, 0.0));
  };
  const QPointF now = contentOffset();
  return QPointF(dragX_ ? axis(now.x(), offsetAtPanStart_.x(), velocity.x(), page.width(), low.x(),
                               high.x(), restingTarget.x())
                        : restingTarget.x(),
                 dragY_ ? axis(now.y(), offsetAtPanStart_.y(), velocity.y(), page.height(), low.y(),
                               high.y(), restingTarget.y())
                        : restingTarget.y());
}

void ScrollView::endDragging(const QPointF& fingerVelocity) {
  if (!dragging_) return;
  // Observers first: a refresh header that begins refreshing changes the insets the content
  // comes to rest within.
  dragging_ = false;
  notifyDraggingChanged();
  // The content moves against the finger's direction in offset terms, hence the minus signs; an
  // axis that was not dragged gets no speed.
  QPointF velocity(dragX_ ? -fingerVelocity.x() : 0, dragY_ ? -fingerVelocity.y() : 0);
  const QPointF now = contentOffset();
  const bool outside = clampedToRestingRange(now) != now;
  const bool flick = std::hypot(velocity.x(), velocity.y()) > kFlickThreshold;
  // A slow lift counts as standing still, so paging picks the nearest page and the delegate is
  // told zero.
  if (!flick) velocity = QPointF();

  QPointF target = flick ? decelerationTarget(velocity) : clampedToRestingRange(now);
  if (pagingEnabled_) target = pagedTarget(target, velocity);
  const QPointF proposed = target;
  if (const auto listener = delegate_.lock()) {
    // The delegate receives points per millisecond and may replace the target. A replacement is
    // clamped to the resting range, an untouched proposal is left as it is.
    listener->scrollViewWillEndDragging(*this, velocity / 1000, target);
    if (target != proposed) target = clampedToRestingRange(target);
  }

  // Compared after clamping, so a request that clamps back to the proposal is not treated as
  // custom.
  const bool custom = target != proposed;
  const bool willDecelerate = target != now && (pagingEnabled_ || custom || flick || outside);
  if (const auto listener = delegate_.lock())
    listener->scrollViewDidEndDragging(*this, willDecelerate);
  if (!willDecelerate) {
    flashIndicatorsOut();
    return;
  }
  if (const auto listener = delegate_.lock()) listener->scrollViewWillBeginDecelerating(*this);
  if (dragging_ || motion_ != Motion::None) return;  // the delegate took over
  // A page or a custom target must be hit exactly, so it gets a timed animation. A free flick runs
  // on its speed instead, with the spring in step() handling the edges, and a slow lift outside
  // the range is animated back.
  if (pagingEnabled_ || custom) {
    startAnimation(target, pagingEnabled_ ? kPageSettleDuration : kBounceBackDuration,
                   Motion::Decelerating);
  } else if (flick) {
    startDeceleration(velocity);
  } else {
    startAnimation(target, kBounceBackDuration, Motion::Decelerating);
  }
}

// --- Motion after the finger lifts, and animated scrolling

void ScrollView::ensureDisplayLink() {
  if (link_) return;
  // Held weakly so that a running link does not keep the view alive.
  const std::weak_ptr<ScrollView> self = std::static_pointer_cast<ScrollView>(shared_from_this());
  link_ = rt::DisplayLink::create([self](rt::DisplayLink& link) {
    if (const auto view = self.lock()) view->step(link.timestamp());
  });
  link_->addToRunLoop();
}

void ScrollView::startAnimation(const QPointF& to, double duration, Motion kind) {
  motion_ = kind;
  animationFrom_ = contentOffset();
  animationTo_ = to;
  animationStart_ = rt::mediaTime();
  animationDuration_ = duration;
  velocity_ = QPointF();
  // Selects the timed branch of step() for every timed animation, with or without paging.
  pagingSettle_ = true;
  ensureDisplayLink();
}

void ScrollView::startDeceleration(const QPointF& velocity) {
  motion_ = Motion::Decelerating;
  velocity_ = velocity;
  // The first frame measures its time step from here.
  lastFrame_ = rt::mediaTime();
  pagingSettle_ = false;
  ensureDisplayLink();
}

void ScrollView::stopMotion() {
  motion_ = Motion::None;
  // link_ is emptied before the link is invalidated, and the next motion creates a new one.
  if (link_) std::exchange(link_, nullptr)->invalidate();
}

void ScrollView::step(double now) {
  if (motion_ == Motion::None) return;
  // Callbacks made while moving the content may release the last outside reference to this view.
  const std::shared_ptr<View> keep = shared_from_this();
  QRectF area = bounds();
  if (pagingSettle_) {
    // A zero duration counts as complete, which avoids the division and jumps to the target.
    const double u = animationDuration_ > 0 ? (now - animationStart_) / animationDuration_ : 1;
    if (u >= 1) {
      // The last frame uses the stored target itself, so no interpolation error remains.
      area.moveTopLeft(animationTo_);
      moveContent(area);
      finishMotion();
      return;
    }
    area.moveTopLeft(animationFrom_ +
                     (animationTo_ - animationFrom_) * TimingFunction::easeOut().valueAt(u));
    moveContent(area);
    return;
  }

  // A stalled frame counts as at most 0.1 s, so a two-second pause does not make the content leap.
  const double dt = std::clamp(now - lastFrame_, 0.0, 0.1);
  lastFrame_ = now;
  const QPointF low = minimumContentOffset();
  const QPointF high = maximumContentOffset();
  QPointF offset = contentOffset();
  bool moving = false;
  // Advances one axis by one frame; the axes are independent, so one can spring back while the
  // other still glides.
  const auto axis = [&](double& position, double& speed, double lowLimit, double highLimit) {
    const double excess = position < lowLimit ? position - lowLimit
                                              : (position > highLimit ? position - highLimit : 0);
    if (excess == 0) {
      // The power makes the slowdown depend on elapsed time, not on the frame rate: at 0.998, 16
      // ms turn 1000 points per second into about 968.
      speed *= std::pow(decelerationRate_, dt * 1000);
      const double next = position + speed * dt;
      // Without bouncing the content stops dead at the edge. With it, the position may pass the
      // edge and the spring takes over on the next frame.
      if ((next < lowLimit || next > highLimit) && !bounces_) {
        position = std::clamp(next, lowLimit, highLimit);
        speed = 0;
        return;
      }
      position = next;
      if (std::abs(speed) < kStopSpeed) {
        speed = 0;
        return;
      }
      moving = true;
      return;
    }
    // Past an edge: a damped spring pulls the content back to it.
    speed += (-kBounceStiffness * excess - kBounceDamping * speed) * dt;
    // Uses the speed just updated: at 10 points past the lower edge, at rest, a 16 ms frame gives
    // 2200 * 0.016 = 35.2 and moves the content 0.56 back.
    const double next = position + speed * dt;
    // Reaching the edge ends the bounce, and the position is set to the edge exactly, so the
    // spring cannot carry the content on into the range.
    const bool crossedBack = (excess < 0 && next >= lowLimit) || (excess > 0 && next <= highLimit);
    if (crossedBack || (std::abs(speed) < kStopSpeed && std::abs(excess) < 0.5)) {
      position = excess < 0 ? lowLimit : highLimit;
      speed = 0;
      return;
    }
    position = next;
    moving = true;
  };
  double vx = velocity_.x();
  double vy = velocity_.y();
  double x = offset.x();
  double y = offset.y();
  axis(x, vx, low.x(), high.x());
  axis(y, vy, low.y(), high.y());
  velocity_ = QPointF(vx, vy);
  area.moveTopLeft(QPointF(x, y));
  moveContent(area);
  // Ends only when neither axis is moving any more.
  if (!moving) finishMotion();
}

void ScrollView::finishMotion() {
  // Kind and flag are read before they are reset, and the motion is cleared before the delegate is
  // called, so a new motion started in the callback is not cancelled.
  const Motion finished = motion_;
  const bool toTop = scrollingToTop_;
  scrollingToTop_ = false;
  stopMotion();
  flashIndicatorsOut();
  const auto listener = delegate_.lock();
  if (!listener) return;
  if (finished == Motion::Decelerating) {
    listener->scrollViewDidEndDecelerating(*this);
  } else if (toTop) {
    listener->scrollViewDidScrollToTop(*this);
  } else if (finished == Motion::Animating) {
    listener->scrollViewDidEndScrollingAnimation(*this);
  }
}

bool ScrollView::scrollToTopForStatusBarTap() {
  const auto window = Application::shared().keyWindow();
  if (!window) return false;
  std::vector<ScrollView*> candidates;
  collectScrollViews(*window, candidates);
  // Acts only when exactly one candidate is visible in the key window; with two or more it would
  // be unclear which to scroll.
  if (candidates.size() != 1) return false;
  ScrollView& view = *candidates.front();
  const std::shared_ptr<View> keep = view.shared_from_this();
  if (const auto listener = view.delegate_.lock()) {
    if (!listener->scrollViewShouldScrollToTop(view)) return false;
  }
  const QPointF top(view.contentOffset().x(), view.minimumContentOffset().y());
  // At the top already, so the delegate is told at once because no animation will finish later.
  if (top == view.contentOffset()) {
    if (const auto listener = view.delegate_.lock()) listener->scrollViewDidScrollToTop(view);
    return true;
  }
  view.stopMotion();
  view.startAnimation(top, kScrollAnimationDuration, Motion::Animating);
  // Makes finishMotion() report arrival at the top instead of an ordinary end of animation.
  view.scrollingToTop_ = true;
  return true;
}

// --- Wheel

bool ScrollView::scrollWheel(const QPointF& delta, const QPointF&) {
  if (!scrollEnabled_) return false;
  stopMotion();
  const QPointF before = contentOffset();
  const QPointF low = minimumContentOffset();
  const QPointF high = maximumContentOffset();
  // Content parked outside the resting range (a refreshing header) is not pulled back by it.
  const QPointF target(std::clamp(before.x() + delta.x(), std::min(low.x(), before.x()),
                                  std::max(high.x(), before.x())),
                       std::clamp(before.y() + delta.y(), std::min(low.y(), before.y()),
                                  std::max(high.y(), before.y())));
  QRectF area = bounds();
  area.moveTopLeft(target);
  moveContent(area);
  // False means the content did not move, as at an edge.
  return contentOffset() != before;
}

// --- Indicators

void ScrollView::layoutSubviews() {
  View::layoutSubviews();
  updateIndicators();
}

void ScrollView::updateIndicators() {
  // A scroll animated by code does not count as active, so it does not bring the indicators up.
  const bool active = dragging_ || motion_ == Motion::Decelerating;
  const QRectF area = bounds();
  const auto place = [&](std::shared_ptr<View>& indicator, bool shows, bool vertical) {
    const bool scrollable =
        vertical ? contentSize_.height() > area.height() : contentSize_.width() > area.width();
    // An indicator is created only on the first activity that needs it, and is later hidden rather
    // than removed.
    if (!shows || !scrollable || (!indicator && !active)) {
      if (indicator) indicator->setHidden(true);
      return;
    }
    if (!indicator) {
      indicator = View::create<View>();
      indicator->setBackgroundColor(QColor(0, 0, 0, 89));
      indicator->layer().setCornerRadius(kIndicatorThickness / 2);
      indicator->setUserInteractionEnabled(false);
      indicator->setAlpha(0);
      addSubview(indicator);
    }
    if (active) {
      indicator->setHidden(false);
      performWithoutAnimation([&] { indicator->setAlpha(1); });
    }
    const QRectF track =
        insetRect(area, indicatorInsets_)
            .adjusted(kIndicatorMargin, kIndicatorMargin, -kIndicatorMargin, -kIndicatorMargin);
    const double content = vertical ? contentSize_.height() : contentSize_.width();
    const double visible = vertical ? area.height() : area.width();
    const double trackLength = vertical ? track.height() : track.width();
    const double offset = vertical ? area.y() : area.x();
    // The length shows the visible share: a track of 594 with 600 of 1200 points visible gives
    // 297. At offset 300, half the range, the position is 148.5.
    double length = std::max(kIndicatorMinimumLength, trackLength * visible / content);
    const double range = content - visible;
    double position = range > 0 ? (offset / range) * (trackLength - length) : 0;
    // Past an edge the bar shrinks against the end of its track: at offset -60 the position would
    // be -29.7, so the length falls from 297 to 267.3 and the position becomes 0.
    if (position < 0) {
      length = std::max(kIndicatorMinimumLength, length + position);
      position = 0;
    } else if (position > trackLength - length) {
      const double over = position - (trackLength - length);
      length = std::max(kIndicatorMinimumLength, length - over);
      position = trackLength - length;
    }
    // The track lies in bounds coordinates, which shift with the offset, so the frame is reset on
    // each scroll to keep the bar in place on screen. Animating that would make it lag.
    performWithoutAnimation([&] {
      if (vertical) {
        // Adding the margin back cancels the track's inset across the bar, which then sits against
        // the edge; the margin remains at the two ends.
        indicator->setFrame(QRectF(track.right() - kIndicatorThickness + kIndicatorMargin,
                                   track.y() + position, kIndicatorThickness, length));
      } else {
        indicator->setFrame(QRectF(track.x() + position,
                                   track.bottom() - kIndicatorThickness + kIndicatorMargin, length,
                                   kIndicatorThickness));
      }
    });
    // Subviews added since the last scroll would otherwise cover the bar.
    if (active) bringSubviewToFront(indicator.get());
  };
  place(verticalIndicator_, showsVertical_, true);
  place(horizontalIndicator_, showsHorizontal_, false);
}

void ScrollView::flashIndicatorsOut() {
  for (const auto& indicator : {verticalIndicator_, horizontalIndicator_}) {
    if (!indicator || indicator->isHidden()) continue;
    // The closure holds its own pointer to the indicator. Only the alpha drops, and the next
    // activity sets it back to 1 in updateIndicators().
    animate(0.25, 0.4, AnimationOptions::None, [indicator] { indicator->setAlpha(0); });
  }
}

}  // namespace ui
