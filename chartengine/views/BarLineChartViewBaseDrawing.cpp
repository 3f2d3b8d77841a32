/*
 * Paints one frame from back to front: background, axis lines, grid, data, labels, values, legend,
 * markers and description. Axis entries are computed before the lines and labels that use them,
 * and only the data and its highlights are clipped to the content rectangle. Later layers cover
 * earlier ones, so moving a call changes what stays visible.
 */
#include <QPainter>
#include <QPen>

#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/rendering/DataRenderer.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

void BarLineChartViewBase::drawRect(const QRectF& rect) {
  ChartViewBase::drawRect(rect);
  // Without data, only what the base class has painted appears.
  if (!data()) return;
  QPainter* context = NSUIGraphicsGetCurrentContext();
  if (!context) return;

  drawGridBackgroundWithContext(context);

  const auto left = leftAxis();
  const auto right = rightAxis();
  const auto x = xAxis();
  // Entries are computed again for each frame, since zooming or panning changes the visible range
  // without going through notifyDataSetChanged.
  if (left->isEnabled())
    leftYAxisRenderer()->computeAxisWithMin(left->axisMinimum(), left->axisMaximum(),
                                            left->isInverted());
  if (right->isEnabled())
    rightYAxisRenderer()->computeAxisWithMin(right->axisMinimum(), right->axisMaximum(),
                                             right->isInverted());
  if (x->isEnabled())
    xAxisRenderer()->computeAxisWithMin(x->axisMinimum(), x->axisMaximum(), false);

  xAxisRenderer()->renderAxisLine(context);
  leftYAxisRenderer()->renderAxisLine(context);
  rightYAxisRenderer()->renderAxisLine(context);

  // Changes the axis ranges and the matrices, so it has to run before the grid and the data are
  // placed with them.
  if (autoScaleMinMaxEnabled_) autoScale();

  xAxisRenderer()->renderGridLines(context);
  leftYAxisRenderer()->renderGridLines(context);
  rightYAxisRenderer()->renderGridLines(context);

  // Each axis draws its limit lines once per frame: here, under the data, or after the data when
  // its flag is off.
  if (x->isDrawLimitLinesBehindDataEnabled()) xAxisRenderer()->renderLimitLines(context);
  if (left->isDrawLimitLinesBehindDataEnabled()) leftYAxisRenderer()->renderLimitLines(context);
  if (right->isDrawLimitLinesBehindDataEnabled()) rightYAxisRenderer()->renderLimitLines(context);

  const auto dataRenderer = renderer();
  context->save();
  // Intersecting keeps a clip that is already set and narrows it. The restore below lifts it
  // again, so extras, labels and values may reach past the content's edge.
  context->setClipRect(viewPortHandler()->contentRect().normalized(), Qt::IntersectClip);
  if (dataRenderer) {
    dataRenderer->drawData(context);
    if (valuesToHighlight()) dataRenderer->drawHighlighted(context, indicesToHighlight());
  }
  context->restore();

  if (dataRenderer) dataRenderer->drawExtras(context);

  if (!x->isDrawLimitLinesBehindDataEnabled()) xAxisRenderer()->renderLimitLines(context);
  if (!left->isDrawLimitLinesBehindDataEnabled()) leftYAxisRenderer()->renderLimitLines(context);
  if (!right->isDrawLimitLinesBehindDataEnabled()) rightYAxisRenderer()->renderLimitLines(context);

  xAxisRenderer()->renderAxisLabels(context);
  leftYAxisRenderer()->renderAxisLabels(context);
  rightYAxisRenderer()->renderAxisLabels(context);

  if (dataRenderer) dataRenderer->drawValues(context);
  legendRenderer()->renderLegend(context);
  drawMarkersWithContext(context);
  drawDescriptionWithContext(context);
}

void BarLineChartViewBase::drawGridBackgroundWithContext(QPainter* context) {
  const bool fill = drawGridBackgroundEnabled();
  const bool border = drawBordersEnabled();
  if (!fill && !border) return;
  context->save();
  const QRectF content = viewPortHandler()->contentRect().normalized();
  if (fill) {
    // Without a colour the fill is skipped, whereas the border falls back to black.
    if (const auto color = gridBackgroundColor()) context->fillRect(content, *color);
  }
  if (border) {
    QPen pen(borderColor() ? *borderColor() : QColor(Qt::black));
    // The pen is centred on the rectangle's edge, so a width of 2 puts 1 inside the content and 1
    // outside.
    pen.setWidthF(borderLineWidth());
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    context->setPen(pen);
    // A brush left on the painter would make drawRect fill the content over the background.
    context->setBrush(Qt::NoBrush);
    context->drawRect(content);
  }
  context->restore();
}

}  // namespace chartengine
