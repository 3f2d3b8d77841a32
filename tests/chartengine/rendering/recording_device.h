#pragma once

#include <QPainterPath>
#include <QPointF>
#include <vector>

#include "tests/support/recording_paint_device.h"

namespace chartengine {
namespace rendering_test {

using RecordingDevice = testsupport::RecordingPaintDevice;

// The points of a path's elements, in order (curves give their control points too).
inline std::vector<QPointF> pathPoints(const QPainterPath& path) {
  std::vector<QPointF> points;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    points.emplace_back(element.x, element.y);
  }
  return points;
}

}  // namespace rendering_test
}  // namespace chartengine
