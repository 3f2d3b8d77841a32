#pragma once

#include <memory>

#include "chartengine/rendering/YAxisRenderer.h"

namespace chartengine {

class RadarChartView;

// The radial axis of a radar chart: its label values (which also fix the web's radius: the axis
// ends become the first and last value), the labels along the first spoke and the limit lines
// as polygons around the centre. There is no value-to-pixel matrix; the chart is held weakly and
// nothing is drawn once it is gone.
class YAxisRendererRadarChart : public YAxisRenderer {
 public:
  YAxisRendererRadarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                          std::shared_ptr<YAxis> yAxis, std::weak_ptr<RadarChartView> chart);

  virtual std::shared_ptr<RadarChartView> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<RadarChartView> chart) { chart_ = std::move(chart); }

  // The radial label values (RadarAxisValues.h); then the axis runs from the first to the last.
  void computeAxisValuesWithMin(double min, double max) override;
  // Each value 10 points right of the first spoke, a line above its ring; the outermost only
  // with isDrawTopYLabelEntryEnabled.
  void renderAxisLabels(QPainter* context) override;
  // Each enabled limit line as a closed polygon, one corner per spoke; no label.
  void renderLimitLines(QPainter* context) override;

 private:
  std::weak_ptr<RadarChartView> chart_;
};

}  // namespace chartengine
