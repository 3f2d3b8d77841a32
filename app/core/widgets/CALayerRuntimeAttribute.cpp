/*
 * Passes the border colour straight to and from the layer, so no second copy can drift from it.
 */
#include "app/core/widgets/CALayerRuntimeAttribute.h"

#include "platform/ui/layers/layer.h"

namespace CALayerRuntimeAttribute {

QColor borderIBColor(const ui::Layer& layer) {
  return layer.borderColor();
}

void setBorderIBColor(ui::Layer& layer, const QColor& color) {
  layer.setBorderColor(color);
}

}  // namespace CALayerRuntimeAttribute
