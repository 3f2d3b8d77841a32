/*
 * Describes a zoom animation by its start and target scales and by positions given in axis values.
 * The inherited origin pair holds scales here, not a position, and the inherited target pair is
 * passed as 0. Steps read everything through the getters, so a setter called during a run takes
 * effect at the next step.
 */
#pragma once

#include "chartengine/views/AnimatedViewPortJob.h"

namespace chartengine {

class YAxis;

// Moves the scales from (xOrigin, yOrigin) to (scaleX, scaleY) while the value pair at the
// content's top-left corner goes from the zoom origin to the pair that centres the zoom centre.
class AnimatedZoomViewJob : public AnimatedViewPortJob {
 public:
  // The zoom centre comes before the zoom origin here, while the fields are declared the other way
  // round. All are doubles, so swapped arguments compile without complaint.
  AnimatedZoomViewJob(std::weak_ptr<ViewPortHandler> viewPortHandler,
                      std::weak_ptr<Transformer> transformer, std::weak_ptr<ChartViewBase> view,
                      std::shared_ptr<YAxis> yAxis, double xAxisRange, double scaleX, double scaleY,
                      double xOrigin, double yOrigin, double zoomCenterX, double zoomCenterY,
                      double zoomOriginX, double zoomOriginY, double duration,
                      ChartEasingFunctionBlock easing);

  virtual std::shared_ptr<YAxis> yAxis() const { return yAxis_; }
  virtual void setYAxis(std::shared_ptr<YAxis> axis) { yAxis_ = std::move(axis); }
  // The x range at scale 1; dividing it by the current scale gives the part in view.
  virtual double xAxisRange() const { return xAxisRange_; }
  virtual void setXAxisRange(double range) { xAxisRange_ = range; }
  // The scale reached at phase 1, unless the handler's limits hold it back.
  virtual double scaleX() const { return scaleX_; }
  virtual void setScaleX(double scale) { scaleX_ = scale; }
  virtual double scaleY() const { return scaleY_; }
  virtual void setScaleY(double scale) { scaleY_ = scale; }
  virtual double zoomOriginX() const { return zoomOriginX_; }
  virtual void setZoomOriginX(double value) { zoomOriginX_ = value; }
  virtual double zoomOriginY() const { return zoomOriginY_; }
  virtual void setZoomOriginY(double value) { zoomOriginY_ = value; }
  virtual double zoomCenterX() const { return zoomCenterX_; }
  virtual void setZoomCenterX(double value) { zoomCenterX_ = value; }
  virtual double zoomCenterY() const { return zoomCenterY_; }
  virtual void setZoomCenterY(double value) { zoomCenterY_ = value; }

  void animationUpdate() override;
  void animationEnd() override;

 private:
  // Shared, so the job keeps the axis alive, whereas the handler, transformer and chart are handed
  // over as weak pointers.
  std::shared_ptr<YAxis> yAxis_;
  double xAxisRange_;
  double scaleX_;
  double scaleY_;
  double zoomOriginX_;
  double zoomOriginY_;
  double zoomCenterX_;
  double zoomCenterY_;
};

}  // namespace chartengine
