/*
 * Turns tap, double tap, pinch and pan callbacks into highlights and changes of the view port's
 * touch matrix. Pinch and pan work as small state machines: Began picks a mode and keeps it in
 * members, Changed applies one increment, and Ended or Cancelled cleans up. A drag that ends
 * normally can hand its velocity to a display link, which goes on calling the same translation
 * step until the speed dies away. The recogniser delegate methods run ahead of this: they decide
 * which gestures may start and remember the enclosing scroll view that the pan handler later
 * switches off and on.
 */
#include <cmath>
#include <utility>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"
#include "chartengine/views/ChartViewDelegate.h"
#include "chartengine/views/NSUIGestureRecognizer.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace chartengine {
namespace {

using State = ui::GestureRecognizer::State;

constexpr double kDoubleTapZoom = 1.4;
// Both velocity components must fall below this before the glide ends. With a friction of 0.9, a
// drag released at 1000 needs 132 ticks to get there, unless the chart reaches its limit first.
constexpr double kDecelerationStopSpeed = 0.001;

bool isPan(const ui::GestureRecognizer& recognizer) {
  return dynamic_cast<const ui::PanGestureRecognizer*>(&recognizer) != nullptr;
}

bool isPinch(const ui::GestureRecognizer& recognizer) {
  return dynamic_cast<const ui::PinchGestureRecognizer*>(&recognizer) != nullptr;
}

// True when exactly one of the two is none, or both are set and differ.
bool differ(const std::shared_ptr<Highlight>& a, const std::shared_ptr<Highlight>& b) {
  if (!a || !b) return !a != !b;
  return !a->isEqual(b.get());
}

}  // namespace

// Relies on the data set that panGestureRecognized stores when a drag starts; with none stored,
// the answer is false.
bool BarLineChartViewBase::closestDataSetAxisInverted() const {
  return closestDataSetToTouch_ && getAxis(closestDataSetToTouch_->axisDependency())->isInverted();
}

// Moves a point of the view into the content area, with y measured upwards from the content's
// bottom edge, or downwards from its top edge when the touched set's axis is inverted. For a view
// height of 400, a bottom offset of 30 and a touch at y = 100, the result is 400 - 100 - 30 = 270;
// inverted, with a top offset of 10, it is 90.
QPointF BarLineChartViewBase::fingerInContent(QPointF location, double viewHeight) const {
  const auto handler = viewPortHandler();
  const double x = location.x() - handler->offsetLeft();
  if (isAnyAxisInverted() && closestDataSetAxisInverted())
    return QPointF(x, location.y() - handler->offsetTop());
  return QPointF(x, viewHeight - location.y() - handler->offsetBottom());
}

// --- Tap and double tap

void BarLineChartViewBase::tapGestureRecognized(ui::TapGestureRecognizer& recognizer) {
  if (!data() || recognizer.state() != State::Ended || !isHighLightPerTapEnabled()) return;
  const auto highlight = getHighlightByTouchPoint(recognizer.locationInView(this));
  const auto last = lastHighlighted();
  // A tap that hits nothing, or hits the value already highlighted, clears the highlight, so
  // tapping the same value twice toggles it. The null test has to come first because the
  // comparison dereferences the highlight.
  if (!highlight || (last && highlight->isEqual(last.get()))) {
    highlightValueWithHighlight(nullptr, true);
    setLastHighlighted(nullptr);
  } else {
    highlightValueWithHighlight(highlight, true);
    setLastHighlighted(highlight);
  }
}

void BarLineChartViewBase::doubleTapGestureRecognized(ui::TapGestureRecognizer& recognizer) {
  const auto current = data();
  if (!current || recognizer.state() != State::Ended || !isDoubleTapToZoomEnabled() ||
      current->entryCount() <= 0)
    return;
  const QPointF finger = fingerInContent(recognizer.locationInView(this), bounds().height());
  // A disabled axis gets the factor 1, which leaves it unscaled. This overload takes a point in
  // the content area and zooms at once; the one with an axis argument takes data values.
  zoomWithScaleX(isScaleXEnabled() ? kDoubleTapZoom : 1.0, isScaleYEnabled() ? kDoubleTapZoom : 1.0,
                 finger.x(), finger.y());
}

// --- Pinch

void BarLineChartViewBase::pinchGestureRecognized(ui::PinchGestureRecognizer& recognizer) {
  const State state = recognizer.state();
  if (state == State::Began) {
    // A glide left over from an earlier drag is stopped even when this pinch turns out to have
    // nothing to scale, so that the two don't both write the touch matrix.
    stopDeceleration();
    if (!data() || (!isPinchZoomEnabled() && !isScaleXEnabled() && !isScaleYEnabled())) return;
    isScaling_ = true;
    if (isPinchZoomEnabled()) {
      gestureScaleAxis_ = GestureScaleAxis::Both;
      return;
    }
    const QPointF centroid = recognizer.locationInView(this);
    const QPointF second = nsuiLocationOfTouch(recognizer, 1, this);
    const double dx = std::abs(centroid.x() - second.x());
    const double dy = std::abs(centroid.y() - second.y());
    // With one axis enabled there is nothing to choose. With both, the direction in which the
    // fingers are further apart wins: a centroid at (100, 200) and a second touch at (160, 220)
    // give dx = 60 and dy = 20, so X is scaled. Equal distances choose Y. The choice holds for the
    // whole pinch.
    if (isScaleXEnabled() != isScaleYEnabled()) {
      gestureScaleAxis_ = isScaleXEnabled() ? GestureScaleAxis::X : GestureScaleAxis::Y;
    } else {
      gestureScaleAxis_ = dy < dx ? GestureScaleAxis::X : GestureScaleAxis::Y;
    }
    return;
  }

  if (state == State::Changed) {
    const double scale = nsuiScale(recognizer);
    // The limit to ask about depends on the direction. A chart at its largest zoom must still
    // accept zooming out, and the other way round.
    const bool zoomingOut = scale < 1;
    const auto handler = viewPortHandler();
    const bool canX = zoomingOut ? handler->canZoomOutMoreX() : handler->canZoomInMoreX();
    const bool canY = zoomingOut ? handler->canZoomOutMoreY() : handler->canZoomInMoreY();
    if (!isScaling_) return;
    // Each axis needs room in the view port, its own enable flag and a gesture that isn't locked
    // to the other axis. The flags count in the Both mode too, so pinch zoom with X disabled
    // scales only Y.
    const bool applyX = canX && isScaleXEnabled() && gestureScaleAxis_ != GestureScaleAxis::Y;
    const bool applyY = canY && isScaleYEnabled() && gestureScaleAxis_ != GestureScaleAxis::X;
    if (applyX || applyY) {
      const QPointF finger =
          fingerInContent(recognizer.locationInView(this), handler->chartHeight());
      const double px = finger.x();
      // fingerInContent counts y upwards, while the touch matrix has content above the bottom edge
      // at negative y, hence the sign change.
      const double py = -finger.y();
      const double scaleX = applyX ? scale : 1.0;
      const double scaleY = applyY ? scale : 1.0;
      // Moves the finger to the origin, scales, and moves it back, all after the current matrix,
      // so the content under the finger stays put. With px = 100 and a scale of 1.5, content x =
      // 100 stays at 100 and x = 140 goes to 160.
      const ui::AffineTransform matrix = handler->touchMatrix()
                                             .concat(ui::AffineTransform::makeTranslation(-px, -py))
                                             .concat(ui::AffineTransform::makeScale(scaleX, scaleY))
                                             .concat(ui::AffineTransform::makeTranslation(px, py));
      handler->refreshWithNewMatrix(matrix, this, true);
      if (const auto listener = delegate().lock()) listener->chartScaled(*this, scaleX, scaleY);
    }
    // The recogniser's scale accumulates, but each step is multiplied onto the stored matrix, so
    // it must restart from 1. Otherwise readings of 1.1 and then 1.2 would zoom by 1.32 instead of
    // 1.2. The reset also happens when neither axis could be scaled.
    setNsuiScale(recognizer, 1.0);
    return;
  }

  if ((state == State::Ended || state == State::Cancelled) && isScaling_) {
    // Offsets are worked out once, when the pinch is over, and not at every step.
    isScaling_ = false;
    calculateOffsets();
    setNeedsDisplay();
  }
}

// --- Pan and drag deceleration

void BarLineChartViewBase::panGestureRecognized(ui::PanGestureRecognizer& recognizer) {
  const State state = recognizer.state();
  if (state == State::Began) {
    if (nsuiNumberOfTouches(recognizer) <= 0) return;
    // Touching the chart catches a running glide, even if this pan then only moves the highlight
    // or does nothing.
    stopDeceleration();
    if (!data()) return;
    // A fully zoomed out chart without a drag offset has nowhere to go, so it counts as not
    // draggable.
    if (!isDragEnabled() || (hasNoDragOffset() && isFullyZoomedOut())) {
      // Highlight per drag: the pan moves the highlight instead.
      if (isHighlightPerDragEnabled()) isDragging_ = false;
      return;
    }
    isDragging_ = true;
    // Must be stored before the first translation, because applyPanTranslation reads this set's
    // axis to decide on flipping the direction.
    closestDataSetToTouch_ = getDataSetByTouchPoint(nsuiLocationOfTouch(recognizer, 0, this));

    const QPointF translation = recognizer.translationInView(this);
    // Only movement along the chart's main direction, y for horizontal bars and x otherwise,
    // decides whether the chart or the scroll view gets the gesture. Without such movement the
    // trial step is skipped and the chart keeps the gesture.
    const double mainComponent = isHorizontalBarChart() ? translation.y() : translation.x();
    bool chartTakesGesture = true;
    if (mainComponent != 0 && !applyPanTranslation(translation)) {
      // The chart is at its limit: an enclosing scroll view scrolls instead.
      if (outerScrollView_.lock()) {
        outerScrollView_.reset();
        isDragging_ = false;
      }
      // Without an outer scroll view isDragging_ stays true, so a drag that starts against the
      // limit can still move the chart when the finger turns back.
      chartTakesGesture = false;
    }
    if (chartTakesGesture) {
      // Both pans are recognised together, so the scroll view would move along with the chart
      // unless it is disabled. The end of the pan enables it again.
      if (const auto outer = outerScrollView_.lock()) outer->setScrollEnabled(false);
    }
    lastPanPoint_ = recognizer.translationInView(this);
    return;
  }

  if (state == State::Changed) {
    if (isDragging_) {
      const QPointF translation = recognizer.translationInView(this);
      // The translation counts from the start of the gesture, so only the difference from the last
      // point is applied: readings of 12 and then 20 move the chart by 8.
      applyPanTranslation(translation - lastPanPoint_);
      lastPanPoint_ = translation;
    } else if (isHighlightPerDragEnabled()) {
      const auto highlight = getHighlightByTouchPoint(recognizer.locationInView(this));
      // Skips repeated events over the same value, so the highlight is set only when it changes,
      // including a change to or from nothing.
      if (differ(highlight, lastHighlighted())) {
        setLastHighlighted(highlight);
        highlightValueWithHighlight(highlight, true);
      }
    }
    return;
  }

  if (state == State::Ended || state == State::Cancelled) {
    if (isDragging_) {
      // A cancelled pan stops dead; only a finger that was really lifted starts the glide.
      if (state == State::Ended && isDragDecelerationEnabled()) {
        stopDeceleration();
        decelerationLastTime_ = rt::mediaTime();
        decelerationVelocity_ = recognizer.velocityInView(this);
        // The display link's callback holds the chart weakly, so a running glide doesn't keep it
        // alive; once the chart is gone, ticks do nothing.
        const std::weak_ptr<BarLineChartViewBase> weakChart = sharedBarLineChart();
        decelerationDisplayLink_ = rt::DisplayLink::create([weakChart](rt::DisplayLink&) {
          if (const auto chart = weakChart.lock()) chart->decelerationLoop();
        });
        decelerationDisplayLink_->addToRunLoop();
      }
      isDragging_ = false;
    }
    // Runs whether or not the chart was dragging, and forgets the scroll view so that the next
    // gesture starts without one.
    if (const auto outer = outerScrollView_.lock()) {
      outer->setScrollEnabled(true);
      outerScrollView_.reset();
    }
  }
}

// Applies one step of movement and tells whether the chart moved. The pan start uses a false
// result to give way to the scroll view, and the glide uses it to stop.
bool BarLineChartViewBase::applyPanTranslation(QPointF translation) {
  double dx = translation.x();
  double dy = translation.y();
  // Only the value direction is flipped for an inverted axis: x for horizontal bars, y for the
  // others.
  if (isAnyAxisInverted() && closestDataSetAxisInverted()) {
    if (isHorizontalBarChart()) {
      dx = -dx;
    } else {
      dy = -dy;
    }
  }
  const auto handler = viewPortHandler();
  const ui::AffineTransform before = handler->touchMatrix();
  const ui::AffineTransform moved = before.concat(ui::AffineTransform::makeTranslation(dx, dy));
  const ui::AffineTransform stored = handler->refreshWithNewMatrix(moved, this, true);
  if (const auto listener = delegate().lock()) listener->chartTranslated(*this, dx, dy);
  // Compares what the handler actually stored with the matrix before the step, not with the one
  // requested, so a step that the handler limits completely counts as no movement.
  return stored.tx != before.tx || stored.ty != before.ty;
}

void BarLineChartViewBase::stopDeceleration() {
  if (!decelerationDisplayLink_) return;
  // The member is emptied before the link is invalidated, so a second call finds nothing to stop.
  std::exchange(decelerationDisplayLink_, nullptr)->invalidate();
}

// One tick of the glide. Friction is applied per tick, the distance by elapsed time: at a velocity
// of 1000, a friction of 0.9 and 0.016 seconds, the velocity becomes 900 and the chart moves 14.4.
void BarLineChartViewBase::decelerationLoop() {
  const double now = rt::mediaTime();
  const double friction = dragDecelerationFrictionCoef();
  decelerationVelocity_ =
      QPointF(decelerationVelocity_.x() * friction, decelerationVelocity_.y() * friction);
  const double elapsed = now - decelerationLastTime_;
  const QPointF distance(decelerationVelocity_.x() * elapsed, decelerationVelocity_.y() * elapsed);
  // At the limit the velocity drops to zero, which makes the test below end the glide in this same
  // tick.
  if (!applyPanTranslation(distance)) decelerationVelocity_ = QPointF(0, 0);
  decelerationLastTime_ = now;
  if (std::abs(decelerationVelocity_.x()) < kDecelerationStopSpeed &&
      std::abs(decelerationVelocity_.y()) < kDecelerationStopSpeed) {
    stopDeceleration();
    calculateOffsets();
    setNeedsDisplay();
  }
}

// --- Recogniser delegate

bool BarLineChartViewBase::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  if (!ui::View::gestureRecognizerShouldBegin(recognizer)) return false;
  if (&recognizer == panGestureRecognizer().get()) {
    if (!data() || !isDragEnabled()) return false;
    // Matches the choice made at the start of panGestureRecognized: with no room to drag, the pan
    // is only useful for moving the highlight.
    if (hasNoDragOffset() && isFullyZoomedOut()) return isHighlightPerDragEnabled();
    return true;
  }
  if (&recognizer == pinchGestureRecognizer().get())
    return data() && (isPinchZoomEnabled() || isScaleXEnabled() || isScaleYEnabled());
  return true;
}

bool BarLineChartViewBase::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer& recognizer, ui::GestureRecognizer& other) {
  if ((isPinch(recognizer) && isPan(other)) || (isPan(recognizer) && isPinch(other))) return true;
  if (!isPan(recognizer) || !isPan(other)) return false;
  // Pinch and pan may always run together; two pans only if the first is the chart's own and the
  // second is the pan of the scroll view around it.
  if (&recognizer != panGestureRecognizer().get()) return false;

  const auto scrollView = enclosingScrollView();
  if (!scrollView || !scrollView->isScrollEnabled()) return false;
  std::shared_ptr<ui::GestureRecognizer> scrollPan;
  for (const auto& candidate : nsuiGestureRecognizers(*scrollView)) {
    if (candidate && isPan(*candidate)) {
      scrollPan = candidate;
      break;
    }
  }
  if (!scrollPan || scrollPan.get() != &other) return false;
  // A side effect the pan handler depends on: this is where it gets the scroll view to disable or
  // give way to.
  outerScrollView_ = scrollView;
  return true;
}

// Walks up to the nearest scroll view, then goes at most one step further, when that view's direct
// parent is a scroll view too. Returns null if no ancestor is one.
std::shared_ptr<ui::ScrollView> BarLineChartViewBase::enclosingScrollView() const {
  for (ui::View* ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
    auto* scrollView = dynamic_cast<ui::ScrollView*>(ancestor);
    if (!scrollView) continue;
    // A scroll view directly inside another one (a table's cell content): the outer one.
    if (auto* outer = dynamic_cast<ui::ScrollView*>(scrollView->superview())) scrollView = outer;
    return std::static_pointer_cast<ui::ScrollView>(scrollView->shared_from_this());
  }
  return nullptr;
}

}  // namespace chartengine
