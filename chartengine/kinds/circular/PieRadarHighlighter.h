#pragma once

#include <QtGlobal>
#include <memory>

#include "chartengine/data/ChartHighlighter.h"

namespace chartengine {

class PieRadarChartViewBase;

// The highlighter of the circular charts: a touch selects by its distance from the centre and
// its angle. A touch beyond the radius, or at an angle whose index lies outside the largest data
// set, selects nothing; otherwise the kind's closestHighlight picks the value at that index.
// The chart is held weakly; a chart that is gone or not circular gives no highlight.
class PieRadarHighlighter : public ChartHighlighter {
 public:
  explicit PieRadarHighlighter(std::weak_ptr<PieRadarChartViewBase> chart);

  std::shared_ptr<Highlight> getHighlightWithX(double x, double y) override;
  // The highlight at a slice or axis index for a touch point; stops the program here.
  virtual std::shared_ptr<Highlight> closestHighlight(qint64 index, double x, double y);

 protected:
  // The chart as a circular chart; null when it is gone or of another kind.
  std::shared_ptr<PieRadarChartViewBase> circularChart() const;
  // The angle at which the chart's indexForAngle looks for the touch.
  virtual double angleOfTouch(const PieRadarChartViewBase& chart, double x, double y) const;
};

using PieRadarChartHighlighter = PieRadarHighlighter;

}  // namespace chartengine
