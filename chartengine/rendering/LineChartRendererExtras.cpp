// Value labels, circles and highlight lines of the line chart renderer.

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/data/EntryStates.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// The lift of a label above its point, in circle radii: a radius of 8 gives 14 before any halving.
constexpr double kValueOffsetFactor = 1.75;

// An unset colour falls back to opaque black, so label text has a colour even when the data set
// gives none.
QColor colorOrBlack(const NSUIColor& color) {
  return color ? *color : QColor(Qt::black);
}

// The circle of radius `radius` about `center` as one closed sub-path turning counter-clockwise
// on screen, the way the drawing context adds an ellipse.
void addCircle(QPainterPath& path, QPointF center, double radius) {
  const QRectF rect(center.x() - radius, center.y() - radius, radius * 2, radius * 2);
  // Starts at three o'clock, where arcTo begins for angle 0. From any other position arcTo would
  // first add a straight line to the arc's start and spoil the outline.
  path.moveTo(center.x() + radius, center.y());
  path.arcTo(rect, 0, 360);
  path.closeSubpath();
}

}  // namespace

// Labels the entries of each line data set inside the content area. Positions come from the entry
// columns, scaled by the y phase; the entry object is fetched only for the text. A data set
// without a formatter or transformer is skipped and the rest are still drawn.
void LineChartRenderer::drawValues(QPainter* context) {
  const auto provider = dataProvider();
  const auto currentAnimator = animator();
  const auto handler = viewPortHandler();
  if (!context || !provider || !currentAnimator || !handler) return;
  const auto lineData = provider->lineData();
  if (!lineData) return;
  if (!isDrawingValuesAllowed(provider.get())) return;

  const double phaseX = ChartNumbers::clampedPhase(currentAnimator->phaseX());
  const double phaseY = currentAnimator->phaseY();
  const std::vector<IChartDataSetPtr> dataSets = lineData->dataSets();
  // The index is handed to the formatter as the data set's position, so it also counts the sets
  // that are skipped here.
  for (size_t i = 0; i < dataSets.size(); ++i) {
    const auto* dataSet = dynamic_cast<const ILineChartDataSet*>(dataSets[i].get());
    if (!dataSet || !shouldDrawValues(*dataSet)) continue;
    const auto formatter = dataSet->valueFormatter();
    if (!formatter) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;

    // Truncated to whole units first, then halved by integer division when there are no circles to
    // clear: a radius of 3 gives 5.25, so 5 with circles and 2 without.
    qint64 offset = ChartNumbers::truncatedToInt64(dataSet->circleRadius() * kValueOffsetFactor);
    if (!dataSet->isDrawCirclesEnabled()) offset = offset / 2;
    const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
    // The bounds are one member shared by the drawing methods, so they must be set anew for each
    // data set before its window is read.
    xBounds_.set(*provider, *dataSet, currentAnimator.get());
    // An exclusive end that grows with the x phase: with min 10, max 20 and phase 0.5 it is 15, so
    // entries 10 to 14 are labelled.
    const qint64 end =
        ChartNumbers::ceilToInt64(static_cast<double>(xBounds_.min) +
                                  static_cast<double>(xBounds_.max - xBounds_.min) * phaseX);

    ChartTextAttributes attributes;
    attributes.font = dataSet->valueFont();
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    const EntryColumns& columns = columnsOf(*dataSet);
    for (qint64 j = xBounds_.min; j < end; ++j) {
      if (j >= columns.count() || !columns.isPresent(j)) break;
      const QPointF point = mapValuePoint(matrix, columns.x(j), columns.y(j) * phaseY);
      // Ending the loop here relies on points running left to right: once one is past the right
      // edge, so are the later ones. A point off to the left, above or below is only skipped,
      // since a later one may be inside.
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
      const ChartDataEntryPtr entry = dataSet->entryForIndex(j);
      if (!entry) break;
      // The text takes the entry's full y, without the phase, so during an animation the label
      // moves but its number doesn't count up.
      const QString text =
          formatter->stringForValue(entry->y(), entry, static_cast<qint64>(i), handler.get());
      attributes.foregroundColor = colorOrBlack(dataSet->valueTextColorAt(j));
      const QSizeF size = ChartUtils::sizeOfText(text, attributes);
      // Taking off half the text's width centres it on the point despite the left alignment.
      // Vertically, a point at y 100 with offset 5 and line height 12 puts the text at 83.
      ChartUtils::drawAlignedText(context, text,
                                  QPointF(point.x() - size.width() * 0.5,
                                          point.y() - static_cast<double>(offset) - lineHeight),
                                  NSTextAlignment::left, attributes);
    }
  }
}

// Draws the circles on the entries of each visible line data set that has them enabled, using the
// same column lookup and bounds tests as the value labels.
void LineChartRenderer::drawExtras(QPainter* context) {
  const auto provider = dataProvider();
  const auto currentAnimator = animator();
  const auto handler = viewPortHandler();
  if (!context || !provider || !currentAnimator || !handler) return;
  const auto lineData = provider->lineData();
  if (!lineData) return;

  const double phaseY = currentAnimator->phaseY();
  ChartPainting::SavedState saved(*context);
  context->setPen(Qt::NoPen);
  for (const IChartDataSetPtr& set : lineData->dataSets()) {
    const auto* dataSet = dynamic_cast<const ILineChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isVisible() || !dataSet->isDrawCirclesEnabled() ||
        dataSet->entryCount() == 0) {
      continue;
    }
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;
    const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
    xBounds_.set(*provider, *dataSet, currentAnimator.get());

    const double radius = dataSet->circleRadius();
    const double holeRadius = dataSet->circleHoleRadius();
    // A hole needs a size above zero and below the circle's: radius 8 with hole 4 has one, while a
    // hole of 0 or 8 leaves a plain disc.
    const bool drawHole =
        dataSet->isDrawCircleHoleEnabled() && radius > holeRadius && holeRadius > 0;
    const NSUIColor holeColor = dataSet->circleHoleColor();
    // An unset hole colour counts as transparent. This also guards the dereference in the other
    // branch, which paints a hole only when its colour is set.
    const bool transparentHole = drawHole && (!holeColor || *holeColor == QColor(Qt::transparent));

    const EntryColumns& columns = columnsOf(*dataSet);
    // Inclusive, unlike the end used for the labels, hence the <= in the loop.
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min; j <= last; ++j) {
      if (j >= columns.count() || !columns.isPresent(j)) break;
      const QPointF point = mapValuePoint(matrix, columns.x(j), columns.y(j) * phaseY);
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;

      const NSUIColor circleColor = dataSet->getCircleColor(j);
      // An entry without a circle colour is filled with transparent, which leaves no mark.
      const QColor fillColor = circleColor ? *circleColor : QColor(Qt::transparent);
      const QRectF circle(point.x() - radius, point.y() - radius, radius * 2, radius * 2);
      if (transparentHole) {
        // The circle and a three-quarter arc of the hole, both turning the same way, filled by
        // the non-zero rule.
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        addCircle(path, point, radius);
        const QRectF hole(point.x() - holeRadius, point.y() - holeRadius, holeRadius * 2,
                          holeRadius * 2);
        path.moveTo(point.x() + holeRadius, point.y());
        path.arcTo(hole, 0, 270);
        context->fillPath(path, fillColor);
      } else {
        QPainterPath disc;
        disc.addEllipse(circle);
        context->fillPath(disc, fillColor);
        // The hole is painted over the disc, so it has to come second or the disc would cover it.
        if (drawHole) {
          QPainterPath hole;
          hole.addEllipse(QRectF(point.x() - holeRadius, point.y() - holeRadius, holeRadius * 2,
                                 holeRadius * 2));
          context->fillPath(hole, *holeColor);
        }
      }
    }
  }
}

// Marks each highlight that passes the checks with lines through its point. The entry found for
// its x only decides whether to draw; the position comes from the highlight's own x and y.
void LineChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = dataProvider();
  const auto currentAnimator = animator();
  if (!context || !provider || !currentAnimator) return;
  const auto lineData = provider->lineData();
  if (!lineData) return;

  const double xMax = provider->chartXMax();
  ChartPainting::SavedState saved(*context);
  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = lineData->getDataSetByIndex(highlight->dataSetIndex());
    // A missing set and one of another kind both end up as null here, so a single test covers
    // them.
    const auto* dataSet = dynamic_cast<const ILineChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isHighlightEnabled()) continue;
    const ChartDataEntryPtr entry = dataSet->entryForXValue(highlight->x());
    if (!entry) continue;
    if (entry->state() != EntryStates::visible()) continue;
    if (!isInBoundsX(entry, *dataSet)) continue;

    // The stroke is set per highlight because drawHighlightLines draws with whatever pen the
    // context holds.
    ChartPainting::setStrokeColor(*context, dataSet->highlightColor());
    ChartPainting::setLineWidth(*context, dataSet->highlightLineWidth());
    ChartPainting::setLineDash(*context, dataSet->highlightLineDashPhase(),
                               dataSet->highlightLineDashLengths());

    const double x = highlight->x();
    const double y = highlight->y() * currentAnimator->phaseY();
    // Holds back highlights the x animation hasn't reached: with a chart maximum of 200 and phase
    // 0.25 the limit is 50, so one at x 60 is skipped.
    if (x > xMax * currentAnimator->phaseX()) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;
    const QPointF point = transformer->pixelForValuesWithX(x, y);
    // The pixel position is written back into the caller's highlight object. A highlight skipped
    // above keeps the position it had.
    highlight->setDrawWithPt(point);
    drawHighlightLines(context, point, *dataSet);
  }
}

}  // namespace chartengine
