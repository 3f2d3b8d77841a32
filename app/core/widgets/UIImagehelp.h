#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include "platform/graphics/image.h"

namespace ui {
class View;
}

// Pictures made from views, named images and colours. Every operation that takes a name looks
// it up with gfx::Image::named: a missing name gives the null image (the lookup logs it once),
// never a crash. Images are drawn at the device's screen scale with a transparent background
// unless said otherwise. Each named operation has a twin taking the image itself.
namespace UIImagehelp {

// The view's layer drawn in its own bounds space into an image the size of the screen.
gfx::Image captureScreenWithView(ui::View& view);

// The base image with the logo over its bottom-right corner: the logo drawn at its size ×
// `scale`, its bottom-right corner `margin` away from the base's. Null when either is missing.
gfx::Image waterImageWithOldImage(const QString& baseName, const QString& logoName, double scale,
                                  double margin);
gfx::Image waterImageWithOldImage(const gfx::Image& base, const gfx::Image& logo, double scale,
                                  double margin);

// The image clipped to the ellipse inscribed in its rectangle.
gfx::Image clipImageWithImageName(const QString& name);
gfx::Image clipImageWithImage(const gfx::Image& image);

// The picture in a ring: an image of (width + 2b) × (height + 2b) with a disc of `color` of
// radius (width + 2b) / 2 around the picture's centre, then the picture, at (b, b), clipped to
// a disc b smaller. Both radii follow the width, so the ring is round for square pictures.
gfx::Image clipImageWithCircle(const QString& name, double border, const QColor& color);
gfx::Image clipImageWithCircle(const gfx::Image& image, double border, const QColor& color);

// The image stretchable around its middle: cap insets of half its height at top and bottom and
// half its width at left and right.
gfx::Image resizebleWithImage(const QString& name);
gfx::Image resizebleWithImage(const gfx::Image& image);

// An image of `size` filled with the colour, at scale 1.
gfx::Image imageFromColor(const QColor& color, QSizeF size);

}  // namespace UIImagehelp
