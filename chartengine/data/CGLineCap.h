#pragma once

#include <Qt>
#include <QtGlobal>

namespace chartengine {

// Line-end style of stroked chart lines, with the drawing layer's raw values.
enum class CGLineCap : qint32 { butt = 0, round = 1, square = 2 };

inline Qt::PenCapStyle toPenCapStyle(CGLineCap cap) {
  switch (cap) {
    case CGLineCap::round:
      return Qt::RoundCap;
    case CGLineCap::square:
      return Qt::SquareCap;
    case CGLineCap::butt:
      break;
  }
  return Qt::FlatCap;
}

}  // namespace chartengine
