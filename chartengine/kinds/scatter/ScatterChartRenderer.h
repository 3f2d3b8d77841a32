#pragma once

#include <memory>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/rendering/LineScatterCandleRadarRenderer.h"

namespace chartengine {

class IScatterChartDataSet;
class ScatterChartDataProvider;

// Draws scatter data: every entry of a visible set as one shape through the set's shape
// renderer, in the set's colour for the entry's index; the value labels centred above the
// shapes; and the highlight lines through highlighted points. It holds its chart without owning
// it.
//
// - A set's points are drawn inside one saved graphics state. The pass walks the first
//   ceil(n × phaseX) entries (none for a phase that is NaN or not above 0) and ends at the first
//   point right of the content; points left of, above or below it are skipped.
// - A set without a shape renderer prints "There's no IShapeRenderer specified for
//   ScatterDataSet" and draws no points; the others are drawn.
// - A visible set that is not a scatter data set stops the program with "Datasets for
//   ScatterChartRenderer must conform to IScatterChartDataSet"; one such set anywhere in the
//   data, visible or not, suppresses every value label.
class ScatterChartRenderer : public LineScatterCandleRadarRenderer {
 public:
  ScatterChartRenderer(std::weak_ptr<ScatterChartDataProvider> dataProvider,
                       std::shared_ptr<Animator> animator,
                       std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<ScatterChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<ScatterChartDataProvider> provider) {
    dataProvider_ = std::move(provider);
  }

  void drawData(QPainter* context) override;
  virtual void drawDataSet(QPainter* context, const IScatterChartDataSet& dataSet);
  // Each visible entry's y, its top-left corner at (x − width / 2, y − shape size − line
  // height) of its point.
  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  // The cross-hair through each highlighted point (until the x animation passes it) in the
  // set's highlight style; the point becomes the highlight's draw position.
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

 private:
  std::weak_ptr<ScatterChartDataProvider> dataProvider_;
  ChartTextAttributes labelAttributes_;
};

}  // namespace chartengine
