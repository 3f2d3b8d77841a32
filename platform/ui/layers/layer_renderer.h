#pragma once

class QPainter;
class QRectF;

namespace ui {

class Layer;

// Draws layer trees with QPainter. Each layer draws, in its bounds space: its shadow, its
// background (rounded by the corner radius), its content (the delegate's drawing), its
// sublayers in z-order (clipped by masksToBounds to the rounded bounds), then its border. A layer
// with a mask or with opacity below 1 and sublayers is drawn as a group off screen and
// composited once. A layer that asks to be rasterised and is turned in perspective is drawn flat
// into an image at its rasterisation scale (of the part of it that can reach the device), which
// is then drawn turned. The presentation state is drawn.
class LayerRenderer {
 public:
  // The longest side, in pixels, of an image drawn off screen (shadows, whole pictures).
  static constexpr double kMaxImageSide = 16384;

  // Draws `layer` with the painter in its superlayer's space. The painter must paint on a
  // QImage without device-pixel ratio (the blur of visual-effect views reads it back).
  static void renderLayer(QPainter& painter, Layer& layer);
  // Draws `layer` in its own bounds space (its position and transform not applied).
  static void renderLayerInBounds(QPainter& painter, Layer& layer);
  // Whether drawing `layer` in its own bounds space paints every point of `area` (in that
  // space) in an opaque colour, whatever was there before: the layer or one of its sublayers,
  // at full opacity and moved only, has an opaque square background that covers the area and
  // nothing clips it. A false answer only means that it could not be told.
  static bool coversOpaquely(const Layer& layer, const QRectF& area);
  // Whether drawing `layer` in its own bounds space paints every pixel of a picture of `area` at
  // `scale` pixels per point opaquely, so the picture need not be cleared first. The picture has
  // whole pixels, so it may reach a little past the area.
  static bool coversPictureOpaquely(const Layer& layer, const QRectF& area, double scale);
};

}  // namespace ui
