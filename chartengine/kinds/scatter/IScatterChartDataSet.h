#pragma once

#include <memory>

#include "chartengine/data/ILineScatterCandleRadarChartDataSet.h"

namespace chartengine {

class IShapeRenderer;

// A scatter data set as the scatter renderer and the shape renderers read it.
class IScatterChartDataSet : public virtual ILineScatterCandleRadarChartDataSet {
 public:
  // The shape's width and height in points; the value labels are lifted by it as well.
  virtual double scatterShapeSize() const = 0;
  // The radius of the hole cut into square, circle and triangle; 0 (or less, or NaN) is none.
  virtual double scatterShapeHoleRadius() const = 0;
  // Painted into the hole; null leaves the hole empty.
  virtual NSUIColor scatterShapeHoleColor() const = 0;
  // Draws one point of the set; null draws none.
  virtual std::shared_ptr<IShapeRenderer> shapeRenderer() const = 0;
};

}  // namespace chartengine
