#pragma once

#include <QPointF>
#include <array>

#include "chartengine/data/ChartTextAttributes.h"

class QPainter;

namespace chartengine {

class ChartLimitLine;

// What the horizontal bar chart's axis renderers share in drawing a limit line.
namespace LimitLinePainting {

// The segment in the line's colour, width and dash (solid without dash lengths).
void strokeLine(QPainter& context, const ChartLimitLine& line,
                const std::array<QPointF, 2>& segment);
// The line's label font and colour (black when it has none).
ChartTextAttributes labelAttributes(const ChartLimitLine& line);

}  // namespace LimitLinePainting
}  // namespace chartengine
