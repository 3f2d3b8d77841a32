#pragma once

#include "chartengine/data/LineScatterCandleRadarChartDataSet.h"
#include "chartengine/kinds/scatter/IScatterChartDataSet.h"

namespace chartengine {

// The data set of a scatter chart: every entry is drawn as one shape by the set's shape
// renderer (a square renderer of its own at first).
class ScatterChartDataSet : public LineScatterCandleRadarChartDataSet,
                            public virtual IScatterChartDataSet {
 public:
  // Every other value, cast from an integer, counts as `square`.
  enum class Shape : qint64 {
    square = 0,
    circle = 1,
    triangle = 2,
    cross = 3,
    x = 4,
    chevronUp = 5,
    chevronDown = 6,
  };

  static std::shared_ptr<ScatterChartDataSet> create();
  static std::shared_ptr<ScatterChartDataSet> createWithLabel(std::optional<QString> label);
  static std::shared_ptr<ScatterChartDataSet> createWithValues(
      std::vector<ChartDataEntryPtr> values, std::optional<QString> label);

  double scatterShapeSize() const override { return scatterShapeSize_; }
  virtual void setScatterShapeSize(double size) { scatterShapeSize_ = size; }
  double scatterShapeHoleRadius() const override { return scatterShapeHoleRadius_; }
  virtual void setScatterShapeHoleRadius(double radius) { scatterShapeHoleRadius_ = radius; }
  NSUIColor scatterShapeHoleColor() const override { return scatterShapeHoleColor_; }
  virtual void setScatterShapeHoleColor(const NSUIColor& color) { scatterShapeHoleColor_ = color; }
  std::shared_ptr<IShapeRenderer> shapeRenderer() const override { return shapeRenderer_; }
  virtual void setShapeRenderer(std::shared_ptr<IShapeRenderer> renderer) {
    shapeRenderer_ = std::move(renderer);
  }

  // Installs a new renderer of the shape's class through setShapeRenderer, also for the shape
  // already drawn. The set keeps no record of the shape.
  virtual void setScatterShape(Shape shape);
  // A new renderer of the shape's class; never null.
  static std::shared_ptr<IShapeRenderer> rendererForShape(Shape shape);

 protected:
  ScatterChartDataSet();

  QString className() const override { return QStringLiteral("ScatterChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  // Carries the shape settings; the copy shares the hole colour and the shape renderer.
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  double scatterShapeSize_ = 10.0;
  double scatterShapeHoleRadius_ = 0.0;
  NSUIColor scatterShapeHoleColor_;
  std::shared_ptr<IShapeRenderer> shapeRenderer_;
};

}  // namespace chartengine
