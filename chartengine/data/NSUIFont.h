#pragma once

#include <QFont>

namespace chartengine {

// Fonts of the chart engine are plain QFont values (fonts are immutable, so sharing and copying
// cannot be told apart).
using NSUIFont = QFont;

// The UI layer's system font at a size in points, where a point is one logical pixel (a size
// that is not positive or not finite gives the default size).
NSUIFont chartSystemFont(double pointSize);

}  // namespace chartengine
