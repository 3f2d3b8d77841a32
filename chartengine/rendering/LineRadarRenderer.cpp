#include "chartengine/rendering/LineRadarRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/Fill.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/views/ViewPortHandler.h"

LineRadarRenderer::LineRadarRenderer(std::shared_ptr<Animator> animator,
                                     std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineScatterCandleRadarRenderer(std::move(animator), std::move(viewPortHandler)) {}

void LineRadarRenderer::drawFilledPath(QPainter* context, const QPainterPath& path,
                                       const Fill& fill, double fillAlpha) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  ChartPainting::SavedState saved(*context);
  QPainterPath nonZero = path;
  nonZero.setFillRule(Qt::WindingFill);
  context->setOpacity(fillAlpha);
  fill.fillPathWithContext(context, nonZero, handler->contentRect());
}

void LineRadarRenderer::drawFilledPath(QPainter* context, const QPainterPath& path,
                                       const NSUIColor& fillColor, double fillAlpha) {
  if (!context) return;
  ChartPainting::SavedState saved(*context);
  QPainterPath nonZero = path;
  nonZero.setFillRule(Qt::WindingFill);
  context->setOpacity(fillAlpha);
  if (fillColor) context->fillPath(nonZero, *fillColor);
}
