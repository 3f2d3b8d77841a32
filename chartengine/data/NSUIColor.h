#pragma once

#include <QColor>
#include <memory>

namespace chartengine {

// A colour of the chart engine. Colours are immutable objects shared by reference: a data set
// and its copy hold the very same colour objects, so identity can be observed. Null stands for
// "no colour".
using NSUIColor = std::shared_ptr<const QColor>;

// A new colour object from red, green and blue out of 255 and an alpha from 0 to 1.
NSUIColor makeNSUIColor(int red, int green, int blue, double alpha = 1.0);
NSUIColor makeNSUIColor(const QColor& color);
// A new colour object like `color` with its alpha replaced; null for a null colour.
NSUIColor NSUIColorWithAlpha(const NSUIColor& color, double alpha);

}  // namespace chartengine
