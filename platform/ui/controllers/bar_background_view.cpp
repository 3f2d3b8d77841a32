/*
 * Works out what lies behind a bar's items and paints it. BarBackground keeps the settings and
 * resolves them to a colour, while BarBackgroundView copies the resolved values in show() and
 * draws from those copies alone. A later change to the settings therefore needs another show() to
 * be seen.
 */
#include "platform/ui/controllers/bar_background_view.h"

#include <QPainter>

namespace ui {

namespace {
constexpr int kTranslucentAlpha = 235;
}

// --- BarBackground

void BarBackground::setImage(const gfx::Image& image) {
  image_ = image;
  // Found once per image, since the check may visit every pixel; setting the image only through
  // here keeps the two in step.
  imageOpaque_ = isOpaqueImage(image);
}

bool BarBackground::isTranslucent() const {
  if (translucent) return *translucent;
  return image_.isNull() || !imageOpaque_;
}

QColor BarBackground::fill(const QColor& standard) const {
  QColor color = tint.isValid() ? tint : standard;
  // Only a fully opaque colour is thinned; one that brings its own alpha, say 128, keeps it.
  if (isTranslucent() && color.alpha() == 255) color.setAlpha(kTranslucentAlpha);
  return color;
}

// --- BarBackgroundView

const QColor BarBackgroundView::kHairlineColor(0, 0, 0, 77);

BarBackgroundView::BarBackgroundView(ShadowEdge edge) : edge_(edge) {
  setUserInteractionEnabled(false);
}

void BarBackgroundView::show(const BarBackground& background, const QColor& standard) {
  fill_ = background.fill(standard);
  image_ = background.image();
  // No value means the hairline, a null image means no line at all. Without a background image the
  // custom shadow is dropped, so even a null one gives the hairline.
  shadow_ = image_.isNull() ? std::nullopt : background.shadow;
  setNeedsDisplay();
}

void BarBackgroundView::draw(QPainter& painter, const QRectF& /*rect*/) {
  const QRectF area = bounds();
  if (!image_.isNull()) {
    image_.draw(painter, area);
  } else if (fill_.isValid() && fill_.alpha() > 0) {
    painter.fillRect(area, fill_);
  }
  if (shadow_ && shadow_->isNull()) return;
  const double height = shadow_ ? shadow_->size().height() : kHairline;
  // The line lies just outside the bounds: for a height of 44 the hairline covers 44 to 44.5 at
  // the bottom, or -0.5 to 0 at the top. It is lost if drawing is clipped to the bounds.
  const double y = edge_ == ShadowEdge::Bottom ? area.bottom() : area.top() - height;
  const QRectF line(area.left(), y, area.width(), height);
  if (shadow_) {
    shadow_->draw(painter, line);
  } else {
    painter.fillRect(line, kHairlineColor);
  }
}

bool isOpaqueImage(const gfx::Image& image) {
  if (image.isNull()) return false;
  const QImage& bitmap = image.bitmap();
  if (!bitmap.hasAlphaChannel()) return true;
  // One known 32-bit layout lets each scan line be read as QRgb values whatever the source format.
  const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(line[x]) != 255) return false;
    }
  }
  return true;
}

}  // namespace ui
