/*
 * Renders a view's layer as a chart marker and keeps a registry of factories that build such views
 * by name. Registering a factory under a name lets viewFromXib create a marker from it. Drawing
 * moves the painter to the corrected position and renders the layer there.
 */
#include "chartengine/markers/MarkerView.h"

#include <QPainter>
#include <map>

#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/markers/MarkerGeometry.h"
#include "chartengine/views/ChartViewBase.h"
#include "platform/ui/layers/layer_renderer.h"

namespace chartengine {
namespace {

// A function-local static is built on first use, so factories can be registered even during static
// initialisation.
std::map<QString, MarkerView::NibFactory>& nibs() {
  static std::map<QString, MarkerView::NibFactory> registry;
  return registry;
}

}  // namespace

MarkerView::MarkerView(const QRectF& frame) : NSUIView(frame) {}

std::shared_ptr<MarkerView> MarkerView::viewFromXib(const QString& className) {
  const auto found = nibs().find(className);
  // Calling an empty std::function would throw, so an empty factory counts as no factory.
  if (found == nibs().end() || !found->second) return nullptr;
  return std::dynamic_pointer_cast<MarkerView>(found->second());
}

void MarkerView::registerNib(const QString& name, NibFactory factory) {
  // Registering a name again replaces its earlier factory.
  nibs()[name] = std::move(factory);
}

void MarkerView::unregisterNib(const QString& name) {
  nibs().erase(name);
}

QPointF MarkerView::offsetForDrawingAtPos(QPointF point) {
  std::optional<QSizeF> chartSize;
  if (const auto view = chartView().lock()) chartSize = view->bounds().size();
  return MarkerGeometry::keptInsideOffset(offset(), point, bounds().size(), chartSize);
}

void MarkerView::refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>&,
                                         const std::shared_ptr<Highlight>&) {}

void MarkerView::drawWithContext(QPainter* context, QPointF point) {
  if (!context) return;
  const QPointF offset = offsetForDrawingAtPos(point);
  context->save();
  // The layer is drawn from the painter's origin, so the origin moves to the marker's position;
  // save and restore keep that shift from reaching later drawing.
  context->translate(point + offset);
  NSUIGraphicsPushContext(context);
  ui::LayerRenderer::renderLayerInBounds(*context, nsuiLayer());
  NSUIGraphicsPopContext();
  context->restore();
}

}  // namespace chartengine
