#include "platform/ui/layers/layer_renderer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/ui/layers/blur.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/projected_image.h"
#include "platform/ui/layers/raster_changes.h"

namespace ui {

namespace {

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
  const double det = std::abs(t.m11() * t.m22() - t.m12() * t.m21());
  const double scale = std::sqrt(det);
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

// A transparent picture of `area` at `scale` pixels per point with what `draw` paints in the
// area's coordinates; null when the area is empty or the picture would be too large. Given
// `pixels`, the picture is drawn in them (grown as needed) and must not outlive them. With
// `clear` false (`draw` paints every pixel opaquely) the picture is not cleared first.
QImage drawnOffScreen(const QRectF& area, double scale, QPainter::RenderHints hints,
                      const std::function<void(QPainter&)>& draw,
                      std::vector<std::uint32_t>* pixels = nullptr, bool clear = true) {
  const double pixelsW = std::ceil(area.width() * scale);
  const double pixelsH = std::ceil(area.height() * scale);
  if (!(pixelsW > 0 && pixelsH > 0 && pixelsW < LayerRenderer::kMaxImageSide &&
        pixelsH < LayerRenderer::kMaxImageSide)) {
    return {};
  }
  const int width = static_cast<int>(pixelsW);
  const int height = static_cast<int>(pixelsH);
  QImage image;
  if (pixels) {
    pixels->resize(static_cast<std::size_t>(width) * height);
    image = QImage(reinterpret_cast<uchar*>(pixels->data()), width, height, width * 4,
                   QImage::Format_ARGB32_Premultiplied);
  } else {
    image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  }
  if (clear) image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHints(hints);
    p.scale(scale, scale);
    p.translate(-area.topLeft());
    draw(p);
  }
  return image;
}

void drawShadow(QPainter& painter, const Layer& layer, const LayerState& state) {
  const QPainterPath shape =
      layer.shadowPath() ? *layer.shadowPath() : roundedBounds(state.bounds, state.cornerRadius);
  if (shape.isEmpty()) return;
  QColor color = state.shadowColor;
  color.setAlphaF(std::clamp(color.alphaF() * state.shadowOpacity, 0.0, 1.0));
  const double scale = painterScale(painter);
  const double radius = std::max(0.0, state.shadowRadius);
  const QRectF area =
      shape.boundingRect().adjusted(-radius * 2, -radius * 2, radius * 2, radius * 2);
  QImage image = drawnOffScreen(area, scale, QPainter::Antialiasing,
                                [&](QPainter& p) { p.fillPath(shape, color); });
  if (image.isNull()) return;
  image = blurredImage(image, radius * scale);
  painter.save();
  painter.translate(state.shadowOffset.width(), state.shadowOffset.height());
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
    p.setTransform(painter.transform());
    drawBody(p, layer, state);
    if (const auto mask = layer.mask()) {
      QImage alpha(group.size(), QImage::Format_ARGB32_Premultiplied);
      alpha.fill(Qt::transparent);
      {
        QPainter m(&alpha);
        m.setRenderHints(painter.renderHints());
        m.setTransform(painter.transform());
        LayerRenderer::renderLayer(m, *mask);
      }
      p.resetTransform();
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, alpha);
    }
  }
  painter.save();
  painter.resetTransform();
  painter.setOpacity(painter.opacity() * std::clamp(state.opacity, 0.0, 1.0));
  painter.drawImage(0, 0, group);
  painter.restore();
}

void drawContentAndSublayers(QPainter& painter, Layer& layer) {
  painter.save();
  layer.drawContent(painter);
  painter.restore();
  layer.clearNeedsDisplay();
  std::vector<std::shared_ptr<Layer>> sublayers = layer.sublayers();
  std::stable_sort(sublayers.begin(), sublayers.end(), [](const auto& a, const auto& b) {
    return a->presentation().zPosition < b->presentation().zPosition;
  });
  for (const auto& sublayer : sublayers)
    LayerRenderer::renderLayer(painter, *sublayer);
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
    p.setTransform(transform * QTransform::fromTranslate(-area.left(), -area.top()));
    if (visibleColor(state.backgroundColor)) p.fillRect(state.bounds, state.backgroundColor);
    drawContentAndSublayers(p, layer);
    // Clearing everything outside the curve leaves each edge pixel at the share the curve
    // covers.
    QPainterPath outside;
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(-1, -1, area.width() + 2, area.height() + 2));
    outside.addPath(p.transform().map(shape));
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(outside, Qt::black);
  }
  painter.save();
  painter.resetTransform();
  painter.drawImage(area.topLeft(), image);
  painter.restore();
}

// The pixels of `rect` (in device space) that it covers whole.
QRect wholePixels(const QRectF& rect) {
  return QRect(QPoint(int(std::ceil(rect.left())), int(std::ceil(rect.top()))),
               QPoint(int(std::floor(rect.right())) - 1, int(std::floor(rect.bottom())) - 1));
}

// A square background, except the whole device pixels that a sublayer paints over opaquely
// anyway (a table under its rows). Filling is bound by memory speed, and a screen of opaque
// rows would otherwise be filled twice.
void fillBackground(QPainter& painter, const Layer& layer, const LayerState& state) {
  const QTransform toDevice = painter.transform();
  const bool plain = toDevice.type() <= QTransform::TxScale && painter.opacity() >= 1 &&
                     painter.compositionMode() == QPainter::CompositionMode_SourceOver;
  QRegion covered;
  if (plain) {
    const QRect ownWholePixels = wholePixels(toDevice.mapRect(state.bounds));
    for (const auto& sublayer : layer.sublayers()) {
      const LayerState& sub = sublayer->presentation();
      const QTransform toSuperlayer = sub.toSuperlayer();
      if (toSuperlayer.type() > QTransform::TxTranslate) continue;
      if (!LayerRenderer::coversOpaquely(*sublayer, sub.bounds)) continue;
      const QRect inner =
          wholePixels(toDevice.mapRect(toSuperlayer.mapRect(sub.bounds))) & ownWholePixels;
      if (!inner.isEmpty()) covered += inner;
    }
  }
  if (covered.isEmpty()) {
    painter.fillRect(state.bounds, state.backgroundColor);
    return;
  }
  const QRegion rest = QRegion(toDevice.mapRect(state.bounds).toAlignedRect()).subtracted(covered);
  if (rest.isEmpty()) return;
  painter.save();
  painter.resetTransform();
  painter.setClipRegion(rest, Qt::IntersectClip);
  painter.setTransform(toDevice);
  painter.fillRect(state.bounds, state.backgroundColor);
  painter.restore();
}

void drawBody(QPainter& painter, Layer& layer, const LayerState& state) {
  if (state.castsShadow()) {
    drawShadow(painter, layer, state);
  }
  if (layer.masksToBounds() && state.cornerRadius > 0) {
    drawClippedToRoundedBounds(painter, layer, state,
                               roundedBounds(state.bounds, state.cornerRadius));
  } else {
    if (visibleColor(state.backgroundColor)) {
      if (state.cornerRadius > 0) {
        painter.fillPath(roundedBounds(state.bounds, state.cornerRadius), state.backgroundColor);
      } else {
        fillBackground(painter, layer, state);
      }
    }
    if (layer.masksToBounds()) {
      painter.save();
      painter.setClipRect(state.bounds, Qt::IntersectClip);
      drawContentAndSublayers(painter, layer);
      painter.restore();
    } else {
      drawContentAndSublayers(painter, layer);
    }
  }
  if (state.borderWidth > 0 && visibleColor(state.borderColor)) {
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
  const bool group = layer.mask() || (state.opacity < 1 && !layer.sublayers().empty());
  if (group) {
    drawGroup(painter, layer, state);
    return;
  }
  // Saving the painter's state costs more than drawing most layers: the body leaves the state
  // as it found it, so only a change of opacity needs undoing.
  if (state.opacity < 1) {
    painter.save();
    painter.setOpacity(painter.opacity() * state.opacity);
    drawBody(painter, layer, state);
    painter.restore();
  } else {
    drawBody(painter, layer, state);
  }
}

// The part of the layer's bounds that lands inside the device's rectangle under `toDevice`,
// or all of the bounds when that cannot be told.
QRectF visiblePartOfBounds(const QRectF& bounds, const QTransform& toDevice, const QRect& device) {
  bool invertible = false;
  const QTransform fromDevice = toDevice.inverted(&invertible);
  if (!invertible) return bounds;
  const auto weight = [&](const QPointF& p) {
    return fromDevice.m13() * p.x() + fromDevice.m23() * p.y() + fromDevice.m33();
  };
  // Homogeneous weights of device points in front of the layer's plane share the sign of the
  // layer's own centre.
  const double front = weight(toDevice.map(bounds.center()));
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  const QRectF all(device);
  for (const QPointF corner :
       {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()}) {
    // A device corner beyond the layer's horizon has no point of it: keep the whole layer.
    if (!(weight(corner) * front > 0)) return bounds;
    const QPointF local = fromDevice.map(corner);
    if (!std::isfinite(local.x()) || !std::isfinite(local.y())) return bounds;
    left = std::min(left, local.x());
    top = std::min(top, local.y());
    right = std::max(right, local.x());
    bottom = std::max(bottom, local.y());
  }
  return bounds.intersected(QRectF(QPointF(left, top), QPointF(right, bottom)));
}

// What a rasterised layer's own state puts in its flat picture.
auto flatLook(const LayerState& state) {
  return std::make_tuple(state.bounds, state.opacity, state.backgroundColor, state.cornerRadius,
                         state.borderWidth, state.borderColor, state.shadowColor,
                         state.shadowOpacity, state.shadowOffset, state.shadowRadius);
}

// A new picture holds the visible part of the bounds widened to a grid of this many points from
// the bounds' origin, so a layer moving a little on the device keeps its picture.
constexpr double kPictureGrid = 32;

QRectF pictureArea(const QRectF& visible, const QRectF& bounds) {
  const auto down = [](double value, double origin) {
    return origin + std::floor((value - origin) / kPictureGrid) * kPictureGrid;
  };
  const auto up = [](double value, double origin) {
    return origin + std::ceil((value - origin) / kPictureGrid) * kPictureGrid;
  };
  const QRectF widened(
      QPointF(down(visible.left(), bounds.left()), down(visible.top(), bounds.top())),
      QPointF(up(visible.right(), bounds.left()), up(visible.bottom(), bounds.top())));
  return widened.intersected(bounds);
}

}  // namespace

// The flat picture of a rasterised layer and what it was drawn from. Its pixels and flat runs
// are drawn again in the same storage, in part where a change below the layer stays inside a
// part of it (a drag that fades a button), or whole.
struct Layer::RasterCache {
  std::uint64_t contentChanges = 0;
  decltype(flatLook(LayerState())) look;
  double scale = 0;
  QPainter::RenderHints hints;
  QRectF area;
  std::vector<LayerBelow> below;
  std::vector<std::uint32_t> pixels;
  QImage image;  // in `pixels`
  FlatRuns flatRuns;
};

namespace {

// Draws the picture of `layer` whole, of the part of its bounds `area`.
void drawPicture(Layer::RasterCache& picture, Layer& layer, const LayerState& state,
                 const QRectF& area) {
  picture.area = area;
  picture.image = QImage();
  const double scale = picture.scale;
  picture.image = drawnOffScreen(
      area, scale, picture.hints, [&](QPainter& p) { drawInBounds(p, layer, state); },
      &picture.pixels, !LayerRenderer::coversPictureOpaquely(layer, area, scale));
  picture.flatRuns.measure(picture.image);
}

// Draws the picture of `layer` again where `changed` (in its bounds space) lies: the layer is
// drawn into an image of just those pixels, which then replace the picture's.
void redrawPart(Layer::RasterCache& picture, Layer& layer, const LayerState& state,
                const QRectF& changed) {
  const double scale = picture.scale;
  // A pixel more on each side for edges that clipping rounds outwards.
  const QRect pixels =
      QRectF((changed.topLeft() - picture.area.topLeft()) * scale, changed.size() * scale)
          .toAlignedRect()
          .adjusted(-1, -1, 1, 1)
          .intersected(picture.image.rect());
  if (pixels.isEmpty()) return;
  QImage part(pixels.size(), QImage::Format_ARGB32_Premultiplied);
  part.fill(Qt::transparent);
  {
    QPainter p(&part);
    p.setRenderHints(picture.hints);
    p.translate(-pixels.topLeft());
    p.scale(scale, scale);
    p.translate(-picture.area.topLeft());
    drawInBounds(p, layer, state);
  }
  const int width = picture.image.width();
  for (int y = 0; y < part.height(); ++y) {
    std::memcpy(
        picture.pixels.data() + static_cast<std::size_t>(pixels.top() + y) * width + pixels.left(),
        part.constScanLine(y), sizeof(std::uint32_t) * part.width());
  }
  picture.flatRuns.measure(picture.image, pixels);
}

// A rasterised layer turned in perspective: its body drawn flat at its rasterisation scale into
// an image of the part that can reach the device, then that image drawn turned, so the
// perspective applies to one picture instead of every shape and glyph below it. The picture is
// kept while the layer's look does not change and its visible part stays inside the picture,
// and drawn again only where something below it changed, when a layer bounds the change.
void drawRasterized(QPainter& painter, Layer& layer, const LayerState& state) {
  const QPaintDevice* device = painter.device();
  if (!device) return;
  const QTransform toSuperlayer = state.toSuperlayer();
  const double scale = layer.rasterizationScale() > 0 ? layer.rasterizationScale() : 1;
  const QRectF visible = visiblePartOfBounds(state.bounds, toSuperlayer * painter.transform(),
                                             QRect(0, 0, device->width(), device->height()));
  if (visible.isEmpty()) return;

  auto& cache = layer.rasterCache();
  if (!cache) cache = std::make_shared<Layer::RasterCache>();
  Layer::RasterCache& picture = *cache;
  std::vector<LayerBelow> below = layersBelow(layer);
  const bool sameLook = !picture.image.isNull() &&
                        picture.contentChanges == layer.contentChangeCount() &&
                        picture.look == flatLook(state) && picture.scale == scale &&
                        picture.hints == painter.renderHints() && picture.area.contains(visible);
  const std::optional<QRectF> changed = sameLook ? changedPart(picture.below, below) : std::nullopt;
  if (!changed) {
    picture.contentChanges = layer.contentChangeCount();
    picture.look = flatLook(state);
    picture.scale = scale;
    picture.hints = painter.renderHints();
    drawPicture(picture, layer, state, pictureArea(visible, state.bounds));
  } else if (!changed->isEmpty()) {
    redrawPart(picture, layer, state, *changed);
  }
  picture.below = std::move(below);

  const QImage& image = picture.image;
  if (image.isNull()) return;
  const QRectF& area = picture.area;
  const QTransform pixelToArea(1 / scale, 0, 0, 1 / scale, area.left(), area.top());
  if (drawColumnProjectedImage(painter, image, pixelToArea * toSuperlayer * painter.transform(),
                               picture.flatRuns)) {
    return;
  }
  painter.save();
  painter.setTransform(toSuperlayer, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(area.topLeft(), QSizeF(image.width() / scale, image.height() / scale)),
                    image);
  painter.restore();
}

}  // namespace

void LayerRenderer::renderLayer(QPainter& painter, Layer& layer) {
  if (layer.isHidden()) return;
  const LayerState& state = layer.presentation();
  if (layer.shouldRasterize() && !state.transform.isAffine()) {
    drawRasterized(painter, layer, state);
    return;
  }
  const QTransform superlayerToDevice = painter.transform();
  painter.setTransform(state.toSuperlayer(), true);
  drawInBounds(painter, layer, state);
  painter.setTransform(superlayerToDevice);
}

void LayerRenderer::renderLayerInBounds(QPainter& painter, Layer& layer) {
  const LayerState& state = layer.presentation();
  drawInBounds(painter, layer, state);
}

bool LayerRenderer::coversOpaquely(const Layer& layer, const QRectF& area) {
  const LayerState& state = layer.presentation();
  // Drawn in a group, through a mask or a rounded clip, it blends with what was there.
  if (layer.isHidden() || !(state.opacity >= 1) || layer.mask()) return false;
  if (layer.masksToBounds() && state.cornerRadius > 0) return false;
  const bool opaqueBackground =
      state.backgroundColor.isValid() && state.backgroundColor.alpha() == 255;
  if (opaqueBackground && state.cornerRadius <= 0 && state.bounds.contains(area)) return true;
  if (layer.masksToBounds() && !state.bounds.contains(area)) return false;
  for (const auto& sublayer : layer.sublayers()) {
    const QTransform toSuperlayer = sublayer->presentation().toSuperlayer();
    if (toSuperlayer.type() > QTransform::TxTranslate) continue;
    const QRectF inSublayer = area.translated(-toSuperlayer.dx(), -toSuperlayer.dy());
    if (coversOpaquely(*sublayer, inSublayer)) return true;
  }
  return false;
}

bool LayerRenderer::coversPictureOpaquely(const Layer& layer, const QRectF& area, double scale) {
  const QRectF pictured(area.topLeft(), QSizeF(std::ceil(area.width() * scale) / scale,
                                               std::ceil(area.height() * scale) / scale));
  return coversOpaquely(layer, pictured);
}

}  // namespace ui
