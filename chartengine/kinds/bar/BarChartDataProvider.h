#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"

namespace chartengine {

class BarChartData;

// A chart that draws bar data, as the bar renderers and highlighters read it.
class BarChartDataProvider : public virtual BarLineScatterCandleBubbleChartDataProvider {
 public:
  // The chart's bar data; null when it has none.
  virtual std::shared_ptr<BarChartData> barData() const = 0;
  // A column over the content's full height behind each bar.
  virtual bool isDrawBarShadowEnabled() const = 0;
  // Value labels beyond the ends of the bars rather than inside them.
  virtual bool isDrawValueAboveBarEnabled() const = 0;
  // A highlight of a stacked bar covers the whole stack instead of one segment.
  virtual bool isHighlightFullBarEnabled() const = 0;
};

}  // namespace chartengine
