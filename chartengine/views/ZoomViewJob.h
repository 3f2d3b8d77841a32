/*
 * Extends the viewport job with two scales and the axis used to measure the vertical range. doJob
 * reads them through the virtual getters when it runs, so changes made by the setters before then
 * take effect.
 */
#pragma once

#include "chartengine/data/AxisDependency.h"
#include "chartengine/views/ViewPortJob.h"

namespace chartengine {

// Sets absolute scales, then puts the value pair (xValue, yValue) in the centre of the content.
class ZoomViewJob : public ViewPortJob {
 public:
  ZoomViewJob(std::weak_ptr<ViewPortHandler> viewPortHandler, double scaleX, double scaleY,
              double xValue, double yValue, std::weak_ptr<Transformer> transformer,
              AxisDependency axis, std::weak_ptr<ChartViewBase> view);

  virtual double scaleX() const { return scaleX_; }
  virtual void setScaleX(double scale) { scaleX_ = scale; }
  virtual double scaleY() const { return scaleY_; }
  virtual void setScaleY(double scale) { scaleY_ = scale; }
  virtual AxisDependency axisDependency() const { return axisDependency_; }
  virtual void setAxisDependency(AxisDependency axis) { axisDependency_ = axis; }

  void doJob() override;

 private:
  double scaleX_;
  double scaleY_;
  // Selects the y axis whose range, divided by the vertical scale, gives the height in values that
  // is halved for centring.
  AxisDependency axisDependency_;
};

using ZoomChartViewJob = ZoomViewJob;

}  // namespace chartengine
