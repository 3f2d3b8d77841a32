/*
 * Paints a radar chart by polar placement: an entry's index times the slice angle gives the
 * direction, and its value above the axis minimum times the chart's factor gives the distance from
 * the centre. Polygons, value texts and highlights apply the animator's phases to this in the same
 * way, so they stay aligned during an animation, while the web leaves the phases out and stands
 * still. The passes are separate calls whose order the chart decides. They share the chart
 * pointer, the animator and two members: the segment buffer and the last highlight point.
 */
#include "chartengine/kinds/radar/RadarChartRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/radar/IRadarChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartData.h"
#include "chartengine/kinds/radar/RadarChartDataEntry.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Animator.h"

namespace chartengine {
namespace {

// Between a corner and its value text.
constexpr double kValueOffset = 5;

// The bounding square of a circle, as addEllipse takes it: radius 4 around (10, 20) gives a square
// from (6, 16) with sides of 8.
QRectF squareAround(QPointF point, double radius) {
  return QRectF(point.x() - radius, point.y() - radius, 2 * radius, 2 * radius);
}

}  // namespace

RadarChartRenderer::RadarChartRenderer(std::weak_ptr<RadarChartView> chart,
                                       std::shared_ptr<Animator> animator,
                                       std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineRadarRenderer(std::move(animator), std::move(viewPortHandler)),
      chart_(std::move(chart)) {}

// --- Polygons

void RadarChartRenderer::drawData(QPainter* context) {
  // The local shared_ptr keeps the chart alive until the pass ends, since chart_ itself is weak.
  const auto view = chart();
  const auto current = view ? view->data() : nullptr;
  if (!context || !current) return;
  const qint64 mostEntries = view->mostEntries();
  for (const auto& set : current->dataSets()) {
    const auto* radarSet = dynamic_cast<const IRadarChartDataSet*>(set.get());
    if (radarSet && radarSet->isVisible()) drawDataSet(context, *radarSet, mostEntries);
  }
}

void RadarChartRenderer::drawDataSet(QPainter* context, const IRadarChartDataSet& dataSet,
                                     qint64 mostEntries) {
  const auto view = chart();
  const auto currentAnimator = animator();
  if (!context || !view || !currentAnimator) return;
  ChartPainting::SavedState saved(*context);

  const double phaseX = currentAnimator->phaseX();
  const double phaseY = currentAnimator->phaseY();
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const QPointF center = view->centerOffsets();
  const double rotation = view->rotationAngle();
  const double yMin = view->chartYMin();

  QPainterPath path;
  bool placed = false;
  const qint64 count = dataSet.entryCount();
  for (qint64 j = 0; j < count; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    if (!entry) continue;
    // With an axis from 0 to 100 and a radius of 200 the factor is 2, so a value of 50 lies 100
    // from the centre, or 50 at phaseY 0.5. With five entries the slice is 72 degrees and entry 2
    // stands at 144 plus the rotation. The rotation is added after phaseX, so the animation fans
    // the corners out from the first spoke and does not turn the chart.
    const QPointF point =
        ChartUtils::pointOnCircle(center, phaseY * (factor * (entry->y() - yMin)),
                                  phaseX * (sliceAngle * static_cast<double>(j)) + rotation);
    // A NaN value has no place on its spoke. Its corner is left out, and the edge runs straight
    // from the corner before it to the one after it.
    if (std::isnan(point.x())) continue;
    if (placed) {
      path.lineTo(point);
    } else {
      path.moveTo(point);
      placed = true;
    }
  }
  // Without a corner there is no polygon (and no current point to draw a line from).
  if (!placed) return;
  // A set of 3 entries beside a largest set of 5 has corners on spokes 0 to 2 only. Going back
  // through the centre keeps the closing edge from cutting across the area of spokes 3 and 4,
  // where the set has no values.
  if (count < mostEntries) path.lineTo(center);
  path.closeSubpath();

  const bool filled = dataSet.isDrawFilledEnabled();
  if (filled) {
    if (const auto fill = dataSet.fill()) {
      drawFilledPath(context, path, *fill, dataSet.fillAlpha());
    } else {
      drawFilledPath(context, path, dataSet.fillColor(), dataSet.fillAlpha());
    }
  }
  if (!filled || dataSet.fillAlpha() < 1) {
    ChartPainting::setStrokeColor(*context, dataSet.colorAt(0));
    ChartPainting::setLineWidth(*context, dataSet.lineWidth());
    // The outline is drawn at full opacity, so fillAlpha affects the fill alone.
    context->setOpacity(1);
    context->strokePath(path, context->pen());
  }
}

// --- Web

void RadarChartRenderer::drawExtras(QPainter* context) {
  drawWeb(context);
}

void RadarChartRenderer::drawWeb(QPainter* context) {
  const auto view = chart();
  if (!context || !view || !view->data()) return;
  const qint64 count = view->mostEntries();
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const double rotation = view->rotationAngle();
  const QPointF center = view->centerOffsets();
  ChartPainting::SavedState saved(*context);
  auto& segments = webLineSegmentsBuffer_;

  ChartPainting::setLineWidth(*context, view->webLineWidth());
  ChartPainting::setStrokeColor(*context, view->webColor());
  context->setOpacity(view->webAlpha());
  // Skipping 1 of 10 spokes gives a step of 2 and draws spokes 0, 2, 4, 6 and 8. The step must
  // stay at least 1 or the loop below would not end; the chart's setter ensures this by raising
  // negative counts to 0.
  const qint64 step = view->skipWebLineCount() + 1;
  // Equals the chart's radius while the axis range is positive. With an empty range the factor is
  // 0 and the spokes shrink to the centre.
  const double spokeLength = view->yRange() * factor;
  segments.clear();
  for (qint64 i = 0; i < count; i += step) {
    segments.push_back(center);
    segments.push_back(ChartUtils::pointOnCircle(center, spokeLength,
                                                 sliceAngle * static_cast<double>(i) + rotation));
  }
  ChartPainting::strokeLineSegments(*context, segments.data(), std::ssize(segments));

  ChartPainting::setLineWidth(*context, view->innerWebLineWidth());
  ChartPainting::setStrokeColor(*context, view->innerWebColor());
  context->setOpacity(view->webAlpha());
  const double yMin = view->chartYMin();
  // The spokes have to be out of the buffer before the rings are collected, or they would be
  // stroked a second time with the ring pen.
  segments.clear();
  for (double value : view->yAxis()->entries()) {
    // On an axis from 20 to 120 with a factor of 2, the ring for label 70 has a radius of 100. A
    // label equal to the minimum gives a ring of radius 0.
    const double ringRadius = (value - yMin) * factor;
    // Rings visit each spoke, whatever the skip count, so their corners match those of the
    // polygons.
    for (qint64 i = 0; i < count; ++i) {
      const auto angle = [&](qint64 spoke) {
        return sliceAngle * static_cast<double>(spoke) + rotation;
      };
      segments.push_back(ChartUtils::pointOnCircle(center, ringRadius, angle(i)));
      // For the last spoke, i + 1 equals count, whose angle is a full 360 degrees beyond the first
      // one's. The ring therefore closes without a special case.
      segments.push_back(ChartUtils::pointOnCircle(center, ringRadius, angle(i + 1)));
    }
  }
  ChartPainting::strokeLineSegments(*context, segments.data(), std::ssize(segments));
}

// --- Values

void RadarChartRenderer::drawValues(QPainter* context) {
  const auto view = chart();
  const auto current = view ? view->data() : nullptr;
  const auto currentAnimator = animator();
  if (!context || !current || !currentAnimator) return;
  const double phaseX = currentAnimator->phaseX();
  const double phaseY = currentAnimator->phaseY();
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const QPointF center = view->centerOffsets();

  const qint64 dataSetCount = current->dataSetCount();
  for (qint64 i = 0; i < dataSetCount; ++i) {
    const auto set = current->getDataSetByIndex(i);
    const auto* radarSet = dynamic_cast<const IRadarChartDataSet*>(set.get());
    if (!radarSet || !shouldDrawValues(*radarSet)) continue;
    const auto formatter = radarSet->valueFormatter();
    // Without a formatter there is no text to show, so the whole set is passed over.
    if (!formatter) continue;
    ChartTextAttributes attributes;
    attributes.font = radarSet->valueFont();
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    const qint64 count = radarSet->entryCount();
    for (qint64 j = 0; j < count; ++j) {
      const auto entry = radarSet->entryForIndex(j);
      if (!entry) continue;
      const QPointF point = ChartUtils::pointOnCircle(
          center, (entry->y() - view->chartYMin()) * factor * phaseY,
          sliceAngle * static_cast<double>(j) * phaseX + view->rotationAngle());
      // The formatter gets the entry's real value, not the animated one: during an animation the
      // text moves but its number stays the same.
      const QString text = formatter->stringForValue(entry->y(), entry, i, viewPortHandler().get());
      const NSUIColor color = radarSet->valueTextColorAt(j);
      // A null text colour falls back to black.
      attributes.foregroundColor = color ? *color : QColor(0, 0, 0);
      // The text is centred on the corner's x and starts a line height plus the gap above it: for
      // a corner at y 100 and a line height of 15 it is placed at y 80.
      ChartUtils::drawAlignedText(context, text,
                                  QPointF(point.x(), point.y() - kValueOffset - lineHeight),
                                  NSTextAlignment::center, attributes);
    }
  }
}

// --- Highlights

void RadarChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto view = chart();
  // The line width and dash of the indicator come from RadarChartData, so a chart holding another
  // kind of data draws no highlights.
  const auto radarData = view ? std::dynamic_pointer_cast<RadarChartData>(view->data()) : nullptr;
  const auto currentAnimator = animator();
  if (!context || !radarData || !currentAnimator) return;
  ChartPainting::SavedState saved(*context);
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const QPointF center = view->centerOffsets();
  const double phaseX = currentAnimator->phaseX();
  const double phaseY = currentAnimator->phaseY();

  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = radarData->getDataSetByIndex(highlight->dataSetIndex());
    const auto* radarSet = dynamic_cast<const IRadarChartDataSet*>(set.get());
    if (!radarSet || !radarSet->isHighlightEnabled()) continue;
    const double x = highlight->x();
    // NaN and infinity name no entry and must be sorted out before the conversion to an integer
    // index.
    if (!std::isfinite(x)) continue;
    // A fractional x is cut down to its entry: 2.7 picks entry 2.
    const auto entry = radarSet->entryForIndex(ChartNumbers::truncatedToInt64(x));
    if (!std::dynamic_pointer_cast<RadarChartDataEntry>(entry)) continue;
    if (!isInBoundsX(entry, *radarSet)) continue;

    ChartPainting::setLineWidth(*context, radarData->highlightLineWidth());
    ChartPainting::setLineDash(*context, radarData->highlightLineDashPhase(),
                               radarData->highlightLineDashLengths());
    ChartPainting::setStrokeColor(*context, radarSet->highlightColor());

    const QPointF point =
        ChartUtils::pointOnCircle(center, (entry->y() - view->chartYMin()) * factor * phaseY,
                                  sliceAngle * x * phaseX + view->rotationAngle());
    highlightPointBuffer_ = point;
    highlight->setDrawWithX(point.x(), point.y());
    drawHighlightLines(context, point, *radarSet);

    // An entry with a NaN value passes the checks above but has no point to put a circle around.
    if (radarSet->isDrawHighlightCircleEnabled() && !std::isnan(point.x()) &&
        !std::isnan(point.y())) {
      NSUIColor strokeColor = radarSet->highlightCircleStrokeColor();
      // The fallback is chosen before the alpha is applied, so the set's own colour is made
      // translucent in the same way as an explicit stroke colour.
      if (!strokeColor) strokeColor = radarSet->colorAt(0);
      if (radarSet->highlightCircleStrokeAlpha() < 1)
        strokeColor = NSUIColorWithAlpha(strokeColor, radarSet->highlightCircleStrokeAlpha());
      drawHighlightCircle(context, point, radarSet->highlightCircleInnerRadius(),
                          radarSet->highlightCircleOuterRadius(),
                          radarSet->highlightCircleFillColor(), strokeColor,
                          radarSet->highlightCircleStrokeWidth());
    }
  }
}

void RadarChartRenderer::drawHighlightCircle(QPainter* context, QPointF point, double innerRadius,
                                             double outerRadius, const NSUIColor& fillColor,
                                             const NSUIColor& strokeColor, double strokeWidth) {
  if (!context) return;
  ChartPainting::SavedState saved(*context);
  if (fillColor) {
    QPainterPath disc;
    // Under the odd-even rule the area inside both ellipses counts twice and stays unfilled, which
    // leaves a ring. With radii 3 and 4 the ring is 1 wide. A winding fill could paint over the
    // hole.
    disc.setFillRule(Qt::OddEvenFill);
    disc.addEllipse(squareAround(point, outerRadius));
    if (innerRadius > 0) disc.addEllipse(squareAround(point, innerRadius));
    context->fillPath(disc, *fillColor);
  }
  // Stroked after the fill, so the inner half of the line lies on top of the disc.
  if (strokeColor) {
    QPainterPath outline;
    outline.addEllipse(squareAround(point, outerRadius));
    ChartPainting::setStrokeColor(*context, strokeColor);
    ChartPainting::setLineWidth(*context, strokeWidth);
    context->strokePath(outline, context->pen());
  }
}

}  // namespace chartengine
