/*
 * Paints a layer tree, in its presentation state, into an image. renderLayer applies a layer's
 * transform and passes it to drawInBounds, which paints directly or through an offscreen group.
 * Either way drawBody lays down shadow, background, content with sublayers, and border in that
 * order, and the sublayers come back through renderLayer. Painting is in points under the scale
 * set by prepare, while groups, masks and rounded clips are images in device pixels and are
 * composited with the transform reset.
 */
#include "platform/ui/renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/graphics/text.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/ui/application.h"
#include "platform/ui/blur.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace ui {

namespace {

constexpr double kMaxImageSide = 16384;

bool visibleColor(const QColor& color) {
  return color.isValid() && color.alpha() > 0;
}

QPainterPath roundedBounds(const QRectF& bounds, double radius) {
  QPainterPath path;
  if (radius > 0) {
    const double r = std::min(radius, std::min(bounds.width(), bounds.height()) / 2);
    path.addRoundedRect(bounds, r, r);
  } else {
    path.addRect(bounds);
  }
  return path;
}

// Pixels per point of the painter's current transform.
double painterScale(const QPainter& painter) {
  const QTransform& t = painter.transform();
  // The determinant is the factor by which areas grow, so its root is unaffected by rotation and
  // evens out unequal scales: 2 across and 8 down give 4.
  const double det = std::abs(t.m11() * t.m22() - t.m12() * t.m21());
  const double scale = std::sqrt(det);
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

void drawShadow(QPainter& painter, const Layer& layer, const LayerState& state) {
  const QPainterPath shape =
      layer.shadowPath() ? *layer.shadowPath() : roundedBounds(state.bounds, state.cornerRadius);
  if (shape.isEmpty()) return;
  QColor color = state.shadowColor;
  color.setAlphaF(std::clamp(color.alphaF() * state.shadowOpacity, 0.0, 1.0));
  const double scale = painterScale(painter);
  const double radius = std::max(0.0, state.shadowRadius);
  // Leaves room for the blur to spread: a shape 100 wide with radius 10 needs 140 points, which at
  // scale 2 are 280 pixels.
  const QRectF area =
      shape.boundingRect().adjusted(-radius * 2, -radius * 2, radius * 2, radius * 2);
  const double pixelsW = std::ceil(area.width() * scale);
  const double pixelsH = std::ceil(area.height() * scale);
  // Written as a negation so that NaN is rejected too. A shadow too large for an image is left
  // out, not scaled down.
  if (!(pixelsW > 0 && pixelsH > 0 && pixelsW < kMaxImageSide && pixelsH < kMaxImageSide)) {
    return;
  }
  QImage image(static_cast<int>(pixelsW), static_cast<int>(pixelsH),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(-area.topLeft());
    p.fillPath(shape, color);
  }
  image = blurredImage(image, radius * scale);
  painter.save();
  painter.translate(state.shadowOffset.width(), state.shadowOffset.height());
  // The size comes from the image because ceil may have rounded it up: 100.3 points at scale 2 are
  // 201 pixels, drawn as 100.5 points, so the shadow is not squeezed.
  painter.drawImage(QRectF(area.topLeft(), QSizeF(image.width() / scale, image.height() / scale)),
                    image);
  painter.restore();
}

void drawBody(QPainter& painter, Layer& layer, const LayerState& state);

// Draws the layer's body into an offscreen copy of the device, masks it, and composites it with
// the layer's opacity.
void drawGroup(QPainter& painter, Layer& layer, const LayerState& state) {
  const QPaintDevice* device = painter.device();
  if (!device || device->width() <= 0 || device->height() <= 0) return;
  QImage group(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
  group.fill(Qt::transparent);
  {
    QPainter p(&group);
    p.setRenderHints(painter.renderHints());
    // The group has the device's size, so the same transform puts the drawing where the painter
    // would. The painter's clip is not carried over; it acts when the group is drawn back.
    p.setTransform(painter.transform());
    drawBody(p, layer, state);
    if (const auto mask = layer.mask()) {
      QImage alpha(group.size(), QImage::Format_ARGB32_Premultiplied);
      alpha.fill(Qt::transparent);
      {
        QPainter m(&alpha);
        m.setRenderHints(painter.renderHints());
        m.setTransform(painter.transform());
        // The mask's own transform is applied on top of the layer's, so it is placed in the
        // layer's coordinates. A hidden mask draws nothing and thus hides the whole layer.
        Renderer::renderLayer(m, *mask);
      }
      p.resetTransform();
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, alpha);
    }
  }
  painter.save();
  painter.resetTransform();
  // Fading the finished group once keeps overlapping parts from showing through each other, as
  // they would if each were faded alone.
  painter.setOpacity(painter.opacity() * std::clamp(state.opacity, 0.0, 1.0));
  painter.drawImage(0, 0, group);
  painter.restore();
}

void drawContentAndSublayers(QPainter& painter, Layer& layer) {
  painter.save();
  layer.drawContent(painter);
  painter.restore();
  layer.clearNeedsDisplay();
  // Sorted in a copy, so the layer's own order stays. The stable sort leaves sublayers of equal
  // zPosition in that order, later ones on top.
  std::vector<std::shared_ptr<Layer>> sublayers = layer.sublayers();
  std::stable_sort(sublayers.begin(), sublayers.end(), [](const auto& a, const auto& b) {
    return a->presentation().zPosition < b->presentation().zPosition;
  });
  for (const auto& sublayer : sublayers)
    Renderer::renderLayer(painter, *sublayer);
}

// A layer clipped to rounded corners is drawn square into an image of the pixels it covers,
// and the corners are cut from that image once. Clipping each part with the antialiased curve
// instead would blend the background's edge pixels with the content's a second time, and the
// superview's colour would show through as a fringe along the curve.
void drawClippedToRoundedBounds(QPainter& painter, Layer& layer, const LayerState& state,
                                const QPainterPath& shape) {
  const QPaintDevice* device = painter.device();
  if (!device) return;
  const QTransform transform = painter.transform();
  const QRect area = transform.mapRect(state.bounds).toAlignedRect() &
                     QRect(0, 0, device->width(), device->height());
  if (area.isEmpty()) return;
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHints(painter.renderHints());
    // Maps to device pixels first and then shifts, so that the area's corner lands on pixel (0,
    // 0).
    p.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
    if (visibleColor(state.backgroundColor)) p.fillRect(state.bounds, state.backgroundColor);
    drawContentAndSublayers(p, layer);
    // Clearing everything outside the curve leaves each edge pixel at the share the curve
    // covers.
    QPainterPath outside;
    // Under the odd-even rule the rectangle with the shape inside it covers just what lies outside
    // the shape.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(-1, -1, area.width() + 2, area.height() + 2));
    outside.addPath(p.transform().map(shape));
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(outside, Qt::black);
  }
  painter.save();
  painter.resetTransform();
  // The painter's opacity is still in force here and fades the image as a whole.
  painter.drawImage(area.topLeft(), image);
  painter.restore();
}

void drawBody(QPainter& painter, Layer& layer, const LayerState& state) {
  // Drawn before this layer's clip is set, so masksToBounds does not cut the layer's own shadow.
  if (state.shadowOpacity > 0 && visibleColor(state.shadowColor)) {
    drawShadow(painter, layer, state);
  }
  const QPainterPath shape = roundedBounds(state.bounds, state.cornerRadius);
  if (layer.masksToBounds() && state.cornerRadius > 0) {
    drawClippedToRoundedBounds(painter, layer, state, shape);
  } else {
    if (visibleColor(state.backgroundColor)) {
      if (state.cornerRadius > 0) {
        painter.fillPath(shape, state.backgroundColor);
      } else {
        painter.fillRect(state.bounds, state.backgroundColor);
      }
    }
    painter.save();
    if (layer.masksToBounds()) painter.setClipRect(state.bounds, Qt::IntersectClip);
    drawContentAndSublayers(painter, layer);
    painter.restore();
  }
  if (state.borderWidth > 0 && visibleColor(state.borderColor)) {
    // A pen straddles its path, so the path moves in by half the width to keep the border inside
    // the bounds: width 4 and corner radius 10 give an inset of 2 and radius 8, whose outer edge
    // has radius 10 again.
    const double half = state.borderWidth / 2;
    const QRectF inner = state.bounds.adjusted(half, half, -half, -half);
    QPen pen(state.borderColor, state.borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedBounds(inner, std::max(0.0, state.cornerRadius - half)));
    painter.restore();
  }
}

void drawInBounds(QPainter& painter, Layer& layer, const LayerState& state) {
  if (!(state.opacity > 0)) return;
  // A mask needs the group, and so does a fade over sublayers that may overlap. Otherwise the cost
  // of a device-sized image is avoided.
  const bool group = layer.mask() || (state.opacity < 1 && !layer.sublayers().empty());
  if (group) {
    drawGroup(painter, layer, state);
    return;
  }
  painter.save();
  painter.setOpacity(painter.opacity() * std::min(state.opacity, 1.0));
  drawBody(painter, layer, state);
  painter.restore();
}

QImage blankImage(const QSizeF& points, double scale) {
  const double w = std::ceil(points.width() * scale);
  const double h = std::ceil(points.height() * scale);
  // Too small, too large or NaN yields a null image, which the callers test with isNull before
  // painting.
  if (!(w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide)) return {};
  QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void prepare(QPainter& painter, double scale) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(scale, scale);
}

}  // namespace

void Renderer::renderLayer(QPainter& painter, Layer& layer) {
  if (layer.isHidden()) return;
  const LayerState& state = layer.presentation();
  painter.save();
  painter.setTransform(state.toSuperlayer(), true);
  drawInBounds(painter, layer, state);
  painter.restore();
}

// Leaves out the layer's transform and its hidden flag, so a view renders the same wherever it
// sits in its superview, even when hidden.
void Renderer::renderLayerInBounds(QPainter& painter, Layer& layer) {
  const LayerState& state = layer.presentation();
  drawInBounds(painter, layer, state);
}

QImage Renderer::render(View& view, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  // Layout may change the bounds, so it has to come before they are read.
  view.layoutIfNeeded();
  const QRectF bounds = view.layer().presentation().bounds;
  QImage image = blankImage(bounds.size(), scale);
  if (image.isNull()) return image;
  QPainter painter(&image);
  prepare(painter, scale);
  // A scrolled view has a bounds origin other than zero; this brings the visible part to the
  // image's corner.
  painter.translate(-bounds.topLeft());
  renderLayerInBounds(painter, view.layer());
  return image;
}

QImage Renderer::renderWindow(Window& window, double scale, bool statusBar) {
  QImage image = render(window, scale);
  if (image.isNull() || !statusBar || Application::shared().statusBarOpacity() <= 0) return image;
  QPainter painter(&image);
  prepare(painter, scale);
  drawStatusBar(painter, window.bounds().width());
  return image;
}

QImage Renderer::renderScreen(double scale, bool statusBar) {
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  const QSizeF screen = rt::Device::current().screenSize();
  QImage image = blankImage(screen, scale);
  if (image.isNull()) return image;
  image.fill(Qt::black);
  QPainter painter(&image);
  prepare(painter, scale);
  // Windows are painted in list order, so later ones cover earlier ones.
  for (const auto& window : Application::shared().windows()) {
    if (window->isHidden()) continue;
    window->layoutIfNeeded();
    renderLayer(painter, window->layer());
  }
  if (statusBar && Application::shared().statusBarOpacity() > 0) {
    drawStatusBar(painter, screen.width());
  }
  return image;
}

void Renderer::drawStatusBar(QPainter& painter, double width) {
  const bool light = Application::shared().statusBarStyle() == StatusBarStyle::LightContent;
  const QColor ink = light ? Qt::white : Qt::black;
  const QRectF bar(0, 0, width, Application::kStatusBarHeight);
  painter.save();
  painter.setOpacity(painter.opacity() * Application::shared().statusBarOpacity());
  const gfx::TextAttributes attributes =
      gfx::textAttributes(gfx::Font::bold(12), ink, gfx::TextAlignment::Center);
  const QString time = rt::clock().wallTime().toString(QStringLiteral("HH:mm"));
  const QSizeF size = gfx::textSize(time, attributes);
  gfx::drawText(painter, time, attributes,
                QRectF((width - size.width()) / 2, (bar.height() - size.height()) / 2, size.width(),
                       size.height()));
  painter.setPen(ink);
  // Battery: an outline with a filled level.
  const QRectF battery(width - 31, 6, 22, 9);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(battery, 2, 2);
  painter.fillRect(battery.adjusted(1.5, 1.5, -4, -1.5), ink);
  painter.fillRect(QRectF(battery.right() + 1, 9, 1.5, 3), ink);
  // Signal: five dots.
  for (int i = 0; i < 5; ++i) {
    painter.setBrush(ink);
    // Dots 5 wide in steps of 6.5: the first starts at 6, the last at 32.
    painter.drawEllipse(QRectF(6 + i * 6.5, 7.5, 5, 5));
  }
  painter.restore();
}

bool Renderer::savePng(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  const QFileInfo info(path);
  // mkpath also succeeds when the directory is already there, so false here means that it could
  // not be created.
  if (!QDir().mkpath(info.absolutePath())) return false;
  return image.save(path, "PNG");
}

}  // namespace ui
