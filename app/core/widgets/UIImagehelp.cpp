/*
 * Composes pictures in offscreen image contexts and returns what each context holds at its end;
 * the stretchable image is the exception and is derived without drawing. The overloads taking a
 * name only look the image up and pass it on, so the null checks sit in the overloads taking
 * images. Where a shape is cut out, the clip has to be set before the picture is drawn, since a
 * QPainter clip affects only later drawing.
 */
#include "app/core/widgets/UIImagehelp.h"

#include <QPainterPath>

#include "platform/graphics/image_context.h"
#include "platform/runtime/device.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/layer_renderer.h"
#include "platform/ui/views/view.h"

namespace UIImagehelp {

namespace {

QPainterPath disc(QPointF center, double radius) {
  QPainterPath path;
  path.addEllipse(center, radius, radius);
  return path;
}

}  // namespace

gfx::Image captureScreenWithView(ui::View& view) {
  // Pending layout is applied first, so the picture shows the current frames and not stale ones.
  view.layoutIfNeeded();
  gfx::ImageContext context(rt::Device::current().screenSize(), false);
  QPainter& painter = context.painter();
  // Brings the bounds origin to the image's corner: with a bounds origin of (0, 300) the drawing
  // moves up by 300 and the part scrolled into view lands at the top.
  painter.translate(-view.layer().presentation().bounds.topLeft());
  ui::LayerRenderer::renderLayerInBounds(painter, view.layer());
  return context.end();
}

gfx::Image waterImageWithOldImage(const QString& baseName, const QString& logoName, double scale,
                                  double margin) {
  return waterImageWithOldImage(gfx::Image::named(baseName), gfx::Image::named(logoName), scale,
                                margin);
}

gfx::Image waterImageWithOldImage(const gfx::Image& base, const gfx::Image& logo, double scale,
                                  double margin) {
  if (base.isNull() || logo.isNull()) return {};
  const QSizeF size = base.size();
  const QSizeF logoSize = logo.size() * scale;
  gfx::ImageContext context(size, false);
  base.draw(context.painter(), QRectF(QPointF(0, 0), size));
  // With a 200 × 100 base, a 40 × 40 logo, scale 0.5 and margin 10, the logo shrinks to 20 × 20
  // and its origin is (170, 70).
  const QPointF logoOrigin(size.width() - logoSize.width() - margin,
                           size.height() - logoSize.height() - margin);
  logo.draw(context.painter(), QRectF(logoOrigin, logoSize));
  return context.end();
}

gfx::Image clipImageWithImageName(const QString& name) {
  return clipImageWithImage(gfx::Image::named(name));
}

gfx::Image clipImageWithImage(const gfx::Image& image) {
  if (image.isNull()) return {};
  const QRectF rect(QPointF(0, 0), image.size());
  gfx::ImageContext context(rect.size(), false);
  QPainterPath ellipse;
  ellipse.addEllipse(rect);
  context.painter().setClipPath(ellipse);
  image.draw(context.painter(), rect);
  return context.end();
}

gfx::Image clipImageWithCircle(const QString& name, double border, const QColor& color) {
  return clipImageWithCircle(gfx::Image::named(name), border, color);
}

gfx::Image clipImageWithCircle(const gfx::Image& image, double border, const QColor& color) {
  if (image.isNull()) return {};
  const QSizeF size(image.size().width() + 2 * border, image.size().height() + 2 * border);
  const QPointF center(size.width() / 2, size.height() / 2);
  // A 100 × 60 picture with border 5 gives a 110 × 70 image, centre (55, 35), outer radius 55 and
  // inner radius 50; both discs are then taller than the image and are cut at its top and bottom.
  const double outer = size.width() / 2;
  gfx::ImageContext context(size, false);
  QPainter& painter = context.painter();
  painter.fillPath(disc(center, outer), color);
  // The clip comes after the coloured disc is filled; set earlier, it would cut the ring away.
  painter.setClipPath(disc(center, outer - border));
  image.drawAtPoint(painter, QPointF(border, border));
  return context.end();
}

gfx::Image resizebleWithImage(const QString& name) {
  return resizebleWithImage(gfx::Image::named(name));
}

gfx::Image resizebleWithImage(const gfx::Image& image) {
  if (image.isNull()) return {};
  const double halfWidth = image.size().width() / 2;
  const double halfHeight = image.size().height() / 2;
  // A 40 × 20 image gets insets of 10 at top and bottom and 20 at left and right, so the opposite
  // caps meet in the middle.
  return image.resizable({halfHeight, halfWidth, halfHeight, halfWidth},
                         gfx::Image::ResizingMode::Stretch);
}

gfx::Image imageFromColor(const QColor& color, QSizeF size) {
  // Scale 1 gives one pixel per point on any screen, which is enough because a flat colour loses
  // nothing when stretched.
  gfx::ImageContext context(size, false, 1);
  context.painter().fillRect(QRectF(QPointF(0, 0), size), color);
  return context.end();
}

}  // namespace UIImagehelp
