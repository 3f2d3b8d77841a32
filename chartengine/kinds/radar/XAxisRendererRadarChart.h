#pragma once

#include <QPointF>
#include <QString>
#include <memory>

#include "chartengine/rendering/XAxisRenderer.h"

namespace chartengine {

class RadarChartView;

// The category axis of a radar chart: one label per spoke, centred half a rotated label width
// beyond the spoke's end. It draws no limit lines. There is no value-to-pixel matrix; the chart
// is held weakly and nothing is drawn once it is gone.
class XAxisRendererRadarChart : public XAxisRenderer {
 public:
  XAxisRendererRadarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                          std::shared_ptr<XAxis> xAxis, std::weak_ptr<RadarChartView> chart);

  virtual std::shared_ptr<RadarChartView> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<RadarChartView> chart) { chart_ = std::move(chart); }

  void renderAxisLabels(QPainter* context) override;
  void renderLimitLines(QPainter*) override {}
  using XAxisRenderer::drawLabel;
  // One label at (x, y): the anchor (fractions of its size) placed there, turned by the angle.
  virtual void drawLabel(QPainter* context, const QString& formattedLabel, double x, double y,
                         const ChartTextAttributes& attributes, QPointF anchor,
                         double angleRadians);

 private:
  std::weak_ptr<RadarChartView> chart_;
};

}  // namespace chartengine
