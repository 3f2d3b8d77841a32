/*
 * Changes the zoom, position, scale limits and offsets of the view port. Zooms about a point of
 * the content compute a matrix and store it at once. Zooms and moves given in data values become
 * jobs for addViewportJob, which runs them immediately or keeps them until the chart has a size.
 * The animated overloads taking an easing option, or none, all end in the one taking an easing
 * function. Limits given as visible ranges are turned into scales when they are set.
 */
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ChartMath.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/AnimatedMoveViewJob.h"
#include "chartengine/views/AnimatedZoomViewJob.h"
#include "chartengine/views/BarLineChartViewBase.h"
#include "chartengine/views/MoveViewJob.h"
#include "chartengine/views/ZoomViewJob.h"
#include "platform/runtime/dispatch.h"

namespace chartengine {

// --- Immediate zooms

QPointF BarLineChartViewBase::zoomPivot(double x, double y) const {
  // The touch matrix maps its input onto the content; zooming about the input point under the
  // content point keeps that point still whatever the current zoom and pan.
  return viewPortHandler()->touchMatrix().inverted().map(QPointF(x, -y));
}

void BarLineChartViewBase::zoomIn() {
  const auto handler = viewPortHandler();
  // The centre of the content, traced back through the current matrix. With a content width of
  // 300, a scale of 2 and a shift of -100, the centre at 150 comes from (150 + 100) / 2 = 125, and
  // zooming about 125 keeps the centre in place.
  const QPointF pivot = zoomPivot(handler->contentWidth() * 0.5, handler->contentHeight() * 0.5);
  // Passes false here, where the gesture code passes true, and asks for the redraw itself once the
  // offsets have been worked out with the new matrix.
  handler->refreshWithNewMatrix(handler->zoomInX(pivot.x(), pivot.y()), this, false);
  calculateOffsets();
  setNeedsDisplay();
}

void BarLineChartViewBase::zoomOut() {
  const auto handler = viewPortHandler();
  const QPointF pivot = zoomPivot(handler->contentWidth() * 0.5, handler->contentHeight() * 0.5);
  handler->refreshWithNewMatrix(handler->zoomOutWithX(pivot.x(), pivot.y()), this, false);
  calculateOffsets();
  setNeedsDisplay();
}

// The point is in the content area with y counted upwards from the bottom, as fingerInContent
// delivers it for a double tap; zoomPivot flips the sign of y.
void BarLineChartViewBase::zoomWithScaleX(double scaleX, double scaleY, double x, double y) {
  const auto handler = viewPortHandler();
  const QPointF pivot = zoomPivot(x, y);
  handler->refreshWithNewMatrix(handler->zoomWithScaleX(scaleX, scaleY, pivot.x(), pivot.y()), this,
                                false);
  calculateOffsets();
  setNeedsDisplay();
}

// Unlike the other immediate zooms, this one only stores the matrix; working out the offsets and
// redrawing are left to the caller.
void BarLineChartViewBase::zoomToCenterWithScaleX(double scaleX, double scaleY) {
  const auto handler = viewPortHandler();
  const QPointF pivot = zoomPivot(handler->contentWidth() * 0.5, handler->contentHeight() * 0.5);
  handler->refreshWithNewMatrix(handler->zoomWithScaleX(scaleX, scaleY, pivot.x(), pivot.y()), this,
                                false);
}

void BarLineChartViewBase::fitScreen() {
  const auto handler = viewPortHandler();
  // The offsets are worked out after the matrix is reset, so that they belong to the new zoom.
  handler->refreshWithNewMatrix(handler->fitScreen(), this, false);
  calculateOffsets();
  setNeedsDisplay();
}

// --- Deferred zooms and moves

void BarLineChartViewBase::zoomWithScaleX(double scaleX, double scaleY, double xValue,
                                          double yValue, AxisDependency axis) {
  // Here the point is a pair of data values on the given axis, so the job gets that axis'
  // transformer to find the pixels.
  addViewportJob(std::make_shared<ZoomViewJob>(viewPortHandler(), scaleX, scaleY, xValue, yValue,
                                               getTransformer(axis), axis, sharedChart()));
}

void BarLineChartViewBase::zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY,
                                                               double xValue, double yValue,
                                                               AxisDependency axis, double duration,
                                                               ChartEasingFunctionBlock easing) {
  const auto handler = viewPortHandler();
  // The values now at the top left corner of the content are the animation's starting point. They
  // and the current scales are read when this is called, so a job that has to wait still starts
  // from them.
  const QPointF origin =
      valueForTouchPointWithPt(QPointF(handler->contentLeft(), handler->contentTop()), axis);
  addViewportJob(std::make_shared<AnimatedZoomViewJob>(
      handler, getTransformer(axis), sharedChart(), getAxis(axis), xAxis()->axisRange(), scaleX,
      scaleY, handler->scaleX(), handler->scaleY(), xValue, yValue, origin.x(), origin.y(),
      duration, std::move(easing)));
}

void BarLineChartViewBase::zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY,
                                                               double xValue, double yValue,
                                                               AxisDependency axis, double duration,
                                                               ChartEasingOption easingOption) {
  // Only turns the option into a function; the overload above does the work.
  zoomAndCenterViewAnimatedWithScaleX(scaleX, scaleY, xValue, yValue, axis, duration,
                                      easingFunction(easingOption));
}

void BarLineChartViewBase::zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY,
                                                               double xValue, double yValue,
                                                               AxisDependency axis,
                                                               double duration) {
  zoomAndCenterViewAnimatedWithScaleX(scaleX, scaleY, xValue, yValue, axis, duration,
                                      kDefaultChartEasingOption);
}

void BarLineChartViewBase::moveViewToX(double xValue) {
  // The job needs a y as well, and 0 is passed. No axis can be chosen here, so the left
  // transformer is used.
  addViewportJob(std::make_shared<MoveViewJob>(
      viewPortHandler(), xValue, 0.0, getTransformer(AxisDependency::left), sharedChart()));
}

void BarLineChartViewBase::moveViewToY(double yValue, AxisDependency axis) {
  // The part of the axis visible at the current zoom. The job's y is the upper edge, so half of
  // that part is added to bring yValue to the middle: a range of 100 at scale 4 shows 25, and
  // centring on 50 asks for 62.5, which shows 37.5 to 62.5.
  const double yInView = getAxisRange(axis) / viewPortHandler()->scaleY();
  addViewportJob(std::make_shared<MoveViewJob>(viewPortHandler(), 0.0, yValue + yInView / 2.0,
                                               getTransformer(axis), sharedChart()));
}

// The two directions differ: xValue goes to the left edge, while yValue goes to the vertical
// centre. centerViewToXValue centres both.
void BarLineChartViewBase::moveViewToXValue(double xValue, double yValue, AxisDependency axis) {
  const double yInView = getAxisRange(axis) / viewPortHandler()->scaleY();
  addViewportJob(std::make_shared<MoveViewJob>(viewPortHandler(), xValue, yValue + yInView / 2.0,
                                               getTransformer(axis), sharedChart()));
}

// Shared by the animated moves and centrings. The x argument is the value for the left edge, so
// callers that want it centred must subtract half the visible range first; the y argument is
// centred here.
void BarLineChartViewBase::animateViewTo(double left, double yCentre, AxisDependency axis,
                                         double duration, ChartEasingFunctionBlock easing) {
  const auto handler = viewPortHandler();
  // Where the view is now, which the animation starts from; read at the call, not when the job
  // runs.
  const QPointF origin =
      valueForTouchPointWithPt(QPointF(handler->contentLeft(), handler->contentTop()), axis);
  const double yInView = getAxisRange(axis) / handler->scaleY();
  addViewportJob(std::make_shared<AnimatedMoveViewJob>(
      handler, left, yCentre + yInView / 2.0, getTransformer(axis), sharedChart(), origin.x(),
      origin.y(), duration, std::move(easing)));
}

void BarLineChartViewBase::moveViewToAnimatedWithXValue(double xValue, double yValue,
                                                        AxisDependency axis, double duration,
                                                        ChartEasingFunctionBlock easing) {
  animateViewTo(xValue, yValue, axis, duration, std::move(easing));
}

void BarLineChartViewBase::moveViewToAnimatedWithXValue(double xValue, double yValue,
                                                        AxisDependency axis, double duration,
                                                        ChartEasingOption easingOption) {
  moveViewToAnimatedWithXValue(xValue, yValue, axis, duration, easingFunction(easingOption));
}

void BarLineChartViewBase::moveViewToAnimatedWithXValue(double xValue, double yValue,
                                                        AxisDependency axis, double duration) {
  moveViewToAnimatedWithXValue(xValue, yValue, axis, duration, kDefaultChartEasingOption);
}

void BarLineChartViewBase::centerViewToXValue(double xValue, double yValue, AxisDependency axis) {
  const auto handler = viewPortHandler();
  const double yInView = getAxisRange(axis) / handler->scaleY();
  // Centring in x subtracts half the visible range, since the job places its x at the left edge.
  // An axis range of 60 at scale 3 shows 20, so centring on 30 puts 20 at the left.
  const double xInView = xAxis()->axisRange() / handler->scaleX();
  addViewportJob(std::make_shared<MoveViewJob>(handler, xValue - xInView / 2.0,
                                               yValue + yInView / 2.0, getTransformer(axis),
                                               sharedChart()));
}

void BarLineChartViewBase::centerViewToAnimatedWithXValue(double xValue, double yValue,
                                                          AxisDependency axis, double duration,
                                                          ChartEasingFunctionBlock easing) {
  const double xInView = xAxis()->axisRange() / viewPortHandler()->scaleX();
  // Only x is shifted here; animateViewTo already does it for y, and doing it twice would put the
  // value off centre.
  animateViewTo(xValue - xInView / 2.0, yValue, axis, duration, std::move(easing));
}

void BarLineChartViewBase::centerViewToAnimatedWithXValue(double xValue, double yValue,
                                                          AxisDependency axis, double duration,
                                                          ChartEasingOption easingOption) {
  centerViewToAnimatedWithXValue(xValue, yValue, axis, duration, easingFunction(easingOption));
}

void BarLineChartViewBase::centerViewToAnimatedWithXValue(double xValue, double yValue,
                                                          AxisDependency axis, double duration) {
  centerViewToAnimatedWithXValue(xValue, yValue, axis, duration, kDefaultChartEasingOption);
}

// --- Limits. A visible range r of an axis whose range is R is the scale R / r.

void BarLineChartViewBase::setScaleMinima(double scaleX, double scaleY) {
  viewPortHandler()->setMinimumScaleX(scaleX);
  viewPortHandler()->setMinimumScaleY(scaleY);
}

// The largest visible range sets the smallest scale: at most 20 of 100 visible means a scale of at
// least 5. The axis range is read now, so set the data first, and call this again if the range
// changes.
void BarLineChartViewBase::setVisibleXRangeMaximum(double maxXRange) {
  viewPortHandler()->setMinimumScaleX(chartmath::divided(xAxis()->axisRange(), maxXRange));
}

// The reverse case: at least 5 of 100 must stay visible, so the scale can't exceed 20.
void BarLineChartViewBase::setVisibleXRangeMinimum(double minXRange) {
  viewPortHandler()->setMaximumScaleX(chartmath::divided(xAxis()->axisRange(), minXRange));
}

// The bounds swap roles on the way: ranges from 10 to 50 on an axis of 100 give scales from 100 /
// 50 = 2 to 100 / 10 = 10.
void BarLineChartViewBase::setVisibleXRangeWithMinXRange(double minXRange, double maxXRange) {
  const double minScale = chartmath::divided(xAxis()->axisRange(), maxXRange);
  const double maxScale = chartmath::divided(xAxis()->axisRange(), minXRange);
  viewPortHandler()->setMinMaxScaleXWithMinScaleX(minScale, maxScale);
}

// The axis only supplies the range for the calculation. The handler has a single y scale, so a
// limit derived from one axis also restricts the other.
void BarLineChartViewBase::setVisibleYRangeMaximum(double maxYRange, AxisDependency axis) {
  viewPortHandler()->setMinimumScaleY(chartmath::divided(getAxisRange(axis), maxYRange));
}

void BarLineChartViewBase::setVisibleYRangeMinimum(double minYRange, AxisDependency axis) {
  viewPortHandler()->setMaximumScaleY(chartmath::divided(getAxisRange(axis), minYRange));
}

void BarLineChartViewBase::setVisibleYRangeWithMinYRange(double minYRange, double maxYRange,
                                                         AxisDependency axis) {
  const double minScale = chartmath::divided(getAxisRange(axis), maxYRange);
  // As for x, the smaller range gives the larger scale.
  const double maxScale = chartmath::divided(getAxisRange(axis), minYRange);
  viewPortHandler()->setMinMaxScaleYWithMinScaleY(minScale, maxScale);
}

// --- Fixed offsets

void BarLineChartViewBase::setViewPortOffsetsWithLeft(double left, double top, double right,
                                                      double bottom) {
  // Off the main thread the call is posted again and returns before anything has changed, so the
  // caller can't count on the new offsets yet. The posted block holds the chart strongly and keeps
  // it alive until it has run.
  if (!rt::dispatch::isMainThread()) {
    rt::dispatch::main([chart = sharedBarLineChart(), left, top, right, bottom] {
      chart->setViewPortOffsetsWithLeft(left, top, right, bottom);
    });
    return;
  }
  // Marks the offsets as set by the caller; the mark stays until resetViewPortOffsets clears it.
  customViewPortEnabled_ = true;
  viewPortHandler()->restrainViewPortWithOffsetLeft(left, top, right, bottom);
  // Both matrices depend on the content area, so they are rebuilt only after the handler has the
  // new offsets.
  prepareOffsetMatrix();
  prepareValuePxMatrix();
}

void BarLineChartViewBase::resetViewPortOffsets() {
  // Cleared before calculateOffsets, so that the recalculation no longer sees the custom offsets
  // as in force.
  customViewPortEnabled_ = false;
  calculateOffsets();
}

}  // namespace chartengine
