#pragma once

#include <memory>

namespace chartengine {

class Highlight;

// Turns a touch point on a chart into the highlight of the value under it.
class IChartHighlighter {
 public:
  virtual ~IChartHighlighter() = default;
  // Null when no value lies within reach of the point.
  virtual std::shared_ptr<Highlight> getHighlightWithX(double x, double y) = 0;
};

}  // namespace chartengine
