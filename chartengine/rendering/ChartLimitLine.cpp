/*
 * Gives a limit line its starting colours and font, which the other constructors take over by
 * delegating to the default one, and keeps its width in range.
 */
#include "chartengine/rendering/ChartLimitLine.h"

#include <cmath>

namespace chartengine {
namespace {

constexpr double kThinnest = 0.2;
constexpr double kThickest = 12.0;

}  // namespace

ChartLimitLine::ChartLimitLine()
    : lineColor_(makeNSUIColor(237, 91, 91)),
      valueTextColor_(makeNSUIColor(0, 0, 0)),
      valueFont_(chartSystemFont(13.0)) {}

ChartLimitLine::ChartLimitLine(double limit) : ChartLimitLine() {
  limit_ = limit;
}

ChartLimitLine::ChartLimitLine(double limit, const QString& label) : ChartLimitLine() {
  limit_ = limit;
  label_ = label;
}

// A width of 0.1 becomes 0.2, 20 or infinity becomes 12, and 3 stays as it is.
void ChartLimitLine::setLineWidth(double width) {
  if (width < kThinnest) {
    lineWidth_ = kThinnest;
  } else if (width > kThickest) {
    lineWidth_ = kThickest;
  } else {
    // NaN fails both tests; it is kept out as well.
    lineWidth_ = std::isnan(width) ? kThinnest : width;
  }
}

}  // namespace chartengine
