/*
 * Lays out and turns a circular chart, leaving the radius and the legend and base offsets to the
 * chart kinds. A data change refreshes extremes and legend, then calculateOffsets turns the
 * legend's size into the margins of the content rectangle, on which the circle's geometry rests.
 * Spins run through an Animator whose blocks write the angle with setRotationAngle, and taps are
 * passed on as highlights.
 */
#include "chartengine/kinds/circular/PieRadarChartViewBase.h"

#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ChartRecognizers.h"
#include "platform/ui/gestures/rotation_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace chartengine {
namespace {

// Room beside a vertical legend centred on the left or right edge.
constexpr double kCenteredLegendSpace = 13;

}  // namespace

PieRadarChartViewBase::PieRadarChartViewBase(const QRectF& frame) : ChartViewBase(frame) {}

PieRadarChartViewBase::~PieRadarChartViewBase() {
  // Both motions end before the members go. The spin's stop block can no longer lock its weak
  // pointer to the chart by now, so it leaves the chart alone.
  stopDeceleration();
  if (spinAnimator_) spinAnimator_->stop();
}

std::shared_ptr<PieRadarChartViewBase> PieRadarChartViewBase::sharedCircularChart() {
  return std::static_pointer_cast<PieRadarChartViewBase>(shared_from_this());
}

void PieRadarChartViewBase::initialize() {
  ChartViewBase::initialize();
  // The recognisers need a shared pointer to the chart, which exists only once a shared_ptr owns
  // it; the constructor is too early for this.
  const auto self = sharedCircularChart();
  tapGestureRecognizer_ = makeChartRecognizer(self, &PieRadarChartViewBase::tapGestureRecognized);
  addGestureRecognizer(tapGestureRecognizer_);
  rotationGestureRecognizer_ =
      makeChartRecognizer(self, &PieRadarChartViewBase::rotationGestureRecognized);
  addGestureRecognizer(rotationGestureRecognizer_);
  // Applies a setting made before the recogniser existed. The flag starts as false, so two-finger
  // rotation is off by default.
  rotationGestureRecognizer_->setEnabled(rotationWithTwoFingers_);
}

// --- Rotation settings

void PieRadarChartViewBase::setRotationAngle(double angle) {
  // The raw angle keeps full turns that the stored one loses: 450 is recorded as 450 but stored as
  // 90.
  rawRotationAngle_ = angle;
  rotationAngle_ = ChartUtils::normalizedAngle(angle);
  setNeedsDisplay();
}

void PieRadarChartViewBase::setRotationWithTwoFingers(bool enabled) {
  rotationWithTwoFingers_ = enabled;
  // Before initialize() there is no recogniser; the stored flag is applied when it is created.
  if (rotationGestureRecognizer_) rotationGestureRecognizer_->setEnabled(enabled);
}

// --- The circle

double PieRadarChartViewBase::angleForPoint(double x, double y) const {
  const QPointF center = centerOffsets();
  const double dx = x - center.x();
  const double dy = y - center.y();
  // The arc cosine gives the angle from straight down, 0 to 180, without telling left from right.
  // Points right of the centre are therefore mirrored, and adding 90 moves the zero to the
  // right-hand side. A point straight right gives 90, then 270, then 360; one straight below gives
  // 0, then 90.
  double angle = std::acos(dy / std::sqrt(dx * dx + dy * dy)) * ChartUtils::Math::radiansToDegrees;
  if (x > center.x()) angle = 360 - angle;
  angle += 90;
  if (angle > 360) angle -= 360;
  return angle;
}

QPointF PieRadarChartViewBase::getPosition(QPointF center, double dist, double angle) const {
  return ChartUtils::pointOnCircle(center, dist, angle);
}

double PieRadarChartViewBase::distanceToCenter(double x, double y) const {
  const QPointF center = centerOffsets();
  return std::hypot(x - center.x(), y - center.y());
}

qint64 PieRadarChartViewBase::indexForAngle(double) const {
  chartFatalError("indexForAngle() cannot be called on PieRadarChartViewBase");
}

double PieRadarChartViewBase::diameter() const {
  const QRectF content = viewPortHandler()->contentRect();
  const double width = content.width() - extraLeftOffset() - extraRightOffset();
  const double height = content.height() - extraTopOffset() - extraBottomOffset();
  return std::min(width, height);
}

double PieRadarChartViewBase::radius() const {
  chartFatalError("radius cannot be called on PieRadarChartViewBase");
}

// calculateOffsets() asks for this only with a horizontal legend at the top or bottom that is
// drawn outside the chart.
double PieRadarChartViewBase::requiredLegendOffset() const {
  chartFatalError("requiredLegendOffset cannot be called on PieRadarChartViewBase");
}

// Every run of calculateOffsets() reads this, with or without a legend, so a kind must override it
// before its first layout.
double PieRadarChartViewBase::requiredBaseOffset() const {
  chartFatalError("requiredBaseOffset cannot be called on PieRadarChartViewBase");
}

qint64 PieRadarChartViewBase::maxVisibleCount() const {
  const auto current = data();
  return current ? current->entryCount() : 0;
}

// --- Data flow

void PieRadarChartViewBase::notifyDataSetChanged() {
  calcMinMax();
  const auto current = data();
  // Computed ahead of calculateOffsets(), which reads the legend's needed width and height.
  if (current && legend()) legendRenderer()->computeLegend(current);
  calculateOffsets();
  setNeedsDisplay();
}

void PieRadarChartViewBase::calculateOffsets() {
  double leftSpace = 0;
  double rightSpace = 0;
  double topSpace = 0;
  double bottomSpace = 0;
  const auto handler = viewPortHandler();

  const auto chartLegend = legend();
  // A legend that is missing, disabled or drawn inside the chart reserves no room, and the base
  // offset is then applied at the bottom only.
  if (chartLegend && chartLegend->isEnabled() && !chartLegend->isDrawInsideEnabled()) {
    using Alignment = Legend::HorizontalAlignment;
    using VerticalAlignment = Legend::VerticalAlignment;
    const double maxShare = chartLegend->maxSizePercent();
    // maxSizePercent is used as a fraction of the chart's width or height, so a long legend cannot
    // claim more than that share.
    const double fullWidth = std::min(chartLegend->neededWidth(), handler->chartWidth() * maxShare);
    const Alignment alignment = chartLegend->horizontalAlignment();
    const VerticalAlignment verticalAlignment = chartLegend->verticalAlignment();

    if (chartLegend->orientation() == Legend::Orientation::vertical) {
      double sideOffset = 0;
      if (alignment == Alignment::left || alignment == Alignment::right) {
        if (verticalAlignment == VerticalAlignment::center) {
          sideOffset = fullWidth + kCenteredLegendSpace;
        } else {
          // Whether the legend's box, in its corner, reaches into the circle.
          const double boxWidth = fullWidth + 8;
          const double boxHeight = chartLegend->neededHeight() + chartLegend->textHeightMax();
          // The probe is a point near the box's inner corner, 15 points inside it horizontally and
          // 15 past its height. In a view 300 wide with a box of 108, it lies at x 207 for a right
          // legend and 93 for a left one. The centre used by the distances and angle comes from
          // the content rectangle in force before this call.
          const QPointF middle = midPoint();
          const QSizeF size = bounds().size();
          const double probeX =
              alignment == Alignment::right ? size.width() - boxWidth + 15 : boxWidth - 15;
          const double probeY = boxHeight + 15;
          const double probeDistance = distanceToCenter(probeX, probeY);
          // The point of the circle in the probe's direction; a probe nearer to the centre than
          // this lies inside the circle.
          const QPointF rim = getPosition(middle, radius(), angleForPoint(probeX, probeY));
          const double rimDistance = distanceToCenter(rim.x(), rim.y());
          // In a view much taller than wide, a box reaching down to the middle gets a full column:
          // with a box of 108, a view 300 by 500 qualifies because 392 exceeds 300.
          if (probeY >= middle.y() && size.height() - boxWidth > size.width()) {
            sideOffset = boxWidth;
          } else if (probeDistance < rimDistance) {
            // Moves the circle by the overlap and 5 points more: a rim at 100 and a probe at 80
            // give 25. A probe on or outside the rim leaves the offset at 0.
            sideOffset = rimDistance - probeDistance + 5;
          }
        }
      }
      switch (alignment) {
        case Alignment::left:
          leftSpace = sideOffset;
          break;
        case Alignment::right:
          rightSpace = sideOffset;
          break;
        // With no side to sit on, the legend takes height instead of width. Centred both ways, it
        // reserves nothing.
        case Alignment::center: {
          const double height =
              std::min(chartLegend->neededHeight(), handler->chartHeight() * maxShare);
          if (verticalAlignment == VerticalAlignment::top) topSpace = height;
          if (verticalAlignment == VerticalAlignment::bottom) bottomSpace = height;
          break;
        }
      }
    } else {
      double edgeOffset = 0;
      if (verticalAlignment != VerticalAlignment::center) {
        // The cap applies to the sum, legend offset included: 40 + 10 in a chart 400 high with a
        // share of 0.1 gives 40, not 50.
        edgeOffset = std::min(chartLegend->neededHeight() + requiredLegendOffset(),
                              handler->chartHeight() * maxShare);
      }
      if (verticalAlignment == VerticalAlignment::top) topSpace = edgeOffset;
      if (verticalAlignment == VerticalAlignment::bottom) bottomSpace = edgeOffset;
    }

    const double base = requiredBaseOffset();
    leftSpace += base;
    rightSpace += base;
    topSpace += base;
    bottomSpace += base;
  }

  // The extra offsets count towards the least offset rather than on top of it: with a least of 10,
  // an extra of 4 alone still gives 10, and one of 14 gives 14.
  topSpace += extraTopOffset();
  rightSpace += extraRightOffset();
  bottomSpace += extraBottomOffset();
  leftSpace += extraLeftOffset();

  const double least = leastOffset();
  // The bottom alone also has the base offset as a floor, which matters when no legend has added
  // it above.
  handler->restrainViewPortWithOffsetLeft(
      std::max(least, leftSpace), std::max(least, topSpace), std::max(least, rightSpace),
      std::max(least, std::max(requiredBaseOffset(), bottomSpace)));
}

// --- Spins

void PieRadarChartViewBase::spinWithDuration(double duration, double fromAngle, double toAngle,
                                             ChartEasingFunctionBlock easing) {
  // The running spin lands on its end angle and drops itself.
  if (spinAnimator_) spinAnimator_->stop();

  auto spin = Animator::create();
  // The chart owns the animator and the animator owns its blocks, so the blocks hold both weakly;
  // strong pointers would form a cycle that keeps them alive.
  const std::weak_ptr<PieRadarChartViewBase> weakChart = sharedCircularChart();
  const std::weak_ptr<Animator> weakSpin = spin;
  // The end angle may lie beyond a full turn: from 90 to 450, phase 0.25 gives 180, and phase 1
  // gives 450, stored as 90 after one whole turn.
  spin->setUpdateBlock([weakChart, weakSpin, fromAngle, toAngle] {
    const auto chart = weakChart.lock();
    const auto animator = weakSpin.lock();
    if (chart && animator)
      chart->setRotationAngle((toAngle - fromAngle) * animator->phaseX() + fromAngle);
  });
  spin->setStopBlock([weakChart, weakSpin] {
    const auto chart = weakChart.lock();
    // Clears the field only while it still holds this spin, so a spin that stops late cannot drop
    // its successor.
    if (chart && chart->spinAnimator_ == weakSpin.lock()) chart->spinAnimator_ = nullptr;
  });
  // Stored before the animation starts, so that a stop during the start already finds this spin in
  // the field and clears it.
  spinAnimator_ = spin;
  spin->animateWithXAxisDuration(duration, std::move(easing));
}

void PieRadarChartViewBase::spinWithDuration(double duration, double fromAngle, double toAngle,
                                             ChartEasingOption easingOption) {
  spinWithDuration(duration, fromAngle, toAngle, easingFunction(easingOption));
}

void PieRadarChartViewBase::spinWithDuration(double duration, double fromAngle, double toAngle) {
  // The explicit empty function selects the overload that takes a function block, where the work
  // is done.
  spinWithDuration(duration, fromAngle, toAngle, ChartEasingFunctionBlock());
}

void PieRadarChartViewBase::stopSpinAnimation() {
  // The spin's stop block empties the field, so a second call finds nothing to stop.
  if (spinAnimator_) spinAnimator_->stop();
}

// --- Tap

void PieRadarChartViewBase::tapGestureRecognized(ui::TapGestureRecognizer& recognizer) {
  // Other recogniser states are ignored. With highlighting by tap switched off, the tap leaves the
  // present highlight as it is.
  if (recognizer.state() != ui::GestureRecognizer::State::Ended || !isHighLightPerTapEnabled())
    return;
  // The touch point is converted to this view's coordinates, the ones in which the circle's
  // geometry is measured.
  highlightValue(getHighlightByTouchPoint(recognizer.locationInView(this)));
}

}  // namespace chartengine
