#pragma once

#include <QImage>

namespace ui {

// A Gaussian-like blur (three box passes) of an ARGB image; `radius` in pixels. Pixels outside
// the image count as transparent.
QImage blurredImage(const QImage& image, double radius);

}  // namespace ui
