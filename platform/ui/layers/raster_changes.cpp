#include "platform/ui/layers/raster_changes.h"

#include <QTransform>
#include <algorithm>

#include "platform/ui/layers/layer.h"

namespace ui {

namespace {

// Appends `layer`, drawn in the layer at `drawnIn` and mapped to the rasterised layer's bounds
// space by `toTop` (none below a perspective), then everything below it.
void append(const Layer& layer, int drawnIn, const std::optional<QTransform>& toTop,
            std::vector<LayerBelow>& list) {
  const LayerState& state = layer.presentation();
  std::optional<QTransform> toTopHere;
  if (toTop) {
    const QTransform mapped = state.toSuperlayer() * *toTop;
    if (mapped.type() != QTransform::TxProject) toTopHere = mapped;
  }
  LayerBelow entry;
  entry.layer = &layer;
  entry.changes = layer.changeCount();
  entry.drawnIn = drawnIn;
  if (toTopHere) entry.place = toTopHere->mapRect(state.bounds);
  entry.keepsInside = layer.masksToBounds() && !state.castsShadow();
  entry.readsBackdrop = layer.readsBackdrop();
  const int index = static_cast<int>(list.size());
  list.push_back(entry);
  if (const auto& mask = layer.mask()) append(*mask, index, toTopHere, list);
  for (const auto& sublayer : layer.sublayers())
    append(*sublayer, index, toTopHere, list);
}

// Exactly the same place: a move too small for QRectF's fuzzy comparison still moves pixels.
bool samePlace(const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
  if (!a || !b) return !a && !b;
  return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() &&
         a->height() == b->height();
}

bool unchanged(const LayerBelow& before, const LayerBelow& now) {
  return before.changes == now.changes && samePlace(before.place, now.place) &&
         before.keepsInside == now.keepsInside && before.readsBackdrop == now.readsBackdrop;
}

// Whether the layer bounds a change below it: it kept its drawing inside its bounds before and
// now, and the bounds stayed exactly where they were.
bool boundsChanges(const LayerBelow& before, const LayerBelow& now) {
  return before.keepsInside && now.keepsInside && now.place && samePlace(before.place, now.place);
}

}  // namespace

std::vector<LayerBelow> layersBelow(const Layer& layer) {
  std::vector<LayerBelow> list;
  const std::optional<QTransform> identity = QTransform();
  if (const auto& mask = layer.mask()) append(*mask, -1, identity, list);
  for (const auto& sublayer : layer.sublayers())
    append(*sublayer, -1, identity, list);
  return list;
}

std::optional<QRectF> changedPart(const std::vector<LayerBelow>& before,
                                  const std::vector<LayerBelow>& now) {
  if (before.size() != now.size()) return std::nullopt;
  const auto readsBackdrop = [](const LayerBelow& entry) { return entry.readsBackdrop; };
  const bool backdrop = std::any_of(before.begin(), before.end(), readsBackdrop) ||
                        std::any_of(now.begin(), now.end(), readsBackdrop);
  QRectF part;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (before[i].layer != now[i].layer || before[i].drawnIn != now[i].drawnIn) return std::nullopt;
    if (unchanged(before[i], now[i])) continue;
    if (backdrop) return std::nullopt;
    int bound = static_cast<int>(i);
    while (bound >= 0 && !boundsChanges(before[bound], now[bound]))
      bound = now[bound].drawnIn;
    if (bound < 0) return std::nullopt;
    part |= *now[bound].place;
  }
  return part;
}

}  // namespace ui
