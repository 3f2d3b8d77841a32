#pragma once

#include <QSizeF>

namespace ui {

// Lengths rounded to whole pixels of the screen (rt::Device's scale), the way measured
// content sizes are reported. Values that are not finite are returned as they are.
double ceilToPixels(double length);
double roundToPixels(double length);
QSizeF ceilToPixels(const QSizeF& size);

}  // namespace ui
