#pragma once

#include <memory>

namespace chartengine {

class ChartDataEntry;
class ChartViewBase;
class Highlight;

// The optional delegate of a chart view. Every operation is optional: the defaults do nothing,
// and a delegate replaces the ones it wants. The chart view holds its delegate weakly.
class ChartViewDelegate {
 public:
  virtual ~ChartViewDelegate() = default;
  // A value was selected.
  virtual void chartValueSelected(ChartViewBase& /*chartView*/,
                                  const std::shared_ptr<ChartDataEntry>& /*entry*/,
                                  const std::shared_ptr<Highlight>& /*highlight*/) {}
  // The selection was cleared.
  virtual void chartValueNothingSelected(ChartViewBase& /*chartView*/) {}
  // A pinch step scaled the chart.
  virtual void chartScaled(ChartViewBase& /*chartView*/, double /*scaleX*/, double /*scaleY*/) {}
  // A pan step (or a deceleration step) moved the chart.
  virtual void chartTranslated(ChartViewBase& /*chartView*/, double /*dX*/, double /*dY*/) {}
};

}  // namespace chartengine
