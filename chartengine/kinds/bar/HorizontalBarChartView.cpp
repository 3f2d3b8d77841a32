/*
 * Lays a bar chart on its side by installing horizontal transformers, renderers and a highlighter,
 * and by exchanging the screen directions wherever the view itself measures. The transformers work
 * on (entry y, entry x) pairs, so every conversion here puts the entry's y first and reads an x
 * value back from the second coordinate. calculateOffsets fixes the content area and then rebuilds
 * the matrices that the later conversions depend on.
 */
#include "chartengine/kinds/bar/HorizontalBarChartView.h"

#include <cstdio>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartHighlighter.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/HorizontalBarChartRenderer.h"
#include "chartengine/kinds/bar/HorizontalBarHighlighter.h"
#include "chartengine/kinds/bar/TransformerHorizontalBarChart.h"
#include "chartengine/kinds/bar/XAxisRendererHorizontalBarChart.h"
#include "chartengine/kinds/bar/YAxisRendererHorizontalBarChart.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ChartMath.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

HorizontalBarChartView::HorizontalBarChartView(const QRectF& frame) : BarChartView(frame) {}

void HorizontalBarChartView::initialize() {
  // The base setup runs first, as the code below takes the handler, axes and animator from the
  // view and replaces the parts specific to a vertical chart.
  BarChartView::initialize();
  const auto handler = viewPortHandler();
  // The transformers must be in place before the axis renderers are made, because those receive
  // the current transformer as an argument and would otherwise hold the replaced one.
  setLeftAxisTransformer(std::make_shared<TransformerHorizontalBarChart>(handler));
  setRightAxisTransformer(std::make_shared<TransformerHorizontalBarChart>(handler));
  // shared_from_this needs a shared_ptr that already owns the view, so this cannot run in the
  // constructor. The parts below get the view as a weak_ptr, which avoids an ownership cycle.
  const auto self = std::static_pointer_cast<HorizontalBarChartView>(shared_from_this());
  setRenderer(std::make_shared<HorizontalBarChartRenderer>(
      std::weak_ptr<BarChartDataProvider>(self), chartAnimator(), handler));
  setLeftYAxisRenderer(std::make_shared<YAxisRendererHorizontalBarChart>(handler, leftAxis(),
                                                                         leftAxisTransformer()));
  setRightYAxisRenderer(std::make_shared<YAxisRendererHorizontalBarChart>(handler, rightAxis(),
                                                                          rightAxisTransformer()));
  setXAxisRenderer(std::make_shared<XAxisRendererHorizontalBarChart>(
      handler, xAxis(), leftAxisTransformer(), std::weak_ptr<BarChartDataProvider>(self)));
  setHighlighter(
      std::make_shared<HorizontalBarHighlighter>(std::weak_ptr<ChartDataProvider>(self)));
}

void HorizontalBarChartView::calculateOffsets() {
  double offsetLeft = 0;
  double offsetTop = 0;
  double offsetRight = 0;
  double offsetBottom = 0;
  computeLegendOffsets(offsetLeft, offsetTop, offsetRight, offsetBottom);

  // A y axis lies along a horizontal edge here, so it takes its required height from the top or
  // the bottom instead of a width from the sides.
  if (leftAxis()->needsOffset()) offsetTop += leftAxis()->getRequiredHeightSpace();
  if (rightAxis()->needsOffset()) offsetBottom += rightAxis()->getRequiredHeightSpace();

  const auto x = xAxis();
  if (x->isEnabled()) {
    const double width = x->labelRotatedWidth();
    // The position names keep their upright meaning: bottom stands for the left edge and top for
    // the right one. Labels placed inside share the content area and claim no room.
    switch (x->labelPosition()) {
      case XAxis::LabelPosition::bottom:
        offsetLeft += width;
        break;
      case XAxis::LabelPosition::top:
        offsetRight += width;
        break;
      case XAxis::LabelPosition::topAndBottom:
        offsetLeft += width;
        offsetRight += width;
        break;
      case XAxis::LabelPosition::topInside:
      case XAxis::LabelPosition::bottomInside:
        break;
    }
  }

  offsetTop += extraTopOffset();
  offsetRight += extraRightOffset();
  offsetBottom += extraBottomOffset();
  offsetLeft += extraLeftOffset();

  const double least = minOffset();
  // The minimum is applied to each finished sum, not added to it: with a minimum of 10, an offset
  // of 4 becomes 10 and one of 25 stays 25.
  const auto atLeast = [least](double value) { return value >= least ? value : least; };
  viewPortHandler()->restrainViewPortWithOffsetLeft(atLeast(offsetLeft), atLeast(offsetTop),
                                                    atLeast(offsetRight), atLeast(offsetBottom));
  // Comes after the viewport has its new offsets, because prepareMatrixOffset of the horizontal
  // transformer reads them from the handler.
  prepareOffsetMatrix();
  prepareValuePxMatrix();
}

void HorizontalBarChartView::prepareValuePxMatrix() {
  const auto x = xAxis();
  // The first pair describes the horizontal direction as minimum and range, the second the
  // vertical one as range and minimum. The y axis therefore fills the first pair and the x axis
  // the second; both sides share the same x axis.
  rightAxisTransformer()->prepareMatrixValuePxWithChartXMin(
      rightAxis()->axisMinimum(), rightAxis()->axisRange(), x->axisRange(), x->axisMinimum());
  leftAxisTransformer()->prepareMatrixValuePxWithChartXMin(
      leftAxis()->axisMinimum(), leftAxis()->axisRange(), x->axisRange(), x->axisMinimum());
}

std::shared_ptr<Highlight> HorizontalBarChartView::getHighlightByTouchPoint(QPointF point) {
  if (!data()) {
    std::puts("Can't select by touch. No data set.");
    return nullptr;
  }
  const auto finder = highlighter();
  // A touch at (30, 200) is passed as (200, 30), and the highlighter exchanges the two again
  // before converting.
  return finder ? finder->getHighlightWithX(point.y(), point.x()) : nullptr;
}

QPointF HorizontalBarChartView::getMarkerPositionWithHighlight(const Highlight& highlight) {
  return QPointF(highlight.drawY(), highlight.drawX());
}

QRectF HorizontalBarChartView::getBarBounds(const std::shared_ptr<BarChartDataEntry>& entry) const {
  const auto set = barDataSetOf(entry);
  if (!set) return QRectF();
  const double half = barData()->barWidth() * 0.5;
  const double x = entry->x();
  const double y = entry->y();
  // The rectangle runs between zero and y whichever sign y has. For x = 2, y = -4 and a bar width
  // of 0.8 it is (-4, 1.6) with size 4 by 0.8 before conversion; y = 0 gives no width.
  const double left = y <= 0 ? y : 0;
  const double right = y >= 0 ? y : 0;
  QRectF bounds(left, x - half, right - left, 2 * half);
  getTransformer(set->axisDependency())->convertValueRectToPixels(bounds);
  return bounds;
}

QPointF HorizontalBarChartView::getPosition(const ChartDataEntry& entry,
                                            AxisDependency axis) const {
  QPointF point(entry.y(), entry.x());
  getTransformer(axis)->convertValuePointToPixel(point);
  return point;
}

double HorizontalBarChartView::lowestVisibleX() const {
  const auto handler = viewPortHandler();
  // Entry x grows upward, so the lowest visible one is at the bottom edge. After conversion it is
  // in corner.y(), and the axis minimum replaces it when the content reaches below the axis.
  QPointF corner(handler->contentLeft(), handler->contentBottom());
  leftAxisTransformer()->convertPixelToValues(corner);
  const double minimum = xAxis()->axisMinimum();
  return corner.y() > minimum ? corner.y() : minimum;
}

double HorizontalBarChartView::highestVisibleX() const {
  const auto handler = viewPortHandler();
  QPointF corner(handler->contentLeft(), handler->contentTop());
  leftAxisTransformer()->convertPixelToValues(corner);
  const double maximum = xAxis()->axisMaximum();
  return corner.y() < maximum ? corner.y() : maximum;
}

void HorizontalBarChartView::setVisibleXRangeMaximum(double maxXRange) {
  // Showing less of the axis means zooming in, so the largest range sets the smallest scale: an
  // axis range of 100 with at most 20 visible needs a scaleY of at least 5.
  viewPortHandler()->setMinimumScaleY(chartmath::divided(xAxis()->axisRange(), maxXRange));
}

void HorizontalBarChartView::setVisibleXRangeMinimum(double minXRange) {
  viewPortHandler()->setMaximumScaleY(chartmath::divided(xAxis()->axisRange(), minXRange));
}

void HorizontalBarChartView::setVisibleXRangeWithMinXRange(double minXRange, double maxXRange) {
  const double range = xAxis()->axisRange();
  // The arguments cross over: the maximum range yields the minimum scale and the minimum range the
  // maximum scale. With a range of 100, limits of 10 and 20 give scales from 5 to 10.
  viewPortHandler()->setMinMaxScaleYWithMinScaleY(chartmath::divided(range, maxXRange),
                                                  chartmath::divided(range, minXRange));
}

void HorizontalBarChartView::setVisibleYRangeMaximum(double maxYRange, AxisDependency axis) {
  // Entry y runs horizontally, so ranges of a y axis limit scaleX, measured against the range of
  // the given side's axis.
  viewPortHandler()->setMinimumScaleX(chartmath::divided(getAxisRange(axis), maxYRange));
}

void HorizontalBarChartView::setVisibleYRangeMinimum(double minYRange, AxisDependency axis) {
  viewPortHandler()->setMaximumScaleX(chartmath::divided(getAxisRange(axis), minYRange));
}

void HorizontalBarChartView::setVisibleYRangeWithMinYRange(double minYRange, double maxYRange,
                                                           AxisDependency axis) {
  const double range = getAxisRange(axis);
  viewPortHandler()->setMinMaxScaleXWithMinScaleX(chartmath::divided(range, maxYRange),
                                                  chartmath::divided(range, minYRange));
}

}  // namespace chartengine
