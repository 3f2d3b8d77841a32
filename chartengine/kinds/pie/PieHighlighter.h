#pragma once

#include "chartengine/kinds/circular/PieRadarHighlighter.h"

namespace chartengine {

class PieChartView;

// The pie's highlighter: the touch names a slice by its angle (measured in the slices' animated
// angles), and the highlight carries the slice index as x, its value as y and the touch point as
// its position, for data set 0.
class PieHighlighter : public PieRadarHighlighter {
 public:
  explicit PieHighlighter(std::weak_ptr<PieChartView> chart);

  std::shared_ptr<Highlight> closestHighlight(qint64 index, double x, double y) override;

 protected:
  // On a pie chart the touch angle is divided by the y phase, as the slices' angles are scaled
  // by it.
  double angleOfTouch(const PieRadarChartViewBase& chart, double x, double y) const override;
};

using PieChartHighlighter = PieHighlighter;

}  // namespace chartengine
