/*
 * Creates scatter data sets, maps shape names to renderer objects and carries the shape settings
 * over to copies. The factories each start from create(), so every new set begins with a square
 * renderer before its label or values are filled in. Choosing a shape merely replaces the renderer
 * object; later drawing asks for that object and not for the shape.
 */
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"

#include "chartengine/kinds/scatter/ChevronDownShapeRenderer.h"
#include "chartengine/kinds/scatter/ChevronUpShapeRenderer.h"
#include "chartengine/kinds/scatter/CircleShapeRenderer.h"
#include "chartengine/kinds/scatter/CrossShapeRenderer.h"
#include "chartengine/kinds/scatter/SquareShapeRenderer.h"
#include "chartengine/kinds/scatter/TriangleShapeRenderer.h"
#include "chartengine/kinds/scatter/XShapeRenderer.h"

namespace chartengine {

ScatterChartDataSet::ScatterChartDataSet()
    : shapeRenderer_(std::make_shared<SquareShapeRenderer>()) {}

std::shared_ptr<ScatterChartDataSet> ScatterChartDataSet::create() {
  return std::shared_ptr<ScatterChartDataSet>(new ScatterChartDataSet());
}

std::shared_ptr<ScatterChartDataSet> ScatterChartDataSet::createWithLabel(
    std::optional<QString> label) {
  auto set = create();
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<ScatterChartDataSet> ScatterChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void ScatterChartDataSet::setScatterShape(Shape shape) {
  // Goes through the virtual setter, so a subclass that overrides setShapeRenderer also sees
  // renderers chosen by shape.
  setShapeRenderer(rendererForShape(shape));
}

std::shared_ptr<IShapeRenderer> ScatterChartDataSet::rendererForShape(Shape shape) {
  switch (shape) {
    case Shape::circle:
      return std::make_shared<CircleShapeRenderer>();
    case Shape::triangle:
      return std::make_shared<TriangleShapeRenderer>();
    case Shape::cross:
      return std::make_shared<CrossShapeRenderer>();
    case Shape::x:
      return std::make_shared<XShapeRenderer>();
    case Shape::chevronUp:
      return std::make_shared<ChevronUpShapeRenderer>();
    case Shape::chevronDown:
      return std::make_shared<ChevronDownShapeRenderer>();
    // Leaves the switch for the return below it, the same path that an integer outside the
    // enumeration takes, so no value ends without a renderer.
    case Shape::square:
      break;
  }
  return std::make_shared<SquareShapeRenderer>();
}

std::shared_ptr<ChartBaseDataSet> ScatterChartDataSet::newInstance() const {
  // The copy has to be a scatter set, or the cast in copySettingsTo fails and the shape settings
  // are not carried over.
  return create();
}

void ScatterChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  LineScatterCandleRadarChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<ScatterChartDataSet*>(&copy);
  // The base settings are already copied by now; a target of another kind keeps just those.
  if (!set) return;
  set->setScatterShapeSize(scatterShapeSize());
  set->setScatterShapeHoleRadius(scatterShapeHoleRadius());
  set->setScatterShapeHoleColor(scatterShapeHoleColor());
  // Hands over the pointer, not a clone: a stateful custom renderer then serves both sets, until
  // either is given another one.
  set->setShapeRenderer(shapeRenderer());
}

}  // namespace chartengine
