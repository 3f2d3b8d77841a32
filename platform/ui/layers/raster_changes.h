#pragma once

#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

class Layer;

// A layer below a rasterised layer as the rasterised layer's picture is drawn: which it is, how
// often it had changed, the layer it is drawn in, where its bounds lie in the rasterised layer's
// bounds space, and whether all it draws stays inside them.
struct LayerBelow {
  const Layer* layer = nullptr;
  std::uint64_t changes = 0;
  int drawnIn = -1;  // the index of the layer it is drawn in; -1 for the rasterised layer
  std::optional<QRectF> place;  // none below a perspective
  bool keepsInside = false;     // clips to its bounds and casts no shadow
  bool readsBackdrop = false;
};

// Every layer below `layer`, sublayers and masks at any depth, each after the layer it is drawn
// in.
std::vector<LayerBelow> layersBelow(const Layer& layer);

// The part of a picture drawn with the layers `before` that must be drawn again to show the
// layers `now`, in the rasterised layer's bounds space: empty when nothing changed, none when
// the whole picture must be drawn again. A change is bounded by the nearest layer that keeps
// everything it draws inside its bounds, stays where it was and holds it; layers added, removed
// or restacked, a change that nothing bounds, or any change while a layer reads its backdrop
// (which may lie outside the part) ask for the whole.
std::optional<QRectF> changedPart(const std::vector<LayerBelow>& before,
                                  const std::vector<LayerBelow>& now);

}  // namespace ui
