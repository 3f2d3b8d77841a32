#pragma once

#include <QPointF>

class QPainterPath;

namespace chartengine {
namespace ChartPainting {

// The drawing context's relative arc on a QPainterPath. Angles are degrees measured clockwise on
// screen from the positive x direction (y grows downward), and a positive sweep turns clockwise;
// QPainterPath::arcTo measures the other way round (and places its ends only approximately).
// Adds a line from the path's current point to the arc's start (a new subpath there when the path
// is empty), then the arc about `center` from `startAngle` over `sweep`, at most one full turn
// either way, in cubic pieces whose ends lie exactly on the circle. Values that are not finite
// add nothing.
void addRelativeArc(QPainterPath& path, QPointF center, double radius, double startAngle,
                    double sweep);

}  // namespace ChartPainting
}  // namespace chartengine
