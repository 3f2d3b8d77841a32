#pragma once

#include <QColor>

// Colours are QColor; these make them the way the platform's colour constructors do, from
// components between 0 and 1 (others are clamped, NaN counts as 0).
namespace gfx::color {

QColor clear();
QColor rgb(double red, double green, double blue, double alpha = 1);
QColor white(double white, double alpha = 1);
QColor withAlpha(const QColor& color, double alpha);

}  // namespace gfx::color
