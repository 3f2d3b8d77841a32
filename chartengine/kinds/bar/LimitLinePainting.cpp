/*
 * Sets up the pen and the label text attributes for limit lines from the line's own settings.
 */
#include "chartengine/kinds/bar/LimitLinePainting.h"

#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {
namespace LimitLinePainting {

void strokeLine(QPainter& context, const ChartLimitLine& line,
                const std::array<QPointF, 2>& segment) {
  // Colour, width and dash remain set on the painter afterwards, so a caller that draws more
  // should save its state first, as the x axis renderer does for each line.
  ChartPainting::setStrokeColor(context, line.lineColor());
  ChartPainting::setLineWidth(context, line.lineWidth());
  ChartPainting::setLineDash(context, line.lineDashPhase(), line.lineDashLengths());
  ChartPainting::strokeLineSegments(context, segment.data(), 2);
}

ChartTextAttributes labelAttributes(const ChartLimitLine& line) {
  ChartTextAttributes attributes;
  attributes.font = line.valueFont();
  const NSUIColor textColor = line.valueTextColor();
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  return attributes;
}

}  // namespace LimitLinePainting
}  // namespace chartengine
