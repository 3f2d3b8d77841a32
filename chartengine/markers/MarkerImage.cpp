/*
 * Places and draws an image marker. Drawing asks for the corrected offset first, then paints the
 * image at point plus offset in the effective size, the same size the edge test used.
 */
#include "chartengine/markers/MarkerImage.h"

#include <QPainter>

#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/markers/MarkerGeometry.h"
#include "chartengine/views/ChartViewBase.h"

namespace chartengine {

QSizeF MarkerImage::effectiveSize() const {
  QSizeF result = size();
  const gfx::Image picture = image();
  if (!picture.isNull()) {
    // Each dimension is filled in alone: a size of 0 × 20 with a 32 × 32 image gives 32 × 20.
    if (result.width() == 0) result.setWidth(picture.size().width());
    if (result.height() == 0) result.setHeight(picture.size().height());
  }
  return result;
}

std::optional<QSizeF> MarkerImage::chartSize() const {
  const auto view = chartView().lock();
  // Once the view is gone no size is known, and the offset is then corrected against the left and
  // top edges only.
  if (!view) return std::nullopt;
  return view->bounds().size();
}

QPointF MarkerImage::offsetForDrawingAtPos(QPointF point) {
  return MarkerGeometry::keptInsideOffset(offset(), point, effectiveSize(), chartSize());
}

void MarkerImage::refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>&,
                                          const std::shared_ptr<Highlight>&) {}

void MarkerImage::drawWithContext(QPainter* context, QPointF point) {
  const gfx::Image picture = image();
  if (!context || picture.isNull()) return;
  const QPointF offset = offsetForDrawingAtPos(point);
  const QSizeF size = effectiveSize();
  NSUIGraphicsPushContext(context);
  picture.draw(*context, QRectF(point + offset, size));
  NSUIGraphicsPopContext();
}

}  // namespace chartengine
