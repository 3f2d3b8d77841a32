/*
 * Connects an axis to the label computation and gives concrete axis renderers their shared line
 * drawing. A computation first narrows the range to what a zoomed viewport shows, then copies the
 * axis's settings into a rule, has the entries rewritten in the axis's own storage and stores the
 * new decimals. Drawing sets a style on the painter and then strokes segments, singly or as a
 * batch. The batch flag and its points are members, so one renderer can gather only one batch at a
 * time.
 */
#include "chartengine/rendering/AxisRendererBase.h"

#include <QPainter>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/rendering/AxisBase.h"
#include "chartengine/rendering/AxisValues.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

AxisRendererBase::AxisRendererBase(std::shared_ptr<ViewPortHandler> viewPortHandler,
                                   std::shared_ptr<Transformer> transformer,
                                   std::shared_ptr<AxisBase> axis)
    : Renderer(std::move(viewPortHandler)),
      axis_(std::move(axis)),
      transformer_(std::move(transformer)) {}

// This class can be instantiated, so the four drawing operations have bodies; reaching one means a
// subclass did not override it, which is reported as fatal instead of drawing nothing.
void AxisRendererBase::renderAxisLabels(QPainter*) {
  chartFatalError("renderAxisLabels() cannot be called on AxisRendererBase");
}

void AxisRendererBase::renderGridLines(QPainter*) {
  chartFatalError("renderGridLines() cannot be called on AxisRendererBase");
}

void AxisRendererBase::renderAxisLine(QPainter*) {
  chartFatalError("renderAxisLine() cannot be called on AxisRendererBase");
}

void AxisRendererBase::renderLimitLines(QPainter*) {
  chartFatalError("renderLimitLines() cannot be called on AxisRendererBase");
}

void AxisRendererBase::computeAxisWithMin(double min, double max, bool inverted) {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  // If any of these conditions fails, the caller's min and max go on unchanged.
  if (converter && handler && handler->contentWidth() > 10 && !handler->isFullyZoomedOutY()) {
    const QPointF top =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentTop()));
    const QPointF bottom =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentBottom()));
    // Pixel y grows downward, so the bottom edge normally holds the smaller value; an inverted
    // axis swaps the edges. With 75 at the top and 25 at the bottom, an axis that is not inverted
    // gets 25 to 75. The x of both points plays no part.
    min = inverted ? top.y() : bottom.y();
    max = inverted ? bottom.y() : top.y();
  }
  computeAxisValuesWithMin(min, max);
}

void AxisRendererBase::computeAxisValuesWithMin(double min, double max) {
  const auto currentAxis = axis();
  if (!currentAxis) return;
  AxisValueRule rule;
  rule.labelCount = currentAxis->labelCount();
  rule.granularityEnabled = currentAxis->isGranularityEnabled();
  rule.granularity = currentAxis->granularity();
  rule.forceLabelsEnabled = currentAxis->isForceLabelsEnabled();
  // Read before the values are rewritten: it needs the previous computation's entries.
  rule.centerAxisLabels = currentAxis->isCenterAxisLabelsEnabled();
  // Starts from the current decimals because a computation that ends early leaves them untouched,
  // and they are written back in either case.
  qint64 decimals = currentAxis->decimals();
  computeAxisValues(min, max, rule, currentAxis->entriesStorage(),
                    currentAxis->centeredEntriesStorage(), decimals);
  currentAxis->setDecimals(decimals);
}

void AxisRendererBase::applyAxisLineStyle(QPainter& context, const AxisBase& axis) {
  ChartPainting::setStrokeColor(context, axis.axisLineColor());
  ChartPainting::setLineWidth(context, axis.axisLineWidth());
  ChartPainting::setLineDash(context, axis.axisLineDashPhase(), axis.axisLineDashLengths());
}

void AxisRendererBase::applyGridLineStyle(QPainter& context, const AxisBase& axis,
                                          const QRectF& clip) {
  // Intersecting keeps an earlier clip in force. The clip, hint and pen settings stay on the
  // painter, so the caller has to save and restore its state around this.
  context.setClipRect(clip, Qt::IntersectClip);
  context.setRenderHint(QPainter::Antialiasing, axis.gridAntialiasEnabled());
  ChartPainting::setStrokeColor(context, axis.gridColor());
  ChartPainting::setLineWidth(context, axis.gridLineWidth());
  ChartPainting::setLineCap(context, axis.gridLineCap());
  ChartPainting::setLineDash(context, axis.gridLineDashPhase(), axis.gridLineDashLengths());
}

void AxisRendererBase::beginLineBatch() {
  // Drops points left from a batch that was begun but never stroked.
  lineBatch_.clear();
  batchingLines_ = true;
}

void AxisRendererBase::strokeLine(QPainter& context, QPointF from, QPointF to) {
  if (batchingLines_) {
    // Each line adds two points, start then end, so the batch length stays even. The painter is
    // not used here: the style that counts is the one set when the batch is stroked.
    lineBatch_.push_back(from);
    lineBatch_.push_back(to);
    return;
  }
  const QPointF segment[] = {from, to};
  ChartPainting::strokeLineSegments(context, segment, 2);
}

void AxisRendererBase::strokeLineBatch(QPainter& context) {
  batchingLines_ = false;
  ChartPainting::strokeLineSegments(context, lineBatch_.data(), std::ssize(lineBatch_));
  // Clearing keeps the vector's capacity for the next batch.
  lineBatch_.clear();
}

}  // namespace chartengine
