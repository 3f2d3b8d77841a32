/*
 * Draws scatter data in separate passes: the shapes, the value labels and the highlight lines.
 * Each pass locks the weakly held data provider, asks it for the scatter data and the transformer
 * of a set's axis, and scales y by the animator's phase before mapping to pixels. Shapes are
 * delegated to the renderer object each data set supplies. The passes share no results, so every
 * one of them applies its own visibility and bounds checks.
 */
#include "chartengine/kinds/scatter/ScatterChartRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/IShapeRenderer.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataProvider.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

ScatterChartRenderer::ScatterChartRenderer(std::weak_ptr<ScatterChartDataProvider> dataProvider,
                                           std::shared_ptr<Animator> animator,
                                           std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineScatterCandleRadarRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

void ScatterChartRenderer::drawData(QPainter* context) {
  const auto provider = dataProvider();
  const auto scatter = provider ? provider->scatterData() : nullptr;
  // A provider that is gone leaves scatter null as well, so this one test covers both.
  if (!context || !scatter) return;
  const qint64 count = scatter->dataSetCount();
  for (qint64 i = 0; i < count; ++i) {
    const auto set = scatter->getDataSetByIndex(i);
    if (!set || !set->isVisible()) continue;
    // Hidden sets are passed over before this check, so a set of the wrong kind is fatal only
    // while it is visible.
    const auto* scatterSet = dynamic_cast<const IScatterChartDataSet*>(set.get());
    if (!scatterSet)
      chartFatalError("Datasets for ScatterChartRenderer must conform to IScatterChartDataSet");
    drawDataSet(context, *scatterSet);
  }
}

void ScatterChartRenderer::drawDataSet(QPainter* context, const IScatterChartDataSet& dataSet) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  if (!context || !provider || !handler || !currentAnimator) return;
  const auto transformer = provider->getTransformer(dataSet.axisDependency());
  if (!transformer) return;
  const double phaseY = currentAnimator->phaseY();
  const qint64 entryCount = dataSet.entryCount();
  const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
  const auto shapeRenderer = dataSet.shapeRenderer();
  if (!shapeRenderer) {
    std::printf("There's no IShapeRenderer specified for ScatterDataSet\n");
    std::fflush(stdout);
    return;
  }

  // Shape renderers change colours and line width and leave them so; restoring the state is this
  // method's duty towards them.
  ChartPainting::SavedState saved(*context);
  // The x phase reveals entries by count, rounded up: 10 entries at phase 0.25 give 2.5, so 3 are
  // drawn. The clamp keeps a phase above 1 from reading past the end and one below 0 from giving a
  // negative bound. The inner max keeps the upper limit from falling below the lower one, which
  // std::clamp requires.
  const qint64 bound = std::clamp<qint64>(
      ChartNumbers::ceilToInt64(static_cast<double>(entryCount) * currentAnimator->phaseX()), 0,
      std::max<qint64>(entryCount, 0));
  for (qint64 j = 0; j < bound; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    if (!entry) continue;
    const QPointF point = mapValuePoint(matrix, entry->x(), entry->y() * phaseY);
    // Ending the loop here relies on entries in ascending x order: once one lies beyond the right
    // edge, the rest do too. An entry off the left, top or bottom is just skipped, since a later
    // one may be visible.
    if (!handler->isInBoundsRight(point.x())) break;
    if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
    const NSUIColor color = dataSet.colorAt(j);
    // A missing colour becomes transparent and the renderer still runs, so a shape that paints its
    // hole separately can still do so.
    shapeRenderer->renderShape(*context, dataSet, handler.get(), point,
                               color ? *color : QColor(Qt::transparent));
  }
}

void ScatterChartRenderer::drawValues(QPainter* context) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  const auto scatter = provider ? provider->scatterData() : nullptr;
  if (!context || !scatter || !handler || !currentAnimator) return;
  if (!isDrawingValuesAllowed(provider.get())) return;
  const std::vector<IChartDataSetPtr> dataSets = scatter->dataSets();
  // One set of another kind suppresses the labels of all sets, and does so before anything is
  // drawn. It also guarantees that the reference cast in the loop below cannot throw.
  for (const auto& set : dataSets)
    if (!dynamic_cast<const IScatterChartDataSet*>(set.get())) return;

  const double phaseY = currentAnimator->phaseY();
  for (size_t i = 0; i < dataSets.size(); ++i) {
    const auto& dataSet = dynamic_cast<const IScatterChartDataSet&>(*dataSets[i]);
    if (!shouldDrawValues(dataSet)) continue;
    const auto formatter = dataSet.valueFormatter();
    const auto transformer = provider->getTransformer(dataSet.axisDependency());
    if (!formatter || !transformer) continue;
    const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
    const double shapeSize = dataSet.scatterShapeSize();
    // The label attributes are a member reused across sets; the font is set once per set and the
    // colour per entry.
    labelAttributes_.font = dataSet.valueFont();
    const double lineHeight = ChartPainting::lineHeight(labelAttributes_.font);
    xBounds_.set(*provider, dataSet, currentAnimator.get());

    // The last index is inclusive: a min of 4 and a range of 6 cover entries 4 to 10, seven in
    // all.
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min; j <= last; ++j) {
      const auto entry = dataSet.entryForIndex(j);
      // A missing entry ends this set's labels, whereas drawDataSet skips it and goes on.
      if (!entry) break;
      const QPointF point = mapValuePoint(matrix, entry->x(), entry->y() * phaseY);
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
      const QString text =
          formatter->stringForValue(entry->y(), entry, static_cast<qint64>(i), handler.get());
      const NSUIColor textColor = dataSet.valueTextColorAt(j);
      labelAttributes_.foregroundColor = textColor ? *textColor : QColor(Qt::black);
      // Lifted by the full shape size plus one text line: for a point at y 100, size 10 and line
      // height 12, the text is placed at y 78, centred on the point's x.
      ChartUtils::drawAlignedText(context, text,
                                  QPointF(point.x(), point.y() - shapeSize - lineHeight),
                                  NSTextAlignment::center, labelAttributes_);
    }
  }
}

void ScatterChartRenderer::drawExtras(QPainter*) {}

void ScatterChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = dataProvider();
  const auto currentAnimator = animator();
  const auto scatter = provider ? provider->scatterData() : nullptr;
  if (!context || !scatter || !currentAnimator) return;
  const double chartXMax = provider->chartXMax();
  // Covers the whole loop, as stroke colour, width and dash are set again for each highlight.
  ChartPainting::SavedState saved(*context);
  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = scatter->getDataSetByIndex(highlight->dataSetIndex());
    // An index that yields no set gives a null pointer here, and the cast passes it on as null, so
    // the next test handles both cases.
    const auto* dataSet = dynamic_cast<const IScatterChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isHighlightEnabled()) continue;
    const auto entry = dataSet->entryForXValue(highlight->x());
    // The entry serves only to decide whether the highlight is drawn; the position below comes
    // from the highlight's own x and y.
    if (!entry || !isInBoundsX(entry, *dataSet)) continue;
    ChartPainting::setStrokeColor(*context, dataSet->highlightColor());
    ChartPainting::setLineWidth(*context, dataSet->highlightLineWidth());
    ChartPainting::setLineDash(*context, dataSet->highlightLineDashPhase(),
                               dataSet->highlightLineDashLengths());
    const double phaseX = currentAnimator->phaseX();
    const double x = highlight->x();
    const double y = highlight->y() * currentAnimator->phaseY();
    // Holds back highlights that the x animation has not reached: with a chart maximum of 20 and a
    // phase of 0.5, those beyond x 10 are skipped. Unlike the entry bound in drawDataSet, this
    // limit goes by value and not by count.
    if (x > chartXMax * phaseX) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;
    const QPointF point = transformer->pixelForValuesWithX(x, y);
    // Writes the pixel position into the caller's highlight object, so it can be read there after
    // drawing. Highlights skipped above keep whatever position they had before.
    highlight->setDrawWithPt(point);
    drawHighlightLines(context, point, *dataSet);
  }
}

}  // namespace chartengine
