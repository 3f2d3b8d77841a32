/*
 * Builds fills of each kind and paints them into a path. Each factory starts from an empty fill
 * and sets the type plus the fields that type needs; fillPathWithContext later switches on the
 * type and reads those fields through the virtual getters, so an override changes what is painted.
 * Apart from the plain colour, painting clips to the path and then covers the clipped area with a
 * brush or an image laid out in the rectangle.
 */
#include "chartengine/data/Fill.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartUtils.h"

namespace chartengine {

std::optional<Fill::Type> Fill::typeFromRaw(qint64 raw) {
  // 6 is layer, the last type, so 7 gives nullopt. A type added to the enum needs this bound
  // raised.
  if (raw < 0 || raw > 6) return std::nullopt;
  return static_cast<Type>(raw);
}

std::shared_ptr<Fill> Fill::create() {
  // The constructor is protected, which std::make_shared could not reach.
  return std::shared_ptr<Fill>(new Fill());
}

std::shared_ptr<Fill> Fill::fillWithCGColor(NSUIColor color) {
  auto fill = create();
  fill->type_ = Type::color;
  fill->color_ = std::move(color);
  return fill;
}

std::shared_ptr<Fill> Fill::fillWithColor(NSUIColor color) {
  return fillWithCGColor(std::move(color));
}

std::shared_ptr<Fill> Fill::fillWithLinearGradient(Gradient gradient, double angle) {
  auto fill = create();
  fill->type_ = Type::linearGradient;
  fill->gradient_ = std::move(gradient);
  fill->gradientAngle_ = angle;
  return fill;
}

std::shared_ptr<Fill> Fill::fillWithRadialGradient(Gradient gradient, QPointF startOffsetPercent,
                                                   double startRadiusPercent,
                                                   QPointF endOffsetPercent,
                                                   double endRadiusPercent) {
  auto fill = create();
  fill->type_ = Type::radialGradient;
  fill->gradient_ = std::move(gradient);
  fill->gradientStartOffsetPercent_ = startOffsetPercent;
  fill->gradientStartRadiusPercent_ = startRadiusPercent;
  fill->gradientEndOffsetPercent_ = endOffsetPercent;
  fill->gradientEndRadiusPercent_ = endRadiusPercent;
  return fill;
}

std::shared_ptr<Fill> Fill::fillWithRadialGradient(Gradient gradient) {
  // Both circles are centred; the colours run from the centre out to half the larger side.
  return fillWithRadialGradient(std::move(gradient), QPointF(0, 0), 0, QPointF(0, 0), 1.0);
}

std::shared_ptr<Fill> Fill::fillWithCGImage(QImage image, bool tiled) {
  auto fill = create();
  fill->type_ = tiled ? Type::tiledImage : Type::image;
  fill->image_ = std::move(image);
  return fill;
}

std::shared_ptr<Fill> Fill::fillWithImage(QImage image, bool tiled) {
  if (image.isNull()) return create();
  return fillWithCGImage(std::move(image), tiled);
}

std::shared_ptr<Fill> Fill::fillWithCGImage(QImage image) {
  return fillWithCGImage(std::move(image), false);
}

std::shared_ptr<Fill> Fill::fillWithImage(QImage image) {
  return fillWithImage(std::move(image), false);
}

std::shared_ptr<Fill> Fill::fillWithCGLayer(QImage layer) {
  auto fill = create();
  fill->type_ = Type::layer;
  fill->layer_ = std::move(layer);
  return fill;
}

void Fill::fillPathWithContext(QPainter* context, const QPainterPath& path,
                               const QRectF& rect) const {
  const Type kind = type();
  if (kind == Type::empty || !context) return;

  QPainterPath area = path;
  // With Qt's default odd-even rule, overlapping parts of a path would cut holes in the fill. The
  // rule is set on a copy because the caller's path is const.
  area.setFillRule(Qt::WindingFill);
  // The cases below leave with break, never return, so that the restore at the end undoes their
  // clip.
  context->save();
  switch (kind) {
    case Type::empty:
      break;
    case Type::color:
      if (const NSUIColor fillColor = color()) context->fillPath(area, *fillColor);
      break;
    case Type::linearGradient: {
      const Gradient stops = gradient();
      if (!stops) break;
      const QPointF center = rect.center();
      // Qt's y grows downwards, so the angle is mirrored. For 90 this gives 270 degrees, with
      // cosine 0 and sine -1: in a rectangle 40 high, dy is -20 and the gradient starts 20 below
      // the centre and ends 20 above it.
      const double angle = (360.0 - gradientAngle()) * ChartUtils::Math::degreesToRadians;
      const double dx = std::cos(angle) * rect.width() * 0.5;
      const double dy = std::sin(angle) * rect.height() * 0.5;
      QLinearGradient linear(center.x() - dx, center.y() - dy, center.x() + dx, center.y() + dy);
      linear.setStops(*stops);
      linear.setSpread(QGradient::PadSpread);
      context->setClipPath(area, Qt::IntersectClip);
      // The clip's bounds, not `rect`, are filled, so parts of the path outside the rectangle are
      // painted too, in the padded end colours.
      context->fillRect(context->clipBoundingRect(), linear);
      break;
    }
    case Type::radialGradient: {
      const Gradient stops = gradient();
      if (!stops) break;
      const QPointF center = rect.center();
      const double radius = std::max(rect.width(), rect.height());
      const QPointF start(center.x() + rect.width() * gradientStartOffsetPercent().x(),
                          center.y() + rect.height() * gradientStartOffsetPercent().y());
      const QPointF end(center.x() + rect.width() * gradientEndOffsetPercent().x(),
                        center.y() + rect.height() * gradientEndOffsetPercent().y());
      // Qt takes the outer circle first and the focal circle second, so the end comes before the
      // start: the first stop lies on the start circle, the last on the end one. In a 100 by 60
      // rectangle, an end radius of 1.0 becomes 50.
      QRadialGradient radial(end, radius * 0.5 * gradientEndRadiusPercent(), start,
                             radius * 0.5 * gradientStartRadiusPercent());
      radial.setStops(*stops);
      radial.setSpread(QGradient::PadSpread);
      context->setClipPath(area, Qt::IntersectClip);
      context->fillRect(context->clipBoundingRect(), radial);
      break;
    }
    case Type::image:
      // fillWithCGImage accepts a null image without changing the type, so one can still arrive
      // here.
      if (image().isNull()) break;
      context->setClipPath(area, Qt::IntersectClip);
      context->drawImage(rect, image());
      break;
    case Type::tiledImage: {
      const QImage tile = image();
      // The sizes are divisors below.
      if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0) break;
      QBrush brush(tile);
      QTransform placement;
      placement.translate(rect.x(), rect.y());
      // Points are scaled first and then moved, so the tile's corner lands on the rectangle's
      // corner. A 20 by 10 tile in a 100 by 50 rectangle is scaled by 5 both ways and spans it
      // once; repeats show only where the path reaches beyond.
      placement.scale(rect.width() / tile.width(), rect.height() / tile.height());
      brush.setTransform(placement);
      context->setClipPath(area, Qt::IntersectClip);
      context->fillRect(context->clipBoundingRect(), brush);
      break;
    }
    case Type::layer:
      if (layer().isNull()) break;
      context->setClipPath(area, Qt::IntersectClip);
      context->drawImage(rect, layer());
      break;
  }
  context->restore();
}

}  // namespace chartengine
