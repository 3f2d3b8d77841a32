/*
 * Measures the room a vertical axis needs for its labels and derives the axis range from the data,
 * with fixed ends taking precedence.
 */
#include "chartengine/rendering/YAxis.h"

#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"

namespace chartengine {

YAxis::YAxis(AxisDependency position)
    : zeroLineColor_(makeNSUIColor(QColor::fromRgbF(0.5, 0.5, 0.5, 1.0))),
      axisDependency_(position) {
  setYOffset(0.0);
}

QSizeF YAxis::requiredSize() {
  ChartTextAttributes attributes;
  attributes.font = labelFont();
  const QSizeF label = ChartUtils::sizeOfText(getLongestLabel(), attributes);
  double width = label.width() + xOffset() * 2.0;
  const double height = label.height() + yOffset() * 2.0;
  const double limit = maxWidth();
  if (limit > 0 && limit < width) width = limit;
  // Applied after the upper limit, so the minimum width wins if the two conflict.
  if (width < minWidth()) width = minWidth();
  return QSizeF(width, height);
}

double YAxis::getRequiredHeightSpace() {
  return requiredSize().height();
}

bool YAxis::needsOffset() const {
  return isEnabled() && isDrawLabelsEnabled() && labelPosition() == LabelPosition::outsideChart;
}

void YAxis::calculateWithMin(double dataMin, double dataMax) {
  double lower = customAxisMin() ? axisMinimum() : dataMin;
  double upper = customAxisMax() ? axisMaximum() : dataMax;
  const double range = std::abs(upper - lower);
  // Equal ends would give an empty axis. The range was taken before this, so it stays 0 and adds
  // no room: data at 5 only gives 4 to 6.
  if (upper - lower == 0) {
    lower -= 1;
    upper += 1;
  }
  if (!customAxisMin()) storeAxisMinimum(lower - (range / 100.0) * spaceBottom());
  // Data from 0 to 200 with a top space of 10 ends at 220.
  if (!customAxisMax()) storeAxisMaximum(upper + (range / 100.0) * spaceTop());
  setAxisRange(std::abs(axisMaximum() - axisMinimum()));
}

}  // namespace chartengine
