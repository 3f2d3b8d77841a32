#pragma once

#include <QPointF>

#include "platform/ui/layers/geometry.h"

namespace chartengine {

// The view point of the value pair (x, y) through a value-to-pixel matrix; inline because the
// renderers convert one point per entry.
inline QPointF mapValuePoint(const ui::AffineTransform& matrix, double x, double y) {
  return QPointF(matrix.a * x + matrix.c * y + matrix.tx, matrix.b * x + matrix.d * y + matrix.ty);
}

}  // namespace chartengine
