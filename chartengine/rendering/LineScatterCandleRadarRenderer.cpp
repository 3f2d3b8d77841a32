/*
 * Strokes the cross-hair of a highlighted value over the content rectangle. The pen is left as it
 * is, so the caller must set colour, width and dash before the call.
 */
#include "chartengine/rendering/LineScatterCandleRadarRenderer.h"

#include <QLineF>
#include <QPainter>

#include "chartengine/data/ILineScatterCandleRadarChartDataSet.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

LineScatterCandleRadarRenderer::LineScatterCandleRadarRenderer(
    std::shared_ptr<Animator> animator, std::shared_ptr<ViewPortHandler> viewPortHandler)
    : BarLineScatterCandleBubbleRenderer(std::move(animator), std::move(viewPortHandler)) {}

void LineScatterCandleRadarRenderer::drawHighlightLines(
    QPainter* context, QPointF point, const ILineScatterCandleRadarChartDataSet& set) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  // The two switches are independent, so both, one or neither line may appear. The vertical one
  // takes only x from the point and its ends from the content area: x 120 in an area from 10 to
  // 300 high runs from (120, 10) to (120, 300).
  if (set.isVerticalHighlightIndicatorEnabled()) {
    context->drawLine(
        QLineF(point.x(), handler->contentTop(), point.x(), handler->contentBottom()));
  }
  if (set.isHorizontalHighlightIndicatorEnabled()) {
    context->drawLine(
        QLineF(handler->contentLeft(), point.y(), handler->contentRight(), point.y()));
  }
}

}  // namespace chartengine
