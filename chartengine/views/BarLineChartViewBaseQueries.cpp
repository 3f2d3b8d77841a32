/*
 * Answers questions about the chart's axes, visible range and touched data, mostly by forwarding
 * to the axis, transformer or view port handler that knows. The choice between left and right is
 * made by getAxis and getTransformer, which most axis-dependent methods go through. Touch lookups
 * go from point to highlight to entry or data set, and conversions between values and pixels go
 * through the transformer of the given axis. Apart from scaleX and scaleY, the methods expect the
 * handler and axes to exist already, so the chart must be initialised first.
 */
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

// Taken from the two axes' limits, not from the data as in ChartViewBase. A left maximum of 100
// and a right one of 250 give 250, even if no data set uses the right axis.
double BarLineChartViewBase::chartYMax() const {
  const double left = leftAxis()->axisMaximum();
  const double right = rightAxis()->axisMaximum();
  return right >= left ? right : left;
}

double BarLineChartViewBase::chartYMin() const {
  const double left = leftAxis()->axisMinimum();
  const double right = rightAxis()->axisMinimum();
  return right < left ? right : left;
}

// Turns a point of the view into values of the given axis; pixelForValuesWithX goes the other way.
// The axis matters because the same height can stand for different values on the left and the
// right.
QPointF BarLineChartViewBase::valueForTouchPointWithPt(QPointF point, AxisDependency axis) const {
  return getTransformer(axis)->valueForTouchPoint(point);
}

QPointF BarLineChartViewBase::pixelForValuesWithX(double x, double y, AxisDependency axis) const {
  return getTransformer(axis)->pixelForValuesWithX(x, y);
}

// Null when nothing is highlighted at that point or the chart has no data.
std::shared_ptr<ChartDataEntry> BarLineChartViewBase::getEntryByTouchPoint(QPointF point) {
  const auto highlight = getHighlightByTouchPoint(point);
  const auto current = data();
  if (!highlight || !current) return nullptr;
  return current->entryForHighlight(*highlight);
}

std::shared_ptr<IBarLineScatterCandleBubbleChartDataSet>
BarLineChartViewBase::getDataSetByTouchPoint(QPointF point) {
  const auto highlight = getHighlightByTouchPoint(point);
  if (!highlight) return nullptr;
  const auto current = data();
  if (!current) return nullptr;
  // The cast gives null for a data set of another kind, so callers must expect null even where a
  // highlight was found.
  return std::dynamic_pointer_cast<IBarLineScatterCandleBubbleChartDataSet>(
      current->getDataSetByIndex(highlight->dataSetIndex()));
}

double BarLineChartViewBase::scaleX() const {
  const auto handler = viewPortHandler();
  // Before the handler exists the chart counts as unscaled.
  return handler ? handler->scaleX() : 1.0;
}

double BarLineChartViewBase::scaleY() const {
  const auto handler = viewPortHandler();
  return handler ? handler->scaleY() : 1.0;
}

bool BarLineChartViewBase::isFullyZoomedOut() const {
  return viewPortHandler()->isFullyZoomedOut();
}

// Any value other than left means the right axis; getTransformer follows the same rule, so the
// pair always belongs together.
std::shared_ptr<YAxis> BarLineChartViewBase::getAxis(AxisDependency axis) const {
  return axis == AxisDependency::left ? leftAxis() : rightAxis();
}

void BarLineChartViewBase::setDragOffsetX(double offset) {
  viewPortHandler()->setDragOffsetX(offset);
}

void BarLineChartViewBase::setDragOffsetY(double offset) {
  viewPortHandler()->setDragOffsetY(offset);
}

bool BarLineChartViewBase::hasNoDragOffset() const {
  return viewPortHandler()->hasNoDragOffset();
}

// True if either axis is inverted, which says nothing about the touched data set; the gesture code
// checks that set's own axis as well.
bool BarLineChartViewBase::isAnyAxisInverted() const {
  return leftAxis()->isInverted() || rightAxis()->isInverted();
}

void BarLineChartViewBase::setYAxisMinWidth(AxisDependency axis, double width) {
  getAxis(axis)->setMinWidth(width);
}

double BarLineChartViewBase::getYAxisMinWidth(AxisDependency axis) const {
  return getAxis(axis)->minWidth();
}

void BarLineChartViewBase::setYAxisMaxWidth(AxisDependency axis, double width) {
  getAxis(axis)->setMaxWidth(width);
}

double BarLineChartViewBase::getYAxisMaxWidth(AxisDependency axis) const {
  return getAxis(axis)->maxWidth();
}

double BarLineChartViewBase::getYAxisWidth(AxisDependency axis) const {
  return getAxis(axis)->requiredSize().width();
}

std::shared_ptr<Transformer> BarLineChartViewBase::getTransformer(AxisDependency axis) const {
  return axis == AxisDependency::left ? leftAxisTransformer() : rightAxisTransformer();
}

bool BarLineChartViewBase::isInverted(AxisDependency axis) const {
  return getAxis(axis)->isInverted();
}

double BarLineChartViewBase::lowestVisibleX() const {
  const auto handler = viewPortHandler();
  // The conversion overwrites the point in place: it goes in as pixels and comes out as values.
  QPointF corner(handler->contentLeft(), handler->contentBottom());
  leftAxisTransformer()->convertPixelToValues(corner);
  const double minimum = xAxis()->axisMinimum();
  // The content's edge can lie before the start of the axis, so the result never goes below the
  // axis minimum: an edge at -0.5 with a minimum of 0 gives 0.
  return corner.x() > minimum ? corner.x() : minimum;
}

double BarLineChartViewBase::highestVisibleX() const {
  const auto handler = viewPortHandler();
  QPointF corner(handler->contentRight(), handler->contentBottom());
  leftAxisTransformer()->convertPixelToValues(corner);
  const double maximum = xAxis()->axisMaximum();
  // The mirror of lowestVisibleX: an edge at 12.5 with an axis maximum of 12 gives 12.
  return corner.x() < maximum ? corner.x() : maximum;
}

double BarLineChartViewBase::getAxisRange(AxisDependency axis) const {
  return axis == AxisDependency::left ? leftAxis()->axisRange() : rightAxis()->axisRange();
}

QPointF BarLineChartViewBase::getPosition(const ChartDataEntry& entry, AxisDependency axis) const {
  // Works on a copy of the entry's coordinates, since the conversion changes its argument.
  QPointF point(entry.x(), entry.y());
  getTransformer(axis)->convertValuePointToPixel(point);
  return point;
}

// The distance between the two clamped ends, so space beyond the axis isn't counted: from 3 to 8
// gives 5.
double BarLineChartViewBase::visibleXRange() const {
  return std::abs(highestVisibleX() - lowestVisibleX());
}

}  // namespace chartengine
