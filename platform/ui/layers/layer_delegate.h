#pragma once

class QPainter;
class QRectF;

namespace ui {

// What a layer asks of the object it belongs to (a view). A layer with a delegate reports its
// model changes to the open animation block and has the delegate draw its content; a layer
// without one (a shape layer, a mask) stands alone. The layer does not own its delegate: the
// delegate clears itself from the layer before it goes away.
class LayerDelegate {
 public:
  // Paints the layer's own content in its bounds space; `bounds` is the presentation bounds.
  virtual void drawLayerContent(QPainter& painter, const QRectF& bounds) = 0;

 protected:
  ~LayerDelegate() = default;
};

}  // namespace ui
