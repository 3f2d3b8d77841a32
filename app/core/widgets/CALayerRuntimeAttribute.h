#pragma once

#include <QColor>

namespace ui {
class Layer;
}

// The layer's border colour under the name interface files set it by.
namespace CALayerRuntimeAttribute {

// The border colour; invalid when the layer has none.
QColor borderIBColor(const ui::Layer& layer);
void setBorderIBColor(ui::Layer& layer, const QColor& color);

}  // namespace CALayerRuntimeAttribute
