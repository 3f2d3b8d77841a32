#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "chartengine/data/NSUIColor.h"
#include "chartengine/rendering/LineRadarRenderer.h"

namespace chartengine {

class IRadarChartDataSet;
class RadarChartView;

// Draws a radar chart's data: the web of spokes and rings, one closed polygon per radar data set
// (filled, outlined or both; an opaque fill has no outline), the value texts above the corners,
// and a highlighted value's indicator lines and circle. Data sets that are not radar data sets
// are left out. It reads the chart's geometry at each call and holds the chart weakly: once the
// chart is gone every operation draws nothing.
//
// The animator scales the drawing: phaseX the angles from the rotation angle, phaseY the
// distances from the centre.
class RadarChartRenderer : public LineRadarRenderer {
 public:
  RadarChartRenderer(std::weak_ptr<RadarChartView> chart, std::shared_ptr<Animator> animator,
                     std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<RadarChartView> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<RadarChartView> chart) { chart_ = std::move(chart); }

  // Every visible radar data set.
  void drawData(QPainter* context) override;
  // One polygon; a set with fewer entries than the largest closes through the centre.
  virtual void drawDataSet(QPainter* context, const IRadarChartDataSet& dataSet,
                           qint64 mostEntries);
  // The web.
  void drawExtras(QPainter* context) override;
  // Spokes (leaving out skipWebLineCount between two drawn ones), then one ring per radial
  // label value, each a closed polygon of one segment per slice.
  virtual void drawWeb(QPainter* context);
  void drawValues(QPainter* context) override;
  // Skips highlights that name no radar data set, a set with highlighting off, no entry, or an
  // entry the x animation has not revealed; records where each was drawn for the marker.
  void drawHighlighted(QPainter* context, const Highlights& indices) override;
  // A disc (or a ring with an inner radius above 0) filled in `fillColor`, outlined in
  // `strokeColor`; a null colour leaves out its part.
  virtual void drawHighlightCircle(QPainter* context, QPointF point, double innerRadius,
                                   double outerRadius, const NSUIColor& fillColor,
                                   const NSUIColor& strokeColor, double strokeWidth);

  // Where the last highlight was drawn.
  QPointF highlightPoint() const { return highlightPointBuffer_; }

 private:
  std::weak_ptr<RadarChartView> chart_;
  // Reused by every web pass: segments that share a pen go out in one call.
  std::vector<QPointF> webLineSegmentsBuffer_;
  QPointF highlightPointBuffer_;
};

}  // namespace chartengine
