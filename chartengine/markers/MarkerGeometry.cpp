/*
 * Holds the stateless calculations the markers share: correcting an offset against the chart's
 * edges, laying out a balloon outline and formatting a number.
 */
#include "chartengine/markers/MarkerGeometry.h"

#include <charconv>

namespace chartengine {
namespace MarkerGeometry {

// Each axis is corrected on its own. At x 95 with width 20, offset 0 and chart width 100, the
// right edge would be 115, so the offset becomes -15.
QPointF keptInsideOffset(QPointF offset, QPointF point, QSizeF size,
                         std::optional<QSizeF> chartSize) {
  if (point.x() + offset.x() < 0) {
    offset.setX(-point.x());
  } else if (chartSize && point.x() + size.width() + offset.x() > chartSize->width()) {
    offset.setX(chartSize->width() - point.x() - size.width());
  }
  if (point.y() + offset.y() < 0) {
    offset.setY(-point.y());
  } else if (chartSize && point.y() + size.height() + offset.y() > chartSize->height()) {
    offset.setY(chartSize->height() - point.y() - size.height());
  }
  return offset;
}

std::array<QPointF, 8> balloonOutline(double left, double top, QSizeF size, QSizeF arrowSize) {
  const double w = size.width();
  const double h = size.height();
  const double aw = arrowSize.width();
  const double ah = arrowSize.height();
  // For a 40 × 30 balloon at (0, 0) with a 15 × 11 arrow, the body ends at y 19, the arrow's base
  // runs from x 12.5 to 27.5 and its tip is (20, 30).
  return {QPointF(left, top),
          QPointF(left + w, top),
          QPointF(left + w, top + h - ah),
          QPointF(left + (w + aw) / 2, top + h - ah),
          QPointF(left + w / 2, top + h),
          QPointF(left + (w - aw) / 2, top + h - ah),
          QPointF(left, top + h - ah),
          QPointF(left, top)};
}

QString defaultNumberText(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  // to_chars writes no terminating zero, so the length comes from its end pointer.
  QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
  // The "n" test keeps "nan" and "inf" free of a ".0" ending.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
      !text.contains(QLatin1Char('n'))) {
    text += QStringLiteral(".0");
  }
  return text;
}

}  // namespace MarkerGeometry
}  // namespace chartengine
