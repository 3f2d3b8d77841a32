#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <vector>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace rt {
class DisplayLink;
}

namespace ui {

class ScrollView;

// What a scroll view tells its delegate. Every callback runs on the main thread, after the
// scroll view's own state has changed, so reading the scroll view inside one sees the new
// offset. Defaults do nothing (and allow scrolling to the top).
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset: drags, deceleration, animations and code.
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  // When the finger lifts. `velocity` is in points per millisecond (the platform's unit), in
  // the direction the offset moves; `targetContentOffset` is where the motion will come to rest
  // and may be changed (not below the top or past the bottom limit; paging keeps its pages).
  virtual void scrollViewWillEndDragging(ScrollView& /*scrollView*/, QPointF /*velocity*/,
                                         QPointF& /*targetContentOffset*/) {}
  // `willDecelerate`: the content goes on moving (flick, paging or bounce) and
  // scrollViewDidEndDecelerating follows when it rests.
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  // After setContentOffset(…, true) or scrollRectToVisible(…, true) has arrived.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView& /*scrollView*/) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView& /*scrollView*/) {}
};

// A second listener for views that ride on a scroll view (pull-to-refresh header, load-more
// footer): told of every offset, size and inset change and of the drag's begin and end,
// independently of the delegate. Held weakly.
class ScrollViewObserver {
 public:
  virtual ~ScrollViewObserver() = default;
  virtual void scrollViewContentOffsetDidChange(ScrollView& /*scrollView*/) {}
  virtual void scrollViewContentSizeDidChange(ScrollView& /*scrollView*/) {}
  virtual void scrollViewContentInsetDidChange(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDraggingDidChange(ScrollView& /*scrollView*/) {}
};

// A view whose content (its subviews, laid out in content coordinates) can be larger than its
// bounds. The bounds' origin is the content offset. It clips its content to its bounds.
//
// - The offset set by code is taken as given (no clamping), like the platform's: a refresh
//   header parks the content above its top with it. The resting range of the offset is
//   minimumContentOffset() … maximumContentOffset(): from −insets.top/left to
//   content size + insets.bottom/right − bounds size (never below the minimum).
// - Dragging moves the offset by the finger's translation. Past the resting range the content
//   follows at a falling rate when bounces() is on (rubber band) and stops at the edge when it
//   is off. The scroll view's pan only begins along an axis it can scroll (content larger than
//   the bounds less the insets, or alwaysBounce… set), so an inner scroll view that cannot
//   scroll sideways leaves a sideways drag to an outer one.
// - When the finger lifts, the content decelerates with the deceleration rate (per
//   millisecond), bounces back into the resting range, or, with paging on, settles on the
//   nearest page (a multiple of the bounds size) or the next one in the direction of a flick,
//   never more than one page from where the drag began. Motion runs on the display link of the
//   active clock, so tests drive it with a manual clock; a new touch stops it where it is.
// - Directional lock: a drag that starts mostly along one axis scrolls along that axis only.
// - Indicators: thin bars along the right and bottom edges while the user scrolls, fading out
//   shortly after the motion ends.
// - The delegate hears did-scroll on every offset change and the drag / deceleration /
//   animation life cycle (ScrollViewDelegate).
class ScrollView : public View {
 public:
  static constexpr double kDecelerationRateNormal = 0.998;
  static constexpr double kDecelerationRateFast = 0.99;
  static constexpr double kScrollAnimationDuration = 0.3;

  explicit ScrollView(const QRectF& frame = {});
  ~ScrollView() override;

  // --- Content geometry.
  QSizeF contentSize() const { return contentSize_; }
  void setContentSize(const QSizeF& size);
  QPointF contentOffset() const { return bounds().topLeft(); }
  // Stops a running motion (deceleration, bounce, animated scroll) and moves the content.
  void setContentOffset(const QPointF& offset);
  // Animated: moves over kScrollAnimationDuration with did-scroll on every frame, then
  // scrollViewDidEndScrollingAnimation. An offset equal to the current one does nothing.
  void setContentOffset(const QPointF& offset, bool animated);
  EdgeInsets contentInset() const { return contentInset_; }
  // Keeps the content where it is on screen (the offset is not changed).
  void setContentInset(const EdgeInsets& insets);
  EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const EdgeInsets& insets);
  QPointF minimumContentOffset() const;
  QPointF maximumContentOffset() const;
  // The smallest move that brings `rect` (content coordinates) into the area inside the
  // insets, staying within the resting range.
  void scrollRectToVisible(const QRectF& rect, bool animated);

  // --- Behaviour.
  // Switching scrolling off disables the pan recogniser, which ends a drag under way.
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
  bool isDirectionalLockEnabled() const { return directionalLock_; }
  void setDirectionalLockEnabled(bool locked) { directionalLock_ = locked; }
  double decelerationRate() const { return decelerationRate_; }
  // Kept within 0 … 1 (exclusive of 1); other values are ignored.
  void setDecelerationRate(double rate);
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool shows);
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool shows);
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

  // --- State.
  // A finger is on the content (from touch-down on the scroll view until it lifts).
  bool isTracking() const { return tracking_; }
  // The user is dragging the content (the pan has begun and not ended).
  bool isDragging() const { return dragging_; }
  // The content moves on after the finger lifted (deceleration, paging, bounce).
  bool isDecelerating() const { return motion_ == Motion::Decelerating; }

  // --- Status-bar tap: the one visible scroll view of the key window whose scrollsToTop is on
  // (and whose delegate agrees) scrolls to its top, animated, then tells its delegate. Answers
  // whether one did; with two or more candidates none scrolls, like the platform.
  static bool scrollToTopForStatusBarTap();

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void addScrollObserver(std::weak_ptr<ScrollViewObserver> observer);
  void removeScrollObserver(const ScrollViewObserver* observer);

  // The recogniser that scrolls; it is the first pan recogniser of the view.
  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }

  // Overridden from View:
  bool scrollWheel(const QPointF& delta, const QPointF& locationInView) override;
  void layoutSubviews() override;

 protected:
  void initialize() override;
  void boundsDidChange() override;
  // Runs before the scroll view moves its content (the bounds are still the old ones), and
  // after every content-offset change, before the delegate's did-scroll.
  virtual void contentOffsetWillChange(const QRectF& /*newBounds*/) {}
  virtual void contentOffsetDidChange() {}
  // Which axes the user can drag (content larger than the area inside the insets, or the
  // always-bounce flag); subclasses may add rules.
  virtual bool canScrollHorizontally() const;
  virtual bool canScrollVertically() const;

 private:
  class Pan;
  friend class Pan;
  enum class Motion { None, Decelerating, Animating };

  void panned(PanGestureRecognizer& recognizer);
  void beginDragging();
  void dragTo(const QPointF& translation);
  void endDragging(const QPointF& fingerVelocity);
  void touchDown();
  void trackingEnded();
  bool panMayBeginWith(const QPointF& windowTranslation) const;
  QPointF clampedToRestingRange(const QPointF& offset) const;
  QPointF rubberBanded(const QPointF& offset) const;
  QPointF pagedTarget(const QPointF& restingTarget, const QPointF& velocity) const;
  QPointF decelerationTarget(const QPointF& velocity) const;

  void startAnimation(const QPointF& to, double duration, Motion kind);
  void startDeceleration(const QPointF& velocity);
  void stopMotion();
  void step(double now);
  void finishMotion();
  void ensureDisplayLink();

  void moveContent(const QRectF& newBounds);
  void offsetChanged();
  void notifyDraggingChanged();
  void updateIndicators();
  void flashIndicatorsOut();

  QSizeF contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets indicatorInsets_;
  bool scrollEnabled_ = true;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool pagingEnabled_ = false;
  bool directionalLock_ = false;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool scrollsToTop_ = true;
  double decelerationRate_ = kDecelerationRateNormal;

  bool tracking_ = false;
  bool dragging_ = false;
  QPointF offsetAtPanStart_;
  // Axes the current drag may move along (directional lock).
  bool dragX_ = true;
  bool dragY_ = true;

  Motion motion_ = Motion::None;
  std::shared_ptr<rt::DisplayLink> link_;
  double lastFrame_ = 0;
  QPointF velocity_;  // points per second, during deceleration
  QPointF animationFrom_;
  QPointF animationTo_;
  double animationStart_ = 0;
  double animationDuration_ = 0;
  bool pagingSettle_ = false;
  bool scrollingToTop_ = false;
  QPointF lastOffset_;

  std::shared_ptr<PanGestureRecognizer> pan_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewObserver>> observers_;
  std::shared_ptr<View> verticalIndicator_;
  std::shared_ptr<View> horizontalIndicator_;
  int indicatorGeneration_ = 0;
};

}  // namespace ui
