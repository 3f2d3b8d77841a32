#pragma once

#include <vector>

#include "chartengine/kinds/circular/PieRadarHighlighter.h"

namespace chartengine {

class RadarChartView;

// The radar's highlighter: the touch names a spoke by its angle, and of the radar data sets'
// values on that spoke the one nearest in value to the touch's distance from the centre wins
// (the earlier data set on a tie). A highlight carries the spoke index as x and the value's
// corner as its position.
class RadarHighlighter : public PieRadarHighlighter {
 public:
  explicit RadarHighlighter(std::weak_ptr<RadarChartView> chart);

  std::shared_ptr<Highlight> closestHighlight(qint64 index, double x, double y) override;
  // One candidate per radar data set with an entry at the index, in data-set order; empty when
  // the chart is gone or not a radar chart.
  virtual Highlights getHighlights(qint64 index);

 private:
  std::shared_ptr<RadarChartView> radarChart() const;
};

using RadarChartHighlighter = RadarHighlighter;

}  // namespace chartengine
