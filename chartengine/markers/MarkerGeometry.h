#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

namespace chartengine {

// Where markers stand and what they show.
namespace MarkerGeometry {

// `offset` corrected so that a marker of `size` drawn at `point` + offset stays inside a chart
// of `chartSize`: the left (top) edge is tested first; only when it is inside is the right
// (bottom) edge tested, and only when the chart's size is known. Strict comparisons.
QPointF keptInsideOffset(QPointF offset, QPointF point, QSizeF size,
                         std::optional<QSizeF> chartSize);

// The closed outline of a speech balloon: a rectangle whose lowest `arrowSize` height is the
// arrow under its middle, tip at the bottom edge. Eight points, the last back at the first.
std::array<QPointF, 8> balloonOutline(double left, double top, QSizeF size, QSizeF arrowSize);

// A number as marker texts show it: 15 significant digits like printf's %g in the C locale,
// with ".0" appended to a text that has no ".", "e" or "n" (3 → "3.0", 1e15 → "1e+15").
QString defaultNumberText(double value);

}  // namespace MarkerGeometry
}  // namespace chartengine
