/*
 * Paints a tinted blur of what the painter's image already holds and keeps a content view
 * stretched over it. draw() does the blur in device pixels, then fills the tint in the view's own
 * coordinates; a paint device that is not a QImage gets the tint alone.
 */
#include "platform/ui/views/visual_effect_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/layers/blur.h"
#include "platform/ui/layers/layer.h"

namespace ui {

VisualEffectView::VisualEffectView(Style style, const QRectF& frame) : View(frame), style_(style) {
  layer().setReadsBackdrop(true);
}

void VisualEffectView::initialize() {
  contentView_ = View::create<View>(QRectF(QPointF(0, 0), bounds().size()));
  addSubview(contentView_);
}

void VisualEffectView::setStyle(Style style) {
  style_ = style;
  setNeedsDisplay();
}

QColor VisualEffectView::tintOverlay() const {
  switch (style_) {
    case Style::ExtraLight:
      return QColor(247, 247, 247, 204);
    case Style::Light:
      return QColor(255, 255, 255, 77);
    case Style::Dark:
      return QColor(28, 28, 28, 186);
  }
  return {};
}

void VisualEffectView::layoutSubviews() {
  if (contentView_) contentView_->setFrame(QRectF(QPointF(0, 0), bounds().size()));
}

void VisualEffectView::draw(QPainter& painter, const QRectF& /*rect*/) {
  const QRectF local = bounds();
  if (auto* device = dynamic_cast<QImage*>(painter.device())) {
    const QTransform toDevice = painter.transform();
    // The root of the determinant is the mean scale: at 2x it is sqrt(4) = 2, so the radius
    // becomes 20 * 2 = 40 pixels. The cap applies above a scale of 10.
    const double scale =
        std::sqrt(std::abs(toDevice.m11() * toDevice.m22() - toDevice.m12() * toDevice.m21()));
    const double radius =
        std::min(kBlurRadius * (std::isfinite(scale) && scale > 0 ? scale : 1), 200.0);
    const QRect area = toDevice.mapRect(local).toAlignedRect() & device->rect();
    // Pixels around the area feed the blur at its edges: radius 40 takes 80 more on each side, cut
    // at the image border.
    const int margin = static_cast<int>(std::ceil(radius * 2));
    const QRect source = area.adjusted(-margin, -margin, margin, margin) & device->rect();
    if (!area.isEmpty()) {
      const QImage blurred = blurredImage(device->copy(source), radius);
      QPainterPath clip;
      clip.addRect(local);
      painter.save();
      // The blurred copy is already in device pixels, so the transform must not apply again; the
      // clip is mapped instead.
      painter.resetTransform();
      painter.setClipPath(toDevice.map(clip), Qt::IntersectClip);
      painter.drawImage(source.topLeft(), blurred);
      painter.restore();
    }
  }
  painter.fillRect(local, tintOverlay());
}

}  // namespace ui
