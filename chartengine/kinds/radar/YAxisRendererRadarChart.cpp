/*
 * Computes the values along a radar chart's radial axis and draws their labels and the limit lines
 * in polar coordinates. computeAxisValuesWithMin stores the entries and the new axis ends in the
 * axis object, and renderAxisLabels later reads both from there, so the values must be computed
 * before the labels are drawn. Value differences become pixel distances through the chart's
 * factor, and angles start at its rotation angle.
 */
#include "chartengine/kinds/radar/YAxisRendererRadarChart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/radar/RadarAxisValues.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/YAxis.h"

namespace chartengine {
namespace {

// Between the first spoke and its labels.
constexpr double kLabelOffset = 10;

}  // namespace

YAxisRendererRadarChart::YAxisRendererRadarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                                                 std::shared_ptr<YAxis> yAxis,
                                                 std::weak_ptr<RadarChartView> chart)
    : YAxisRenderer(std::move(viewPortHandler), std::move(yAxis), nullptr),
      chart_(std::move(chart)) {}

void YAxisRendererRadarChart::computeAxisValuesWithMin(double min, double max) {
  const auto radial = std::dynamic_pointer_cast<YAxis>(axis());
  if (!radial) return;
  AxisValueRule rule;
  rule.labelCount = radial->labelCount();
  rule.granularityEnabled = radial->isGranularityEnabled();
  rule.granularity = radial->granularity();
  rule.forceLabelsEnabled = radial->isForceLabelsEnabled();
  // Read before the values are rewritten: it needs the previous computation's entries.
  rule.centerAxisLabels = radial->isCenterAxisLabelsEnabled();
  qint64 decimals = radial->decimals();
  // A reference into the axis, so the computation rewrites the axis's own entries in place;
  // decimals is a local copy and has to be written back afterwards.
  std::vector<double>& entries = radial->entriesStorage();
  computeRadarAxisValues(min, max, rule, entries, radial->centeredEntriesStorage(), decimals);
  radial->setDecimals(decimals);
  // Without entries there is no first or last value to read, so the axis keeps its earlier
  // minimum, maximum and range.
  if (entries.empty()) return;
  // The ends follow the entries, not the min and max passed in: entries 0, 20, 40, 60, 80, 100
  // give an axis from 0 to 100 with a range of 100.
  radial->set_axisMinimum(entries.front());
  radial->set_axisMaximum(entries.back());
  radial->setAxisRange(std::fabs(entries.back() - entries.front()));
}

void YAxisRendererRadarChart::renderAxisLabels(QPainter* context) {
  const auto radial = std::dynamic_pointer_cast<YAxis>(axis());
  const auto view = chart();
  if (!context || !radial || !view || !radial->isEnabled() || !radial->isDrawLabelsEnabled())
    return;
  ChartTextAttributes attributes;
  attributes.font = radial->labelFont();
  if (const NSUIColor color = radial->labelTextColor()) attributes.foregroundColor = *color;
  const QPointF center = view->centerOffsets();
  const double factor = view->factor();
  const double lineHeight = ChartPainting::lineHeight(attributes.font);
  const double rotation = view->rotationAngle();

  const qint64 count = radial->entryCount();
  for (qint64 j = 0; j < count; ++j) {
    // The last entry belongs to the outermost ring; it ends the loop here when its label is
    // switched off.
    if (j == count - 1 && !radial->isDrawTopYLabelEntryEnabled()) break;
    // Measured from the axis minimum, which lies at the centre: with a minimum of 20 and a factor
    // of 1.5, the entry 60 lands 60 pixels out.
    const double distance =
        (radial->entries()[static_cast<size_t>(j)] - radial->_axisMinimum()) * factor;
    const QPointF point = ChartUtils::pointOnCircle(center, distance, rotation);
    ChartUtils::drawAlignedText(context, radial->getFormattedLabel(j),
                                QPointF(point.x() + kLabelOffset, point.y() - lineHeight),
                                NSTextAlignment::left, attributes);
  }
}

void YAxisRendererRadarChart::renderLimitLines(QPainter* context) {
  const auto radial = std::dynamic_pointer_cast<YAxis>(axis());
  const auto view = chart();
  if (!context || !radial || !view || !view->data() || radial->limitLines().empty()) return;
  // Colour, width and dash are set anew for each line below; the saved state keeps them from
  // leaking into later drawing.
  ChartPainting::SavedState saved(*context);
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const QPointF center = view->centerOffsets();
  const double rotation = view->rotationAngle();
  const qint64 count = view->mostEntries();

  for (const auto& line : radial->limitLines()) {
    if (!line || !line->isEnabled()) continue;
    ChartPainting::setStrokeColor(*context, line->lineColor());
    ChartPainting::setLineWidth(*context, line->lineWidth());
    ChartPainting::setLineDash(*context, line->lineDashPhase(), line->lineDashLengths());
    const double distance = (line->limit() - view->chartYMin()) * factor;
    QPainterPath polygon;
    // One corner per spoke at the same distance, so the line runs parallel to the web's rings.
    // With a slice angle of 72 and five spokes the corners lie at 0, 72, 144, 216 and 288 degrees
    // plus the rotation.
    for (qint64 j = 0; j < count; ++j) {
      const QPointF point = ChartUtils::pointOnCircle(
          center, distance, sliceAngle * static_cast<double>(j) + rotation);
      if (j == 0) {
        polygon.moveTo(point);
      } else {
        polygon.lineTo(point);
      }
    }
    // Draws the edge from the last corner back to the first, which the loop leaves open.
    polygon.closeSubpath();
    context->strokePath(polygon, context->pen());
  }
}

}  // namespace chartengine
