#pragma once

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <cmath>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "tests/support/recording_paint_device.h"

namespace chartengine {
namespace circular_test {

using RecordingDevice = testsupport::RecordingPaintDevice;
using Kind = RecordingDevice::Kind;

// What one drawing painted, in order.
struct Recording {
  using Drawn = RecordingDevice::Drawn;

  std::vector<Drawn> drawn;
  std::vector<Drawn> texts;

  std::vector<Drawn> ofKind(Kind kind) const {
    std::vector<Drawn> result;
    for (const Drawn& item : drawn)
      if (item.kind == kind) result.push_back(item);
    return result;
  }
  // Every line segment stroked, in order.
  std::vector<QLineF> allLines() const {
    std::vector<QLineF> lines;
    for (const Drawn& item : drawn)
      if (item.kind == Kind::lines) lines.insert(lines.end(), item.lines.begin(), item.lines.end());
    return lines;
  }
};

// Records what `draw` paints.
template <class Draw>
Recording record(Draw draw) {
  RecordingDevice device;
  QPainter painter(&device);
  draw(painter);
  painter.end();
  return {device.drawn(), device.texts()};
}

// The corners of a path: where it moves, where its lines end and where a run of curves (an arc
// in pieces) ends; a corner equal to the one before it is left out.
inline std::vector<QPointF> corners(const QPainterPath& path) {
  std::vector<QPointF> points;
  const auto add = [&](QPointF point) {
    if (!points.empty() &&
        std::hypot(points.back().x() - point.x(), points.back().y() - point.y()) < 1e-9)
      return;
    points.push_back(point);
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    const bool nextIsCurve = i + 1 < path.elementCount() &&
                             (path.elementAt(i + 1).isCurveTo() ||
                              path.elementAt(i + 1).type == QPainterPath::CurveToDataElement);
    const bool endsCurve = element.type == QPainterPath::CurveToDataElement && !nextIsCurve;
    if (element.isMoveTo() || element.isLineTo() || endsCurve) add(QPointF(element.x, element.y));
  }
  return points;
}

// Where the recording device sees a text that ChartUtils draws at `point`.
inline QPointF recordedTextPosition(const QString& text, QPointF point, NSTextAlignment alignment,
                                    const ChartTextAttributes& attributes) {
  const Recording device = record([&](QPainter& painter) {
    ChartUtils::drawAlignedText(&painter, text, point, alignment, attributes);
  });
  return device.texts.empty() ? QPointF(NAN, NAN) : device.texts.front().position;
}

}  // namespace circular_test
}  // namespace chartengine
