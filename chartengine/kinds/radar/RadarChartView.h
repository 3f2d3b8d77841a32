#pragma once

#include <QtGlobal>
#include <memory>

#include "chartengine/kinds/circular/PieRadarChartViewBase.h"

namespace chartengine {

class XAxisRendererRadarChart;
class YAxis;
class YAxisRendererRadarChart;

// A radar (spider) chart: one spoke per entry index of the largest data set, a web of rings at
// the radial label values, and one closed polygon per data set whose corners lie on the spokes
// at a distance proportional to their value. Its data is a RadarChartData of radar data sets;
// other data sets are left out of drawing and highlighting.
//
// The radial axis (yAxis) runs from the centre (chartYMin) to the outermost ring, which meets
// the circle of the view's radius; the x axis is the category axis, its labels drawn beyond the
// spoke ends. The y axis, its renderer, the data renderer and the legend renderer are always
// there after initialisation; without an x-axis renderer the category labels are not drawn.
class RadarChartView : public PieRadarChartViewBase {
 public:
  explicit RadarChartView(const QRectF& frame = {});

  // --- The web. The setters redraw.
  // Spokes.
  virtual double webLineWidth() const { return webLineWidth_; }
  virtual void setWebLineWidth(double width);
  virtual NSUIColor webColor() const { return webColor_; }
  virtual void setWebColor(NSUIColor color);
  // Rings.
  virtual double innerWebLineWidth() const { return innerWebLineWidth_; }
  virtual void setInnerWebLineWidth(double width);
  virtual NSUIColor innerWebColor() const { return innerWebColor_; }
  virtual void setInnerWebColor(NSUIColor color);
  // The drawing alpha of spokes and rings.
  virtual double webAlpha() const { return webAlpha_; }
  virtual void setWebAlpha(double alpha);
  virtual bool drawWeb() const { return drawWeb_; }
  virtual void setDrawWeb(bool enabled);
  // Spokes left out between two drawn ones; negative values count as 0.
  virtual qint64 skipWebLineCount() const { return skipWebLineCount_; }
  virtual void setSkipWebLineCount(qint64 count);

  // --- Components.
  virtual std::shared_ptr<YAxis> yAxis() const { return yAxis_; }
  virtual std::shared_ptr<YAxisRendererRadarChart> yAxisRenderer() const { return yAxisRenderer_; }
  virtual void setYAxisRenderer(std::shared_ptr<YAxisRendererRadarChart> renderer) {
    yAxisRenderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<XAxisRendererRadarChart> xAxisRenderer() const { return xAxisRenderer_; }
  virtual void setXAxisRenderer(std::shared_ptr<XAxisRendererRadarChart> renderer) {
    xAxisRenderer_ = std::move(renderer);
  }

  // --- Geometry.
  // Points per value unit: the radius over the y axis's range (0 while the range is empty).
  virtual double factor() const;
  // Degrees between two spokes; +infinity without entries.
  virtual double sliceAngle() const;
  // The y axis's range.
  virtual double yRange() const;
  // The entry count of the largest data set; 0 without data.
  qint64 mostEntries() const;

  // --- Overridden from ChartViewBase:
  void notifyDataSetChanged() override;
  // The y axis from the left side's extremes, the x axis from 0 to the largest set's count.
  void calcMinMax() override;
  void drawRect(const QRectF& rect) override;
  double chartYMax() const override;
  double chartYMin() const override;

  // --- Overridden from PieRadarChartViewBase:
  // The spoke whose band (half a slice either side) holds the angle; 0 without entries.
  qint64 indexForAngle(double angle) const override;
  // Half the smaller side of the content rectangle.
  double radius() const override;
  // Four times the legend font's size.
  double requiredLegendOffset() const override;
  // The category labels' rotated width while they are drawn, else 10.
  double requiredBaseOffset() const override;

 protected:
  void initialize() override;
  // Never less than the category labels' rotated width while they are drawn.
  double leastOffset() const override;

 private:
  bool drawsCategoryLabels() const;

  double webLineWidth_ = 1.5;
  double innerWebLineWidth_ = 0.75;
  NSUIColor webColor_;
  NSUIColor innerWebColor_;
  double webAlpha_ = 150.0 / 255.0;
  bool drawWeb_ = true;
  qint64 skipWebLineCount_ = 0;
  std::shared_ptr<YAxis> yAxis_;
  std::shared_ptr<YAxisRendererRadarChart> yAxisRenderer_;
  std::shared_ptr<XAxisRendererRadarChart> xAxisRenderer_;
};

}  // namespace chartengine
