#pragma once

#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

// A bubble data set as the bubble renderer and data read it.
class IBubbleChartDataSet : public virtual IBarLineScatterCandleBubbleChartDataSet {
 public:
  // The largest size of the set's entries, never below 0.
  virtual double maxSize() const = 0;
  // Whether disc areas follow the sizes relative to maxSize, rather than sizes being diameters
  // as fractions of the reference size.
  virtual bool isNormalizeSizeEnabled() const = 0;
  // The stroke width of the ring around a highlighted bubble, in points.
  virtual double highlightCircleWidth() const = 0;
  virtual void setHighlightCircleWidth(double width) = 0;
};

}  // namespace chartengine
