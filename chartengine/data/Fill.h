#pragma once

#include <QGradientStops>
#include <QImage>
#include <QPointF>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "chartengine/data/NSUIColor.h"

class QPainter;
class QPainterPath;
class QRectF;

namespace chartengine {

// What paints an area: one colour, a linear or radial gradient, an image drawn once or tiled,
// or a drawing layer. Immutable once made.
class Fill {
 public:
  enum class Type : qint64 {
    empty = 0,
    color = 1,
    linearGradient = 2,
    radialGradient = 3,
    image = 4,
    tiledImage = 5,
    layer = 6
  };
  static std::optional<Type> typeFromRaw(qint64 raw);

  // The colour stops of a gradient; the geometry comes from the rectangle being filled.
  using Gradient = std::shared_ptr<const QGradientStops>;

  // The empty fill.
  static std::shared_ptr<Fill> create();
  static std::shared_ptr<Fill> fillWithCGColor(NSUIColor color);
  static std::shared_ptr<Fill> fillWithColor(NSUIColor color);
  // `angle` in degrees: 0 runs left to right, 90 bottom to top.
  static std::shared_ptr<Fill> fillWithLinearGradient(Gradient gradient, double angle);
  // Offsets are fractions of the rectangle's width and height from its centre; radii are
  // fractions of half its larger side.
  static std::shared_ptr<Fill> fillWithRadialGradient(Gradient gradient, QPointF startOffsetPercent,
                                                      double startRadiusPercent,
                                                      QPointF endOffsetPercent,
                                                      double endRadiusPercent);
  static std::shared_ptr<Fill> fillWithRadialGradient(Gradient gradient);
  static std::shared_ptr<Fill> fillWithCGImage(QImage image, bool tiled);
  // An image without a bitmap (a null QImage) makes the empty fill.
  static std::shared_ptr<Fill> fillWithImage(QImage image, bool tiled);
  static std::shared_ptr<Fill> fillWithCGImage(QImage image);
  static std::shared_ptr<Fill> fillWithImage(QImage image);
  // A layer is a drawing kept as an image, drawn scaled into the rectangle.
  static std::shared_ptr<Fill> fillWithCGLayer(QImage layer);

  virtual ~Fill() = default;

  virtual Type type() const { return type_; }
  virtual NSUIColor color() const { return color_; }
  virtual Gradient gradient() const { return gradient_; }
  virtual double gradientAngle() const { return gradientAngle_; }
  virtual QPointF gradientStartOffsetPercent() const { return gradientStartOffsetPercent_; }
  virtual double gradientStartRadiusPercent() const { return gradientStartRadiusPercent_; }
  virtual QPointF gradientEndOffsetPercent() const { return gradientEndOffsetPercent_; }
  virtual double gradientEndRadiusPercent() const { return gradientEndRadiusPercent_; }
  virtual QImage image() const { return image_; }
  virtual QImage layer() const { return layer_; }

  // Paints `path` on `context`; gradients, images and layers are laid out in `rect`. Every kind
  // but a colour clips to the path. The empty fill leaves the context untouched.
  virtual void fillPathWithContext(QPainter* context, const QPainterPath& path,
                                   const QRectF& rect) const;

 protected:
  Fill() = default;

 private:
  Type type_ = Type::empty;
  NSUIColor color_;
  Gradient gradient_;
  double gradientAngle_ = 0;
  QPointF gradientStartOffsetPercent_;
  double gradientStartRadiusPercent_ = 0;
  QPointF gradientEndOffsetPercent_;
  double gradientEndRadiusPercent_ = 0;
  QImage image_;
  QImage layer_;
};

using ChartFill = Fill;

}  // namespace chartengine
