/*
 * Ties a radar chart together: it derives the scale and spoke angles from the data and the y axis,
 * and has its renderers paint from them. New data goes through notifyDataSetChanged(), which sets
 * the axis extremes before anything that depends on them; drawRect() then uses the stored result.
 * The renderers and the highlighter read the geometry back from this view at each use, so
 * factor(), sliceAngle() and mostEntries() are computed on demand, not cached.
 */
#include "chartengine/kinds/radar/RadarChartView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/kinds/radar/RadarChartRenderer.h"
#include "chartengine/kinds/radar/RadarHighlighter.h"
#include "chartengine/kinds/radar/XAxisRendererRadarChart.h"
#include "chartengine/kinds/radar/YAxisRendererRadarChart.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/graphics/font.h"

namespace chartengine {
namespace {

constexpr double kFullCircle = 360;
// The least room around the web when no category labels are drawn.
constexpr double kBaseOffset = 10;

}  // namespace

RadarChartView::RadarChartView(const QRectF& frame)
    : PieRadarChartViewBase(frame),
      webColor_(makeNSUIColor(122, 122, 122)),
      innerWebColor_(makeNSUIColor(122, 122, 122)) {}

void RadarChartView::initialize() {
  // The base class goes first, because the viewport handler, animator and x axis handed on below
  // come from it.
  PieRadarChartViewBase::initialize();
  // shared_from_this() needs a shared_ptr that already owns the view, so this wiring cannot move
  // into the constructor.
  const auto self = std::static_pointer_cast<RadarChartView>(shared_from_this());
  const auto handler = viewPortHandler();
  // Has to exist before the y-axis renderer is made, which is given this pointer. The geometry
  // methods also use it without a null check.
  yAxis_ = std::make_shared<YAxis>(AxisDependency::left);
  setRenderer(std::make_shared<RadarChartRenderer>(self, chartAnimator(), handler));
  yAxisRenderer_ = std::make_shared<YAxisRendererRadarChart>(handler, yAxis_, self);
  xAxisRenderer_ = std::make_shared<XAxisRendererRadarChart>(handler, xAxis(), self);
  setHighlighter(std::make_shared<RadarHighlighter>(self));
}

// --- The web

void RadarChartView::setWebLineWidth(double width) {
  webLineWidth_ = width;
  setNeedsDisplay();
}

void RadarChartView::setWebColor(NSUIColor color) {
  webColor_ = std::move(color);
  setNeedsDisplay();
}

void RadarChartView::setInnerWebLineWidth(double width) {
  innerWebLineWidth_ = width;
  setNeedsDisplay();
}

void RadarChartView::setInnerWebColor(NSUIColor color) {
  innerWebColor_ = std::move(color);
  setNeedsDisplay();
}

void RadarChartView::setWebAlpha(double alpha) {
  webAlpha_ = alpha;
  setNeedsDisplay();
}

void RadarChartView::setDrawWeb(bool enabled) {
  drawWeb_ = enabled;
  setNeedsDisplay();
}

void RadarChartView::setSkipWebLineCount(qint64 count) {
  skipWebLineCount_ = std::max<qint64>(0, count);
  setNeedsDisplay();
}

// --- Geometry

qint64 RadarChartView::mostEntries() const {
  const auto current = data();
  const auto largest = current ? current->maxEntryCountSet() : nullptr;
  return largest ? largest->entryCount() : 0;
}

double RadarChartView::factor() const {
  const double range = yAxis_->axisRange();
  // Written as a negated comparison so that a NaN range is caught too, along with zero and
  // negative ones, before the division.
  if (!(range > 0)) return 0;
  return radius() / range;
}

double RadarChartView::sliceAngle() const {
  const qint64 count = mostEntries();
  if (count <= 0) return std::numeric_limits<double>::infinity();
  return kFullCircle / static_cast<double>(count);
}

double RadarChartView::yRange() const {
  return yAxis_->axisRange();
}

double RadarChartView::radius() const {
  const QRectF content = viewPortHandler()->contentRect();
  // The smaller half keeps the circle inside the content: 300 by 200 gives a radius of 100.
  return std::min(content.width() / 2, content.height() / 2);
}

double RadarChartView::chartYMax() const {
  return yAxis_->_axisMaximum();
}

double RadarChartView::chartYMin() const {
  return yAxis_->_axisMinimum();
}

double RadarChartView::requiredLegendOffset() const {
  const auto chartLegend = legend();
  return chartLegend ? gfx::Font::pointSizeOf(chartLegend->font()) * 4.0 : 0.0;
}

bool RadarChartView::drawsCategoryLabels() const {
  const auto axis = xAxis();
  return axis && axis->isEnabled() && axis->isDrawLabelsEnabled();
}

double RadarChartView::requiredBaseOffset() const {
  return drawsCategoryLabels() ? xAxis()->labelRotatedWidth() : kBaseOffset;
}

double RadarChartView::leastOffset() const {
  const double least = minOffset();
  return drawsCategoryLabels() ? std::max(least, xAxis()->labelRotatedWidth()) : least;
}

qint64 RadarChartView::indexForAngle(double angle) const {
  const double a = ChartUtils::normalizedAngle(angle - rotationAngle());
  const qint64 count = mostEntries();
  const double slice = sliceAngle();
  for (qint64 i = 0; i < count; ++i) {
    // The upper edge of spoke i's band. Five entries give a slice of 72 and edges at 36, 108, 180,
    // 252 and 324. An angle of 50 is past 36 but below 108, so it belongs to spoke 1.
    const double reference = slice * static_cast<double>(i + 1) - slice * 0.5;
    if (reference > a) return i;
  }
  // Beyond the last edge the angle is in the first spoke's band again, which reaches across 360:
  // with five entries, 340 belongs to spoke 0.
  return 0;
}

// --- Data flow

void RadarChartView::calcMinMax() {
  const auto current = data();
  if (!current) return;
  yAxis_->calculateWithMin(current->getYMin(AxisDependency::left),
                           current->getYMax(AxisDependency::left));
  // With five entries the axis runs from 0 to 5, one past the last index.
  xAxis()->calculateWithMin(0, static_cast<double>(mostEntries()));
}

void RadarChartView::notifyDataSetChanged() {
  // Must run first: the axis renderers below are handed the extremes it sets.
  calcMinMax();
  if (yAxisRenderer_)
    yAxisRenderer_->computeAxisWithMin(yAxis_->_axisMinimum(), yAxis_->_axisMaximum(),
                                       yAxis_->isInverted());
  if (xAxisRenderer_)
    xAxisRenderer_->computeAxisWithMin(xAxis()->_axisMinimum(), xAxis()->_axisMaximum(), false);
  const auto current = data();
  const auto chartLegend = legend();
  // A custom legend keeps its own entries; others are computed again from the data.
  if (current && chartLegend && !chartLegend->isLegendCustom())
    legendRenderer()->computeLegend(current);
  calculateOffsets();
  setNeedsDisplay();
}

void RadarChartView::drawRect(const QRectF& rect) {
  PieRadarChartViewBase::drawRect(rect);
  if (!data()) return;
  QPainter* context = NSUIGraphicsGetCurrentContext();
  if (!context) return;

  const auto x = xAxis();
  if (xAxisRenderer_) {
    if (x->isEnabled())
      xAxisRenderer_->computeAxisWithMin(x->_axisMinimum(), x->_axisMaximum(), false);
    xAxisRenderer_->renderAxisLabels(context);
  }
  const auto dataRenderer = renderer();
  // Later calls paint over earlier ones, so the web lies beneath the polygons, and highlights and
  // texts lie above them. Changing this order changes what covers what.
  if (drawWeb()) dataRenderer->drawExtras(context);
  yAxisRenderer_->renderLimitLines(context);
  dataRenderer->drawData(context);
  if (valuesToHighlight()) dataRenderer->drawHighlighted(context, indicesToHighlight());
  yAxisRenderer_->renderAxisLabels(context);
  dataRenderer->drawValues(context);
  legendRenderer()->renderLegend(context);
  drawDescriptionWithContext(context);
  // Has to follow drawHighlighted(), which stores in each highlight it draws the position that
  // belongs to it.
  drawMarkersWithContext(context);
}

}  // namespace chartengine
