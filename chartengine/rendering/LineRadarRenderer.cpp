#include "chartengine/rendering/LineRadarRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartengine/data/Fill.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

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
  if (!context || !fillColor) return;
  QPainterPath nonZero = path;
  nonZero.setFillRule(Qt::WindingFill);
  // One colour at an alpha looks the same as that colour drawn at the context's alpha, and
  // drawing it so is much faster than an alpha for the whole context.
  QColor color = *fillColor;
  const double alpha = std::isnan(fillAlpha) ? 0.0 : std::clamp(fillAlpha, 0.0, 1.0);
  color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
  ChartPainting::SavedState saved(*context);
  context->setOpacity(1.0);
  context->fillPath(nonZero, color);
}

}  // namespace chartengine
