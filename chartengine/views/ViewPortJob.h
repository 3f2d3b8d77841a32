#pragma once

#include <QPointF>
#include <memory>

namespace chartengine {

class ChartViewBase;
class Transformer;
class ViewPortHandler;

// A change of which part of the data a chart shows, packaged so that the chart can run it at
// once or, before it has a size, later. A job holds the chart, its viewport and its transformer
// weakly: it never keeps them alive, and once one of them is gone it does nothing.
class ViewPortJob {
 public:
  ViewPortJob(std::weak_ptr<ViewPortHandler> viewPortHandler, double xValue, double yValue,
              std::weak_ptr<Transformer> transformer, std::weak_ptr<ChartViewBase> view);
  virtual ~ViewPortJob() = default;
  ViewPortJob(const ViewPortJob&) = delete;
  ViewPortJob& operator=(const ViewPortJob&) = delete;

  virtual QPointF point() const { return point_; }
  virtual void setPoint(QPointF point) { point_ = point; }
  virtual std::shared_ptr<ViewPortHandler> viewPortHandler() const {
    return viewPortHandler_.lock();
  }
  virtual void setViewPortHandler(std::weak_ptr<ViewPortHandler> handler) {
    viewPortHandler_ = std::move(handler);
  }
  virtual double xValue() const { return xValue_; }
  virtual void setXValue(double value) { xValue_ = value; }
  virtual double yValue() const { return yValue_; }
  virtual void setYValue(double value) { yValue_ = value; }
  virtual std::shared_ptr<Transformer> transformer() const { return transformer_.lock(); }
  virtual void setTransformer(std::weak_ptr<Transformer> transformer) {
    transformer_ = std::move(transformer);
  }
  virtual std::shared_ptr<ChartViewBase> view() const { return view_.lock(); }
  virtual void setView(std::weak_ptr<ChartViewBase> view) { view_ = std::move(view); }

  // Does nothing here.
  virtual void doJob() {}

 private:
  QPointF point_;
  std::weak_ptr<ViewPortHandler> viewPortHandler_;
  double xValue_;
  double yValue_;
  std::weak_ptr<Transformer> transformer_;
  std::weak_ptr<ChartViewBase> view_;
};

using ChartViewPortJob = ViewPortJob;

}  // namespace chartengine
