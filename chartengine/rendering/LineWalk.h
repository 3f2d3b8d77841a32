#pragma once

#include <QPointF>
#include <QtGlobal>

#include "chartengine/data/EntryColumns.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

// The one-colour linear (or stepped) line of the window [first, last], by the entry states: no
// segment ends at a "null_open" entry and the line stops before the first "null_close" one. The
// segment into each entry starts at the entry before it (the first one at index 0 starts at
// itself); every entry's point is converted once. `sink.addSegment(from, to)` takes each segment
// (a PixelColumnReducer and DenseLineColumns are such sinks).
template <class Sink>
inline void walkOneColorLine(const EntryColumns& columns, qint64 first, qint64 last,
                             const ui::AffineTransform& matrix, double phaseY, bool stepped,
                             Sink& sink) {
  qint64 previous = first > 0 ? first - 1 : 0;
  QPointF previousPoint = mapValuePoint(matrix, columns.x(previous), columns.y(previous) * phaseY);
  bool previousPresent = columns.isPresent(previous);
  for (qint64 i = first; i <= last; ++i) {
    const bool present = columns.isPresent(i);
    const QPointF point = mapValuePoint(matrix, columns.x(i), columns.y(i) * phaseY);
    if (present && previousPresent) {
      const EntryState state = columns.state(i);
      if (state == EntryState::nullClose) break;
      if (state != EntryState::nullOpen) {
        if (stepped) {
          const QPointF corner = mapValuePoint(matrix, columns.x(i), columns.y(previous) * phaseY);
          sink.addSegment(previousPoint, corner);
          sink.addSegment(corner, point);
        } else {
          sink.addSegment(previousPoint, point);
        }
      }
    }
    previous = i;
    previousPoint = point;
    previousPresent = present;
  }
}

}  // namespace chartengine
