/*
 * Paints bubbles as filled discs, writes their sizes on them and rings the highlighted ones. A
 * disc's diameter is a reference length from referenceSize, scaled by diameterOf, and placement
 * decides whether the disc is drawn, skipped or ends the scan. drawHighlighted repeats the steps
 * of drawDataSet, so a change to size or position must be made in both or rings will no longer fit
 * their discs. The bounds, the buffers and the label attributes are members overwritten as drawing
 * goes on, so no value in them outlasts the set or bubble at hand.
 */
#include "chartengine/kinds/bubble/BubbleChartRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"
#include "chartengine/kinds/bubble/BubbleChartDataProvider.h"
#include "chartengine/kinds/bubble/IBubbleChartDataSet.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

double diameterOf(double size, double maxSize, bool normalize, double reference) {
  // The square root makes the disc's area, not its diameter, proportional to the size: 25 out of a
  // maximum of 100 gives a factor of 0.5, hence a quarter of the area. A maximum of 0 gives the
  // full reference and avoids a division by zero. A negative size with a positive maximum gives
  // NaN, which the callers skip. Without normalising, the size itself is the factor.
  const double factor = normalize ? (maxSize == 0 ? 1.0 : std::sqrt(size / maxSize)) : size;
  return reference * factor;
}

QColor colorAtX(const IBubbleChartDataSet& dataSet, double x) {
  // The colour is picked by the entry's x, not by its index in the set: x = 2.7 asks for colour 2.
  // A missing colour comes back as an invalid QColor, which callers must test for.
  const NSUIColor color = dataSet.colorAt(ChartNumbers::truncatedToInt64(x));
  return color ? *color : QColor();
}

// An alpha for a colour: 0 … 1, NaN as 1.
double opacity(double alpha) {
  // Needs its own test because clamp does not turn NaN into a number.
  if (std::isnan(alpha)) return 1;
  return std::clamp(alpha, 0.0, 1.0);
}

}  // namespace

BubbleChartRenderer::BubbleChartRenderer(std::weak_ptr<BubbleChartDataProvider> dataProvider,
                                         std::shared_ptr<Animator> animator,
                                         std::shared_ptr<ViewPortHandler> viewPortHandler)
    : BarLineScatterCandleBubbleRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

double BubbleChartRenderer::referenceSize(const Transformer& transformer) {
  const auto handler = viewPortHandler();
  // Two points one x unit apart; once mapped, their distance is the width of one x step in pixels.
  sizeBuffer_ = {QPointF(0, 0), QPointF(1, 0)};
  const ui::AffineTransform matrix = transformer.valueToPixelMatrix();
  for (QPointF& point : sizeBuffer_)
    point = matrix.map(point);
  // The absolute value keeps the length positive when the mapping runs from right to left.
  const double step = std::fabs(sizeBuffer_[1].x() - sizeBuffer_[0].x());
  const double height = handler ? std::fabs(handler->contentBottom() - handler->contentTop()) : 0;
  // The smaller length wins: a step of 30 in a content 200 high gives 30, and after zooming to a
  // step of 300 it gives 200. Without a handler the height is 0, and so is the result.
  return step < height ? step : height;
}

BubbleChartRenderer::Placement BubbleChartRenderer::placement(const ViewPortHandler& handler,
                                                              QPointF centre, double half) const {
  // Each side is tested with the disc's opposite edge, so a disc that is partly inside still
  // counts as visible. With a content top of 100, a centre at 95 and a half of 10, the lower edge
  // at 105 is inside. The right side comes last, so a disc that also misses another side is
  // reported as skipped and does not end the scan.
  if (!handler.isInBoundsTop(centre.y() + half)) return Placement::skipped;
  if (!handler.isInBoundsBottom(centre.y() - half)) return Placement::skipped;
  if (!handler.isInBoundsLeft(centre.x() + half)) return Placement::skipped;
  if (!handler.isInBoundsRight(centre.x() - half)) return Placement::past;
  return Placement::visible;
}

void BubbleChartRenderer::drawData(QPainter* context) {
  const auto provider = dataProvider();
  const auto bubbles = provider ? provider->bubbleData() : nullptr;
  if (!context || !bubbles) return;
  for (const IChartDataSetPtr& set : bubbles->dataSets()) {
    const auto* bubbleSet = dynamic_cast<const IBubbleChartDataSet*>(set.get());
    if (bubbleSet && bubbleSet->isVisible()) drawDataSet(context, *bubbleSet);
  }
}

void BubbleChartRenderer::drawDataSet(QPainter* context, const IBubbleChartDataSet& dataSet) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  if (!context || !provider || !handler) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const double reference = referenceSize(*pass->transformer);

  ChartPainting::SavedState saved(*context);
  // An outline would make the disc larger than its computed diameter.
  context->setPen(Qt::NoPen);
  const bool normalize = dataSet.isNormalizeSizeEnabled();
  // The last index is included: min 3 and range 4 cover entries 3 to 7.
  const qint64 last = xBounds_.min + xBounds_.range;
  for (qint64 j = xBounds_.min; j <= last; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    const auto* bubble = dynamic_cast<const BubbleChartDataEntry*>(entry.get());
    if (!bubble) continue;
    // Scaling y by the phase moves the bubbles out from value 0 during the animation; their
    // diameter does not change.
    pointBuffer_ = mapValuePoint(pass->matrix, bubble->x(), bubble->y() * pass->phaseY);
    const double diameter = diameterOf(bubble->size(), dataSet.maxSize(), normalize, reference);
    if (std::isnan(diameter)) continue;
    const double half = diameter * 0.5;
    const Placement where = placement(*handler, pointBuffer_, half);
    // Ending the scan here relies on the entries being in ascending order of x.
    if (where == Placement::past) break;
    if (where == Placement::skipped) continue;
    const QColor color = colorAtX(dataSet, bubble->x());
    // A bubble without a colour is left out instead of being painted in a default one.
    if (!color.isValid()) continue;
    context->setBrush(color);
    context->drawEllipse(
        QRectF(pointBuffer_.x() - half, pointBuffer_.y() - half, diameter, diameter));
  }
}

void BubbleChartRenderer::drawValues(QPainter* context) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  const auto bubbles = provider ? provider->bubbleData() : nullptr;
  if (!context || !bubbles || !handler || !currentAnimator) return;
  if (!isDrawingValuesAllowed(provider.get())) return;
  const std::vector<IChartDataSetPtr> dataSets = bubbles->dataSets();
  // One set that is null or of another kind turns off the labels of the whole chart. The loop
  // below depends on this check: it dereferences each set and casts to a reference, which would
  // throw on a mismatch.
  for (const auto& set : dataSets)
    if (!dynamic_cast<const IBubbleChartDataSet*>(set.get())) return;

  const double phaseX = ChartNumbers::clampedPhase(currentAnimator->phaseX());
  const double phaseY = currentAnimator->phaseY();
  // Labels fade in with the x phase until it reaches 1, then follow the y phase: phases 0.4 and 1
  // give 0.4, while 1 and 0.7 give 0.7.
  const double alpha = opacity(phaseX == 1 ? phaseY : phaseX);

  for (size_t i = 0; i < dataSets.size(); ++i) {
    const auto& dataSet = dynamic_cast<const IBubbleChartDataSet&>(*dataSets[i]);
    if (!shouldDrawValues(dataSet)) continue;
    const auto formatter = dataSet.valueFormatter();
    const auto transformer = provider->getTransformer(dataSet.axisDependency());
    if (!formatter || !transformer) continue;
    // The bounds belong to one set at a time and must be renewed before the entries are walked.
    xBounds_.set(*provider, dataSet, currentAnimator.get());
    const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
    labelAttributes_.font = dataSet.valueFont();
    const double lineHeight = ChartPainting::lineHeight(labelAttributes_.font);

    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min; j <= last; ++j) {
      const auto entry = dataSet.entryForIndex(j);
      const auto* bubble = dynamic_cast<const BubbleChartDataEntry*>(entry.get());
      if (!bubble) break;
      const NSUIColor textColor = dataSet.valueTextColorAt(j);
      QColor color = textColor ? *textColor : QColor(Qt::black);
      // Replaces the colour's own alpha, so a half-transparent text colour becomes opaque once the
      // animation has ended.
      color.setAlphaF(static_cast<float>(alpha));
      const QPointF point = mapValuePoint(matrix, bubble->x(), bubble->y() * phaseY);
      // Here the centre is tested, not the edge: a disc that only reaches into the content is
      // painted without a label.
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
      const QString text =
          formatter->stringForValue(bubble->size(), entry, static_cast<qint64>(i), handler.get());
      labelAttributes_.foregroundColor = color;
      // The point is the top of the text, so half a line height centres it on the bubble: y = 100
      // with a line height of 14 starts the text at 93.
      ChartUtils::drawAlignedText(context, text, QPointF(point.x(), point.y() - lineHeight * 0.5),
                                  NSTextAlignment::center, labelAttributes_);
    }
  }
}

// Bubbles have nothing to draw beyond discs, labels and rings.
void BubbleChartRenderer::drawExtras(QPainter*) {}

void BubbleChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  const auto bubbles = provider ? provider->bubbleData() : nullptr;
  if (!context || !bubbles || !handler || !currentAnimator) return;
  ChartPainting::SavedState saved(*context);
  // With a brush set, the ellipse would be filled and cover the disc beneath it.
  context->setBrush(Qt::NoBrush);
  const double phaseY = currentAnimator->phaseY();

  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = bubbles->getDataSetByIndex(highlight->dataSetIndex());
    const auto* dataSet = dynamic_cast<const IBubbleChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isHighlightEnabled()) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;
    // Several entries can share an x, so y is compared as well, and exactly; entries that match in
    // both each get a ring.
    for (const auto& entry : dataSet->entriesForXValue(highlight->x())) {
      const auto* bubble = dynamic_cast<const BubbleChartDataEntry*>(entry.get());
      if (!bubble || bubble->y() != highlight->y() || !isInBoundsX(entry, *dataSet)) continue;
      // Depends on the transformer of the set's axis, so it cannot be computed once for all
      // highlights.
      const double reference = referenceSize(*transformer);
      pointBuffer_ = transformer->pixelForValuesWithX(bubble->x(), bubble->y() * phaseY);
      const double diameter = diameterOf(bubble->size(), dataSet->maxSize(),
                                         dataSet->isNormalizeSizeEnabled(), reference);
      if (std::isnan(diameter)) continue;
      const double half = diameter * 0.5;
      const Placement where = placement(*handler, pointBuffer_, half);
      // Leaves only the loop over this highlight's entries; the next highlight is still handled.
      if (where == Placement::past) break;
      if (where == Placement::skipped) continue;

      const QColor color = colorAtX(*dataSet, bubble->x());
      float hue = 0;
      float saturation = 0;
      float brightness = 0;
      float alpha = 0;
      // Without a valid colour all four parts stay 0, which makes the ring fully transparent.
      if (color.isValid()) color.getHsvF(&hue, &saturation, &brightness, &alpha);
      // Halving the brightness gives a darker ring of the same hue that stands out from its disc:
      // 0.8 becomes 0.4, and alpha is kept.
      ChartPainting::setStrokeColor(*context,
                                    QColor::fromHsvF(hue, saturation, brightness * 0.5f, alpha));
      // The stroke is centred on the disc's edge, so a ring width of 2.5 reaches 1.25 beyond it.
      ChartPainting::setLineWidth(*context, dataSet->highlightCircleWidth());
      context->drawEllipse(
          QRectF(pointBuffer_.x() - half, pointBuffer_.y() - half, diameter, diameter));
      // Stores the ring's centre in pixels, animation included, in the highlight itself. A
      // highlight whose bubble was skipped keeps its previous position, and with several matches
      // the last one drawn counts.
      highlight->setDrawWithX(pointBuffer_.x(), pointBuffer_.y());
    }
  }
}

}  // namespace chartengine
