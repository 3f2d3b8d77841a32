/*
 * Connects the bar renderer and highlighter to the chart and answers geometry questions in value
 * space before converting them to view points. Both helpers read the flags and the bar data back
 * through the provider interface that the view implements. Whatever needs bar data goes through
 * barData(), whose null result for another kind of data is the signal to do nothing.
 */
#include "chartengine/kinds/bar/BarChartView.h"

#include <cstdio>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/kinds/bar/BarHighlighter.h"
#include "chartengine/rendering/IBarChartDataSet.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"

namespace chartengine {

BarChartView::BarChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

// This cannot be done in the constructor, because shared_from_this needs a shared_ptr that already
// owns the view. The helpers receive weak pointers, so the view and the objects it holds do not
// keep each other alive.
void BarChartView::initialize() {
  BarLineChartViewBase::initialize();
  const auto self = std::static_pointer_cast<BarChartView>(shared_from_this());
  setRenderer(std::make_shared<BarChartRenderer>(std::weak_ptr<BarChartDataProvider>(self),
                                                 chartAnimator(), viewPortHandler()));
  setHighlighter(std::make_shared<BarHighlighter>(std::weak_ptr<ChartDataProvider>(self)));
}

// A redraw is enough, since drawValues reads the flag afresh on each pass.
void BarChartView::setDrawValueAboveBarEnabled(bool enabled) {
  drawValueAboveBarEnabled_ = enabled;
  setNeedsDisplay();
}

void BarChartView::setDrawBarShadowEnabled(bool enabled) {
  drawBarShadowEnabled_ = enabled;
  setNeedsDisplay();
}

std::shared_ptr<BarChartData> BarChartView::barData() const {
  return std::dynamic_pointer_cast<BarChartData>(data());
}

void BarChartView::calcMinMax() {
  const auto bars = barData();
  if (!bars) return;
  if (fitBars()) {
    // Bars are centred on their x, so the outermost ones reach half a width past the data. With x
    // from 0 to 4 and a bar width of 0.8, the axis is given -0.4 to 4.4.
    const double half = bars->barWidth() * 0.5;
    xAxis()->calculateWithMin(bars->xMin() - half, bars->xMax() + half);
  } else {
    xAxis()->calculateWithMin(bars->xMin(), bars->xMax());
  }
  leftAxis()->calculateWithMin(bars->getYMin(AxisDependency::left),
                               bars->getYMax(AxisDependency::left));
  rightAxis()->calculateWithMin(bars->getYMin(AxisDependency::right),
                                bars->getYMax(AxisDependency::right));
}

std::shared_ptr<IChartDataSet> BarChartView::barDataSetOf(
    const std::shared_ptr<BarChartDataEntry>& entry) const {
  const auto bars = barData();
  if (!bars || !entry) return nullptr;
  auto set = bars->getDataSetForEntry(entry);
  // The cast also fails on a null set, so this one test covers both an entry that was not found
  // and a set of another kind.
  if (!dynamic_cast<const IBarChartDataSet*>(set.get())) return nullptr;
  return set;
}

QRectF BarChartView::getBarBounds(const std::shared_ptr<BarChartDataEntry>& entry) const {
  const auto set = barDataSetOf(entry);
  if (!set) return QRectF();
  const double half = barData()->barWidth() * 0.5;
  const double x = entry->x();
  const double y = entry->y();
  const double left = x - half;
  const double right = x + half;
  // One edge is always 0: y = 5 gives top 5 and bottom 0, y = -3 gives top 0 and bottom -3. The
  // height is therefore never positive before the conversion. No animation phase is applied, so
  // this is the bar at its full height.
  const double top = y >= 0 ? y : 0;
  const double bottom = y <= 0 ? y : 0;
  QRectF bounds(left, top, right - left, bottom - top);
  getTransformer(set->axisDependency())->convertValueRectToPixels(bounds);
  return bounds;
}

void BarChartView::groupBarsFromX(double fromX, double groupSpace, double barSpace) {
  const auto bars = barData();
  if (!bars) {
    std::printf("You need to set data for the chart before grouping bars.\n");
    std::fflush(stdout);
    return;
  }
  bars->groupBarsFromX(fromX, groupSpace, barSpace);
  // Grouping changes the data beneath the chart, so everything derived from it has to be
  // recomputed afterwards.
  notifyDataSetChanged();
}

void BarChartView::highlightValueWithX(double x, qint64 dataSetIndex, qint64 stackIndex) {
  // The highlight is built from x and the two indices alone, without a y value or a pixel
  // position.
  highlightValueWithHighlight(std::make_shared<Highlight>(x, dataSetIndex, stackIndex), false);
}

}  // namespace chartengine
