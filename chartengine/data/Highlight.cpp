/*
 * Builds highlights, renders them as text and compares them. The longer constructors funnel into
 * the one that takes every field, while the two short ones leave y and the pixel position at NaN.
 * Reads go through the virtual accessors, so a subclass that overrides one also changes the text
 * and the comparison.
 */
#include "chartengine/data/Highlight.h"

#include "chartengine/data/ChartDataEntryBase.h"

namespace chartengine {

Highlight::Highlight(double x, double y, double xPx, double yPx, qint64 dataIndex,
                     qint64 dataSetIndex, qint64 stackIndex, AxisDependency axis)
    : x_(x),
      y_(y),
      xPx_(xPx),
      yPx_(yPx),
      dataIndex_(dataIndex),
      dataSetIndex_(dataSetIndex),
      stackIndex_(stackIndex),
      axis_(axis) {}

Highlight::Highlight(double x, double y, double xPx, double yPx, qint64 dataSetIndex,
                     qint64 stackIndex, AxisDependency axis)
    : Highlight(x, y, xPx, yPx, 0, dataSetIndex, stackIndex, axis) {}

// Passes -1 for both dataIndex and stackIndex, so isStacked() is false.
Highlight::Highlight(double x, double y, double xPx, double yPx, qint64 dataSetIndex,
                     AxisDependency axis)
    : Highlight(x, y, xPx, yPx, -1, dataSetIndex, -1, axis) {}

// With y left at NaN, isEqual is false against every highlight, even this one.
Highlight::Highlight(double x, qint64 dataSetIndex) : x_(x), dataSetIndex_(dataSetIndex) {}

Highlight::Highlight(double x, qint64 dataSetIndex, qint64 stackIndex)
    : x_(x), dataSetIndex_(dataSetIndex), stackIndex_(stackIndex) {}

void Highlight::setDrawWithX(double x, double y) {
  setDrawX(x);
  setDrawY(y);
}

void Highlight::setDrawWithPt(QPointF point) {
  setDrawWithX(point.x(), point.y());
}

QString Highlight::description() const {
  return QStringLiteral("Highlight, x: ") + chartNumberText(x()) + QStringLiteral(", y: ") +
         chartNumberText(y()) + QStringLiteral(", dataIndex (combined charts): ") +
         QString::number(dataIndex()) + QStringLiteral(", dataSetIndex: ") +
         QString::number(dataSetIndex()) +
         QStringLiteral(", stackIndex (only stacked barentry): ") + QString::number(stackIndex());
}

// Neither the axis nor the pixel and draw positions take part, so highlights that differ only
// there are equal.
bool Highlight::isEqual(const Highlight* other) const {
  if (!other) return false;
  if (other->x() != x()) return false;
  if (other->y() != y()) return false;
  if (other->dataIndex() != dataIndex()) return false;
  if (other->dataSetIndex() != dataSetIndex()) return false;
  if (other->stackIndex() != stackIndex()) return false;
  return true;
}

bool operator==(const Highlight& left, const Highlight& right) {
  // Without this shortcut a highlight whose y is NaN would not equal itself.
  if (&left == &right) return true;
  return right.isEqual(&left);
}

}  // namespace chartengine
