#pragma once

#include <QPainterPath>
#include <QPointF>
#include <memory>
#include <vector>

#include "chartengine/rendering/LineRadarRenderer.h"
#include "chartengine/rendering/PixelColumnReducer.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

class ILineChartDataSet;
class LineChartDataProvider;
class Transformer;

// Draws the line data sets of a line chart: the line in its shape (linear, stepped, cubic or
// horizontal bezier), the filled area under it, value labels, circles and highlight lines.
//
// Linear lines and their fill honour the entry state: no segment ends at a "null_open" entry, the
// line stops before the first "null_close" entry, and the fill spans the "visible" entries.
class LineChartRenderer : public LineRadarRenderer {
 public:
  LineChartRenderer(std::weak_ptr<LineChartDataProvider> dataProvider,
                    std::shared_ptr<Animator> animator,
                    std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<LineChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<LineChartDataProvider> dataProvider) {
    dataProvider_ = std::move(dataProvider);
  }

  void drawData(QPainter* context) override;
  virtual void drawDataSet(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawCubicBezier(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawHorizontalBezier(QPainter* context, const ILineChartDataSet& dataSet);
  // Closes `spline` (view points) down to the fill line and fills it.
  virtual void drawCubicFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                 QPainterPath& spline, const ui::AffineTransform& matrix,
                                 const XBounds& bounds);
  virtual void drawLinear(QPainter* context, const ILineChartDataSet& dataSet);
  virtual void drawLinearFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                  const Transformer& transformer, const XBounds& bounds);
  // The closed outline (view points) of the area between a linear or stepped line and the fill
  // line at `fillMin`, from the window's first "visible" entry to the last one.
  QPainterPath buildLinearFillPath(const ILineChartDataSet& dataSet, double fillMin,
                                   const XBounds& bounds, const ui::AffineTransform& matrix) const;

  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

  // The reusable segment buffer of the one-colour linear line.
  const std::vector<QPointF>& lineSegments() const { return lineSegments_; }

 private:
  class OutlineSink;

  void drawLinearInColors(QPainter& context, const ILineChartDataSet& dataSet,
                          const ui::AffineTransform& matrix, double phaseY, bool stepped);
  void drawLinearInOneColor(QPainter& context, const ILineChartDataSet& dataSet,
                            const ui::AffineTransform& matrix, double phaseY, bool stepped);
  void appendLinearFillOutline(const ILineChartDataSet& dataSet, double fillMin,
                               const XBounds& bounds, const ui::AffineTransform& matrix,
                               OutlineSink& sink) const;
  // Device pixels per view point along x when the window holds more entries than the content
  // has device pixel columns (so thinning cannot be seen), else 0.
  double thinningScale(const QPainter& context, const XBounds& bounds) const;

  std::weak_ptr<LineChartDataProvider> dataProvider_;
  std::vector<QPointF> lineSegments_ = std::vector<QPointF>(2);
  std::vector<QPointF> thinnedPoints_;
  PixelColumnReducer reducer_;
};

}  // namespace chartengine
