#pragma once

#include <QPointF>
#include <QSizeF>
#include <memory>

#include "chartengine/views/IChartMarker.h"
#include "platform/graphics/image.h"

namespace chartengine {

class ChartViewBase;

// A marker that draws an image next to the highlighted point, kept inside its chart view.
class MarkerImage : public IChartMarker {
 public:
  MarkerImage() = default;

  // The null image draws nothing.
  virtual gfx::Image image() const { return image_; }
  virtual void setImage(const gfx::Image& image) { image_ = image; }
  QPointF offset() const override { return offset_; }
  virtual void setOffset(QPointF offset) { offset_ = offset; }
  // The view whose bounds the marker stays within; not kept alive by the marker.
  virtual std::weak_ptr<ChartViewBase> chartView() const { return chartView_; }
  virtual void setChartView(std::weak_ptr<ChartViewBase> chartView) {
    chartView_ = std::move(chartView);
  }
  // A dimension of 0 takes the image's.
  virtual QSizeF size() const { return size_; }
  virtual void setSize(QSizeF size) { size_ = size; }

  QPointF offsetForDrawingAtPos(QPointF point) override;
  void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                               const std::shared_ptr<Highlight>& highlight) override;
  void drawWithContext(QPainter* context, QPointF point) override;

 protected:
  // The size with each 0 dimension replaced by the image's.
  QSizeF effectiveSize() const;
  // The chart view's bounds size while the view exists.
  std::optional<QSizeF> chartSize() const;

 private:
  gfx::Image image_;
  QPointF offset_;
  std::weak_ptr<ChartViewBase> chartView_;
  QSizeF size_{0, 0};
};

using ChartMarkerImage = MarkerImage;

}  // namespace chartengine
