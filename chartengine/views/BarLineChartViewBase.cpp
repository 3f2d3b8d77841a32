/*
 * Sets up a chart with one x axis and two y axes, and turns its data and settings into layout.
 * Values flow from the chart data to the axis ranges, from there to the axis renderers and the
 * legend, then to the content rectangle, and last to the two transformers' matrices. Later stages
 * read what earlier ones stored on the axes and on the viewport handler, so the order of calls
 * matters. A change of the view's size goes through the same viewport, and the flag setters pass
 * their value on to the gesture recognisers.
 */
#include "chartengine/views/BarLineChartViewBase.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartHighlighter.h"
#include "chartengine/rendering/DataRenderer.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ChartRecognizers.h"
#include "chartengine/views/NSUIGestureRecognizer.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace chartengine {
namespace {

// The smaller of a and b, b only when strictly smaller.
double smaller(double a, double b) {
  // If either argument is NaN the comparison is false and a is returned.
  return b < a ? b : a;
}

}  // namespace

BarLineChartViewBase::BarLineChartViewBase(const QRectF& frame)
    : ChartViewBase(frame),
      gridBackgroundColor_(makeNSUIColor(240, 240, 240)),
      borderColor_(makeNSUIColor(0, 0, 0)) {}

BarLineChartViewBase::~BarLineChartViewBase() {
  // Inside a destructor this virtual call reaches this class's version, not an override in a
  // derived chart.
  stopDeceleration();
}

std::shared_ptr<BarLineChartViewBase> BarLineChartViewBase::sharedBarLineChart() {
  // Needs a shared_ptr that already owns the chart, so it cannot be used while the constructor
  // runs; initialize relies on it.
  return std::static_pointer_cast<BarLineChartViewBase>(shared_from_this());
}

void BarLineChartViewBase::initialize() {
  // The base part goes first. After it, axes and transformers are stored before the renderers,
  // which take them as constructor arguments. The setters only store a pointer, so a later
  // setLeftAxis does not rebuild the renderer made here.
  ChartViewBase::initialize();
  const auto handler = viewPortHandler();
  setLeftAxis(std::make_shared<YAxis>(AxisDependency::left));
  setRightAxis(std::make_shared<YAxis>(AxisDependency::right));
  setLeftAxisTransformer(std::make_shared<Transformer>(handler));
  setRightAxisTransformer(std::make_shared<Transformer>(handler));
  setLeftYAxisRenderer(std::make_shared<YAxisRenderer>(handler, leftAxis(), leftAxisTransformer()));
  setRightYAxisRenderer(
      std::make_shared<YAxisRenderer>(handler, rightAxis(), rightAxisTransformer()));
  // The left transformer serves for x as well, since prepareValuePxMatrix gives both transformers
  // the same x minimum and range.
  setXAxisRenderer(std::make_shared<XAxisRenderer>(handler, xAxis(), leftAxisTransformer()));

  const auto self = sharedBarLineChart();
  // The highlighter gets a weak pointer because the chart holds the highlighter; a strong one
  // would form a cycle and the chart would not be freed.
  setHighlighter(std::make_shared<ChartHighlighter>(std::weak_ptr<ChartDataProvider>(self)));

  setTapGestureRecognizer(makeChartRecognizer(self, &BarLineChartViewBase::tapGestureRecognized));
  auto doubleTap = makeChartRecognizer(self, &BarLineChartViewBase::doubleTapGestureRecognized);
  setNsuiNumberOfTapsRequired(*doubleTap, 2);
  setDoubleTapGestureRecognizer(std::move(doubleTap));
  auto pan = makeChartRecognizer(self, &BarLineChartViewBase::panGestureRecognized);
  // The delegate is weak for the same reason: the chart owns its recognisers. Pan and pinch ask it
  // whether they may begin or run together.
  pan->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  setPanGestureRecognizer(std::move(pan));
  addGestureRecognizer(tapGestureRecognizer());
  addGestureRecognizer(doubleTapGestureRecognizer());
  addGestureRecognizer(panGestureRecognizer());
  // The setters return early when a value is unchanged, so the initial state has to be applied
  // here.
  doubleTapGestureRecognizer()->setEnabled(doubleTapToZoomEnabled_);
  panGestureRecognizer()->setEnabled(dragEnabled_);

  auto pinch = makeChartRecognizer(self, &BarLineChartViewBase::pinchGestureRecognized);
  pinch->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  setPinchGestureRecognizer(std::move(pinch));
  addGestureRecognizer(pinchGestureRecognizer());
  // Dereferences the pinch recogniser, so it must follow setPinchGestureRecognizer.
  updatePinchEnabledState();
}

// --- Data flow

void BarLineChartViewBase::notifyDataSetChanged() {
  if (const auto dataRenderer = renderer()) dataRenderer->initBuffers();
  // Ranges come first: the renderers below take the axis minimum and maximum that this call
  // produces.
  calcMinMax();
  const auto left = leftAxis();
  const auto right = rightAxis();
  leftYAxisRenderer()->computeAxisWithMin(left->axisMinimum(), left->axisMaximum(),
                                          left->isInverted());
  rightYAxisRenderer()->computeAxisWithMin(right->axisMinimum(), right->axisMaximum(),
                                           right->isInverted());
  // Without data the x labels and the legend are left as they were, while the y axes are still
  // computed from the range calcMinMax made out of zeros.
  if (const auto current = data()) {
    xAxisRenderer()->computeAxisWithMin(xAxis()->axisMinimum(), xAxis()->axisMaximum(), false);
    if (legend()) legendRenderer()->computeLegend(current);
  }
  // Comes after ranges, labels and legend because it reads axis widths, label height and legend
  // size, and the matrices need each axis's minimum and range.
  calculateOffsets();
  setNeedsDisplay();
}

void BarLineChartViewBase::calcMinMax() {
  const auto current = data();
  // With no data, 0 is passed for both ends, here and for the y axes.
  xAxis()->calculateWithMin(current ? current->xMin() : 0.0, current ? current->xMax() : 0.0);
  leftAxis()->calculateWithMin(current ? current->getYMin(AxisDependency::left) : 0.0,
                               current ? current->getYMax(AxisDependency::left) : 0.0);
  rightAxis()->calculateWithMin(current ? current->getYMin(AxisDependency::right) : 0.0,
                                current ? current->getYMax(AxisDependency::right) : 0.0);
}

void BarLineChartViewBase::autoScale() {
  const auto current = data();
  if (!current) return;
  // The visible x range is read before anything is recalculated, because calculateOffsets at the
  // end rebuilds the matrices.
  const double fromX = lowestVisibleX();
  const double toX = highestVisibleX();
  // Narrows the data's y extremes to the visible x range, so the getYMin and getYMax calls below
  // answer for that part only.
  current->calcMinMaxYFromX(fromX, toX);
  xAxis()->calculateWithMin(current->xMin(), current->xMax());
  leftAxis()->calculateWithMin(current->getYMin(AxisDependency::left),
                               current->getYMax(AxisDependency::left));
  rightAxis()->calculateWithMin(current->getYMin(AxisDependency::right),
                                current->getYMax(AxisDependency::right));
  calculateOffsets();
}

void BarLineChartViewBase::calculateOffsets() {
  // Fixed offsets skip only the layout; the matrices below are rebuilt either way, since the axis
  // ranges may have changed.
  if (!customViewPortEnabled_) {
    double offsetLeft = 0;
    double offsetTop = 0;
    double offsetRight = 0;
    double offsetBottom = 0;
    computeLegendOffsets(offsetLeft, offsetTop, offsetRight, offsetBottom);

    if (leftAxis()->needsOffset()) offsetLeft += leftAxis()->requiredSize().width();
    if (rightAxis()->needsOffset()) offsetRight += rightAxis()->requiredSize().width();

    const auto x = xAxis();
    if (x->isEnabled() && x->isDrawLabelsEnabled()) {
      const double labelHeight = x->labelRotatedHeight() + x->yOffset();
      switch (x->labelPosition()) {
        case XAxis::LabelPosition::bottom:
          offsetBottom += labelHeight;
          break;
        case XAxis::LabelPosition::top:
          offsetTop += labelHeight;
          break;
        case XAxis::LabelPosition::topAndBottom:
          offsetBottom += labelHeight;
          offsetTop += labelHeight;
          break;
        // Labels inside the content take no room from it.
        case XAxis::LabelPosition::topInside:
        case XAxis::LabelPosition::bottomInside:
          break;
      }
    }

    offsetTop += extraTopOffset();
    offsetRight += extraRightOffset();
    offsetBottom += extraBottomOffset();
    offsetLeft += extraLeftOffset();

    // The minimum is a floor, not an addition, and applies after the extra offsets. With a minimum
    // of 10, a side that needs 0 plus an extra 4 gets 10, and one that needs 45 keeps 45.
    const double least = minOffset();
    const auto atLeast = [least](double value) { return value >= least ? value : least; };
    viewPortHandler()->restrainViewPortWithOffsetLeft(atLeast(offsetLeft), atLeast(offsetTop),
                                                      atLeast(offsetRight), atLeast(offsetBottom));
  }
  // Must follow the new content rectangle, which the handler shares with the transformers.
  prepareOffsetMatrix();
  prepareValuePxMatrix();
}

void BarLineChartViewBase::computeLegendOffsets(double& offsetLeft, double& offsetTop,
                                                double& offsetRight, double& offsetBottom) {
  const auto chartLegend = legend();
  // The four offsets are added to, not assigned, so a legend that is absent, disabled or drawn
  // inside leaves them untouched.
  if (!chartLegend || !chartLegend->isEnabled() || chartLegend->drawInside()) return;

  const auto handler = viewPortHandler();
  // The percentage multiplies directly, so it is a fraction. A legend needing 300 in a chart 400
  // wide with 0.5 is capped at 200; an x offset of 5 makes 205.
  const double widthPart =
      smaller(chartLegend->neededWidth(), handler->chartWidth() * chartLegend->maxSizePercent()) +
      chartLegend->xOffset();
  const double heightPart =
      smaller(chartLegend->neededHeight(), handler->chartHeight() * chartLegend->maxSizePercent()) +
      chartLegend->yOffset();
  const auto x = xAxis();
  // Added only for a legend above or below the content, whichever side the labels are on.
  const double xLabelPart =
      x->isEnabled() && x->isDrawLabelsEnabled() ? x->labelRotatedHeight() : 0.0;

  using Vertical = Legend::VerticalAlignment;
  if (chartLegend->orientation() == Legend::Orientation::vertical) {
    switch (chartLegend->horizontalAlignment()) {
      case Legend::HorizontalAlignment::right:
        offsetRight += widthPart;
        return;
      // A centred vertical legend takes height at the top or bottom; centred both ways, it
      // reserves nothing.
      case Legend::HorizontalAlignment::center:
        if (chartLegend->verticalAlignment() == Vertical::top) {
          offsetTop += heightPart;
          offsetTop += xLabelPart;
        } else if (chartLegend->verticalAlignment() == Vertical::bottom) {
          offsetBottom += heightPart;
          offsetBottom += xLabelPart;
        }
        return;
      case Legend::HorizontalAlignment::left:
        break;
    }
    offsetLeft += widthPart;
    return;
  }
  switch (chartLegend->verticalAlignment()) {
    // A horizontal legend in the vertical centre reserves no space.
    case Vertical::center:
      return;
    case Vertical::bottom:
      offsetBottom += heightPart;
      offsetBottom += xLabelPart;
      return;
    case Vertical::top:
      break;
  }
  offsetTop += heightPart;
  offsetTop += xLabelPart;
}

void BarLineChartViewBase::prepareOffsetMatrix() {
  rightAxisTransformer()->prepareMatrixOffset(rightAxis()->isInverted());
  leftAxisTransformer()->prepareMatrixOffset(leftAxis()->isInverted());
}

void BarLineChartViewBase::prepareValuePxMatrix() {
  const auto x = xAxis();
  // Only the y range and minimum differ between the two calls; the x values must match so that
  // both axes place an entry at the same x.
  rightAxisTransformer()->prepareMatrixValuePxWithChartXMin(
      x->axisMinimum(), x->axisRange(), rightAxis()->axisRange(), rightAxis()->axisMinimum());
  leftAxisTransformer()->prepareMatrixValuePxWithChartXMin(
      x->axisMinimum(), x->axisRange(), leftAxis()->axisRange(), leftAxis()->axisMinimum());
}

void BarLineChartViewBase::observeValueForKeyPath(const std::optional<QString>& keyPath) {
  std::optional<QPointF> oldPoint;
  if (keepPositionOnRotation() && keyPath &&
      (*keyPath == QLatin1String("frame") || *keyPath == QLatin1String("bounds"))) {
    // The corner's data value has to be taken before the base class handles the change, while the
    // matrices still belong to the old size. The conversion works in place.
    QPointF corner = viewPortHandler()->contentRect().topLeft();
    getTransformer(AxisDependency::left)->convertPixelToValues(corner);
    oldPoint = corner;
  }

  ChartViewBase::observeValueForKeyPath(keyPath);

  if (oldPoint && keepPositionOnRotation()) {
    QPointF point = *oldPoint;
    // The same value now converts through the updated matrices, and the viewport is moved to the
    // resulting pixel.
    getTransformer(AxisDependency::left)->convertValuePointToPixel(point);
    viewPortHandler()->centerViewPortWithPt(point, this);
    return;
  }
  const auto handler = viewPortHandler();
  // Reached for other key paths too, and when the position is not kept: the current touch matrix
  // is applied again to the viewport.
  handler->refreshWithNewMatrix(handler->touchMatrix(), this, true);
}

// --- Interaction flags

void BarLineChartViewBase::updatePinchEnabledState() {
  pinchGestureRecognizer()->setEnabled(pinchZoomEnabled_ || scaleXEnabled_ || scaleYEnabled_);
}

void BarLineChartViewBase::setScaleEnabled(bool enabled) {
  // Returns only if both axes already match. With x on and y off, passing true still goes on and
  // turns y on.
  if (scaleXEnabled_ == enabled && scaleYEnabled_ == enabled) return;
  scaleXEnabled_ = enabled;
  scaleYEnabled_ = enabled;
  updatePinchEnabledState();
}

void BarLineChartViewBase::setScaleXEnabled(bool enabled) {
  if (scaleXEnabled_ == enabled) return;
  scaleXEnabled_ = enabled;
  updatePinchEnabledState();
}

void BarLineChartViewBase::setScaleYEnabled(bool enabled) {
  if (scaleYEnabled_ == enabled) return;
  scaleYEnabled_ = enabled;
  updatePinchEnabledState();
}

void BarLineChartViewBase::setPinchZoomEnabled(bool enabled) {
  if (pinchZoomEnabled_ == enabled) return;
  pinchZoomEnabled_ = enabled;
  updatePinchEnabledState();
}

void BarLineChartViewBase::setDoubleTapToZoomEnabled(bool enabled) {
  if (doubleTapToZoomEnabled_ == enabled) return;
  doubleTapToZoomEnabled_ = enabled;
  // Needs the recogniser made in initialize, so a changed value must not be set earlier.
  doubleTapGestureRecognizer()->setEnabled(enabled);
}

}  // namespace chartengine
