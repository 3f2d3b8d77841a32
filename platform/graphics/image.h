#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QBrush;
class QPainter;

namespace gfx {

// Lengths in points from the edges of an image.
struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  bool operator==(const EdgeInsets&) const = default;
};

// An immutable bitmap with a scale (pixels per point); its size is in points. Copies share
// the bitmap. A resizable image keeps its cap insets at their size when drawn larger and
// stretches or tiles the rest; a template image is a shape that views fill with their tint.
class Image {
 public:
  enum class ResizingMode { Tile, Stretch };
  enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

  // The null image.
  Image();
  // A null bitmap or a scale that is not a positive number gives the null image.
  explicit Image(const QImage& bitmap, double scale = 1);

  // The image of that name in the app's resources/images folder, drawn at the screen's scale:
  // "name.svg", else "name@<scale>x.png", "name@2x.png", "name@3x.png", "name.png",
  // "name.jpg"; a name with an extension ("thumb.jpg") is that very file, else the drawing of
  // the name without it; a name ending "@2x" or "@3x" with no file of its own is the plain
  // name's drawing; a name ending in a number ("rank_07") with no file of its own is the
  // family's drawing "rank_{n}.svg" with the number, without leading zeros, put in for every
  // "{n}" of its text. Null when there is none.
  // Images are loaded once and kept.
  static Image named(const QString& name);
  static void clearNamedImageCache();
  // A file; "@2x" or "@3x" at the end of its base name gives the scale.
  static Image fromFile(const QString& path);
  // Encoded PNG, JPEG, GIF or SVG bytes; null when they cannot be read.
  static Image fromData(const QByteArray& data, double scale = 1);

  bool isNull() const { return !d_; }
  QSizeF size() const;
  double scale() const;
  const QImage& bitmap() const;
  // The name a named image was loaded by, else empty.
  QString name() const;

  bool isResizable() const;
  EdgeInsets capInsets() const;
  ResizingMode resizingMode() const;
  RenderingMode renderingMode() const;

  // The image resizable with these caps (clamped to the image).
  Image resizable(const EdgeInsets& capInsets, ResizingMode mode = ResizingMode::Tile) const;
  // Stretchable around one column and one row: the left cap is `leftCapWidth` wide, the right
  // cap is the rest of the width but one point; the same vertically. A cap of 0 stretches
  // the whole image in that direction.
  Image stretchable(double leftCapWidth, double topCapHeight) const;
  Image withRenderingMode(RenderingMode mode) const;
  // The image's shape (its alpha) filled with the colour, as an original image; caps and
  // resizing are kept.
  Image tinted(const QColor& color) const;

  // Fills the rectangle with the image: resizable images keep their caps, other images scale.
  void draw(QPainter& painter, const QRectF& rect) const;
  // At its own size with its top-left corner at the point.
  void drawAtPoint(QPainter& painter, QPointF point) const;

  QByteArray pngData() const;
  // Quality 0 (smallest) to 1 (best); out of range values are clamped, NaN is the best.
  QByteArray jpegData(double quality) const;

  // Whether both are the same image (shared bitmap and the same settings).
  bool isSameAs(const Image& other) const { return d_ == other.d_; }

 private:
  struct Data;
  explicit Image(std::shared_ptr<const Data> data);
  template <class Change>
  Image with(Change change) const;

  std::shared_ptr<const Data> d_;
};

// A brush that tiles the image at its size in points from the painter's origin, like a
// pattern colour.
QBrush patternBrush(const Image& image);

}  // namespace gfx
