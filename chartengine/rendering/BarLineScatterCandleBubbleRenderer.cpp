/*
 * Prepares what is needed to draw one data set: which entries are visible, how values map to
 * pixels and how far the animation has come. beginDataSetPass gathers these and refreshes the
 * shared xBounds_, so a pass should be finished before the next data set's begins. Further helpers
 * supply entry columns, tell when entries outnumber pixel columns, and decide whether an entry or
 * its value text is due for drawing.
 */
#include "chartengine/rendering/BarLineScatterCandleBubbleRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"
#include "chartengine/data/IChartDataSet.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

using XBounds = BarLineScatterCandleBubbleRenderer::XBounds;

XBounds::XBounds(const BarLineScatterCandleBubbleChartDataProvider& chart,
                 const IChartDataSet& dataSet, const Animator* animator) {
  set(chart, dataSet, animator);
}

void XBounds::set(const BarLineScatterCandleBubbleChartDataProvider& chart,
                  const IChartDataSet& dataSet, const Animator* animator) {
  const double phaseX = animator ? ChartNumbers::clampedPhase(animator->phaseX()) : 1.0;
  const double low = chart.lowestVisibleX();
  const double high = chart.highestVisibleX();
  // The index of the entry a lookup by x finds, without searching the entries for it again.
  const qint64 from = dataSet.entryIndexWithX(low, ChartDataSetRounding::down);
  const qint64 to = dataSet.entryIndexWithX(high, ChartDataSetRounding::up);
  // A negative lookup result becomes 0, so the bounds are never negative indexes, even though
  // index 0 need not exist in an empty data set.
  min = std::max<qint64>(from, 0);
  max = std::max<qint64>(to, 0);
  // Counts steps beyond min, so range + 1 entries are covered. With min 10, max 20 and phase 0.55
  // it is 5, while max stays 20.
  range = ChartNumbers::truncatedToInt64(static_cast<double>(max - min) * phaseX);
}

BarLineScatterCandleBubbleRenderer::BarLineScatterCandleBubbleRenderer(
    std::shared_ptr<Animator> animator, std::shared_ptr<ViewPortHandler> viewPortHandler)
    : DataRenderer(std::move(animator), std::move(viewPortHandler)) {}

std::optional<BarLineScatterCandleBubbleRenderer::DataSetPass>
BarLineScatterCandleBubbleRenderer::beginDataSetPass(
    const BarLineScatterCandleBubbleChartDataProvider& provider, const IChartDataSet& dataSet) {
  const auto currentAnimator = animator();
  // Both early returns leave xBounds_ as the previous pass set it, so it may be used only after a
  // pass was returned.
  if (!currentAnimator) return std::nullopt;
  auto transformer = provider.getTransformer(dataSet.axisDependency());
  if (!transformer) return std::nullopt;
  // Read before the transformer is moved into the pass, which leaves the local pointer null.
  const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
  DataSetPass pass{std::move(transformer), matrix, currentAnimator->phaseY()};
  xBounds_.set(provider, dataSet, currentAnimator.get());
  return pass;
}

const EntryColumns& BarLineScatterCandleBubbleRenderer::columnsOf(
    const IChartDataSet& dataSet) const {
  if (const EntryColumns* columns = dataSet.entryColumns()) return *columns;
  // The returned reference points into a shared buffer that the next gathering overwrites, so
  // columns of two data sets without their own cannot be held together.
  gatheredColumns_.assign(dataSet);
  return gatheredColumns_;
}

double BarLineScatterCandleBubbleRenderer::pixelColumnScale(const QPainter& context,
                                                            const XBounds& bounds) const {
  const auto handler = viewPortHandler();
  if (!handler) return 0;
  const QTransform device = context.deviceTransform();
  // The length of the transformed x unit vector, so a rotated painter gives the same scale.
  double scale = std::hypot(device.m11(), device.m12());
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  const double columns = handler->contentWidth() * scale;
  const double entries = static_cast<double>(bounds.range) + 1.0;
  // With width 300 and scale 2 there are 600 device columns: 1000 entries return 2, while 500
  // return 0, meaning that entries do not outnumber columns.
  return entries > columns ? scale : 0;
}

bool BarLineScatterCandleBubbleRenderer::isInBoundsX(const ChartDataEntryPtr& entry,
                                                     const IChartDataSet& dataSet) const {
  const qint64 index = dataSet.entryIndexWithEntry(entry);
  const qint64 count = dataSet.entryCount();
  const auto currentAnimator = animator();
  const double phase = currentAnimator ? currentAnimator->phaseX() : 1.0;
  // With 10 entries and phase 0.5, index 4 is inside and index 5 is not yet.
  return !(static_cast<double>(index) >= static_cast<double>(count) * phase);
}

XBounds BarLineScatterCandleBubbleRenderer::makeXBounds(
    const BarLineScatterCandleBubbleChartDataProvider& chart, const IChartDataSet& dataSet,
    const Animator* animator) const {
  // Builds separate bounds and leaves xBounds_ alone, so it can be called during a pass.
  return XBounds(chart, dataSet, animator);
}

bool BarLineScatterCandleBubbleRenderer::shouldDrawValues(const IChartDataSet& dataSet) const {
  return dataSet.isVisible() && dataSet.isDrawValuesEnabled();
}

}  // namespace chartengine
