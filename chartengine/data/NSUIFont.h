#pragma once

#include <QFont>

// Fonts of the chart engine are plain QFont values (fonts are immutable, so sharing and copying
// cannot be told apart).
using NSUIFont = QFont;

// The system font at a size in points, where a point is one logical pixel (made as the UI
// layer makes its system font).
NSUIFont chartSystemFont(double pointSize);
