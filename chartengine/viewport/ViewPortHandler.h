#pragma once

#include <QPointF>
#include <QRectF>
#include <limits>
#include <optional>

#include "platform/ui/layers/geometry.h"

namespace ui {
class View;
}

namespace chartengine {

// The geometry of one chart view: the chart size, the content rectangle in which data is drawn,
// and the touch matrix that carries the user's zoom and pan, with the limits applied to it.
//
// The touch matrix works in content space: origin at the content's bottom-left corner, x to
// the right and values above the bottom at negative y. Candidate matrices are built by the
// zoom and translate operations; only refreshWithNewMatrix (and the limit setters) install and
// clamp one.
class ViewPortHandler {
 public:
  ViewPortHandler() = default;
  ViewPortHandler(double width, double height);
  virtual ~ViewPortHandler() = default;

  // --- Size and offsets. A new size keeps the four offsets.
  virtual void setChartDimensWithWidth(double width, double height);
  virtual bool hasChartDimens() const;
  virtual void restrainViewPortWithOffsetLeft(double offsetLeft, double offsetTop,
                                              double offsetRight, double offsetBottom);

  virtual double offsetLeft() const;
  virtual double offsetRight() const;
  virtual double offsetTop() const;
  virtual double offsetBottom() const;
  virtual double contentTop() const;
  virtual double contentLeft() const;
  virtual double contentRight() const;
  virtual double contentBottom() const;
  virtual double contentWidth() const;
  virtual double contentHeight() const;
  virtual QRectF contentRect() const;
  virtual QPointF contentCenter() const;
  virtual double chartHeight() const;
  virtual double chartWidth() const;

  // --- Candidate matrices (the handler is not changed, except by fitScreen).
  virtual ui::AffineTransform zoomWithScaleX(double scaleX, double scaleY) const;
  // Scales about (x, y), a point of the touch matrix's input space.
  virtual ui::AffineTransform zoomWithScaleX(double scaleX, double scaleY, double x,
                                             double y) const;
  virtual ui::AffineTransform zoomInX(double x, double y) const;
  virtual ui::AffineTransform zoomOutWithX(double x, double y) const;
  // The touch matrix with its scales replaced (absolute scales).
  virtual ui::AffineTransform setZoomWithScaleX(double scaleX, double scaleY) const;
  virtual ui::AffineTransform setZoomWithScaleX(double scaleX, double scaleY, double x,
                                                double y) const;
  // The identity; also resets both minimum scales to 1.
  virtual ui::AffineTransform fitScreen();
  // The touch matrix moved so that `point` (view points) lands on the content's top-left corner.
  virtual ui::AffineTransform translateWithPt(QPointF point) const;

  // --- Installing a matrix. Both ask the chart to redraw.
  virtual void centerViewPortWithPt(QPointF point, ui::View* chart);
  // Stores, clamps and answers the touch matrix. The chart redraws whatever `invalidate` says.
  virtual ui::AffineTransform refreshWithNewMatrix(const ui::AffineTransform& newMatrix,
                                                   ui::View* chart, bool invalidate);
  // Limits `matrix` to the scale limits and to the translations that keep `content` covered
  // (widened by the drag offsets); b and c are left alone.
  void clampTouchMatrix(ui::AffineTransform& matrix, const std::optional<QRectF>& content);

  // --- Limits. A minimum below 1 becomes 1; a maximum of 0 means no limit. Each clamps at once.
  virtual void setMinimumScaleX(double scale);
  virtual void setMaximumScaleX(double scale);
  virtual void setMinMaxScaleXWithMinScaleX(double minScaleX, double maxScaleX);
  virtual void setMinimumScaleY(double scale);
  virtual void setMaximumScaleY(double scale);
  virtual void setMinMaxScaleYWithMinScaleY(double minScaleY, double maxScaleY);

  virtual ui::AffineTransform touchMatrix() const;

  // --- Bounds tests, each lenient in its own way (see the .cpp).
  virtual bool isInBoundsX(double x) const;
  virtual bool isInBoundsY(double y) const;
  virtual bool isInBoundsWithX(double x, double y) const;
  virtual bool isInBoundsLeft(double x) const;
  virtual bool isInBoundsRight(double x) const;
  virtual bool isInBoundsTop(double y) const;
  virtual bool isInBoundsBottom(double y) const;

  // The zoom and pan as of the last clamp.
  virtual double scaleX() const;
  virtual double scaleY() const;
  virtual double minScaleX() const;
  virtual double minScaleY() const;
  virtual double maxScaleX() const;
  virtual double maxScaleY() const;
  virtual double transX() const;
  virtual double transY() const;

  virtual bool isFullyZoomedOut() const;
  virtual bool isFullyZoomedOutY() const;
  virtual bool isFullyZoomedOutX() const;
  // Room by which the content may be dragged past its edges; nothing is clamped.
  virtual void setDragOffsetX(double offset);
  virtual void setDragOffsetY(double offset);
  virtual bool hasNoDragOffset() const;
  virtual bool canZoomOutMoreX() const;
  virtual bool canZoomInMoreX() const;
  virtual bool canZoomOutMoreY() const;
  virtual bool canZoomInMoreY() const;

 private:
  void clampOwnTouchMatrix();

  ui::AffineTransform touchMatrix_;
  QRectF contentRect_;
  double chartWidth_ = 0;
  double chartHeight_ = 0;
  double minScaleY_ = 1;
  double maxScaleY_ = std::numeric_limits<double>::max();
  double minScaleX_ = 1;
  double maxScaleX_ = std::numeric_limits<double>::max();
  double scaleX_ = 1;
  double scaleY_ = 1;
  double transX_ = 0;
  double transY_ = 0;
  double transOffsetX_ = 0;
  double transOffsetY_ = 0;
};

using ChartViewPortHandler = ViewPortHandler;

}  // namespace chartengine
