#pragma once

#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

// Switches for the vertical and the horizontal highlight indicator line.
class ILineScatterCandleRadarChartDataSet : public virtual IBarLineScatterCandleBubbleChartDataSet {
 public:
  virtual bool drawHorizontalHighlightIndicatorEnabled() const = 0;
  virtual void setDrawHorizontalHighlightIndicatorEnabled(bool enabled) = 0;
  virtual bool drawVerticalHighlightIndicatorEnabled() const = 0;
  virtual void setDrawVerticalHighlightIndicatorEnabled(bool enabled) = 0;
  virtual bool isHorizontalHighlightIndicatorEnabled() const = 0;
  virtual bool isVerticalHighlightIndicatorEnabled() const = 0;
  // Both switches at once.
  virtual void setDrawHighlightIndicators(bool enabled) = 0;
};

}  // namespace chartengine
