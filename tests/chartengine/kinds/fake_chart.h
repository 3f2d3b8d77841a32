#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <memory>

#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/kinds/bar/TransformerHorizontalBarChart.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartDataProvider.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataProvider.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace kinds_test {

// A chart as the kinds' renderers see it: a viewport, one transformer per side (both over the
// same values), an animator, the data (answered as bar, bubble or scatter data by its class)
// and the bar flags.
class FakeChart : public virtual BarChartDataProvider,
                  public virtual BubbleChartDataProvider,
                  public virtual ScatterChartDataProvider {
 public:
  // A chart of `size` whose content rectangle is `content`, showing x from xMin to xMax and y
  // from yMin to yMax unzoomed.
  FakeChart(QSizeF size, QRectF content, double xMin, double xMax, double yMin, double yMax)
      : handler(std::make_shared<ViewPortHandler>(size.width(), size.height())),
        left(std::make_shared<Transformer>(handler)),
        right(std::make_shared<Transformer>(handler)),
        animator(Animator::create()),
        xMin_(xMin),
        xMax_(xMax),
        yMin_(yMin),
        yMax_(yMax) {
    handler->restrainViewPortWithOffsetLeft(content.left(), content.top(),
                                            size.width() - content.right(),
                                            size.height() - content.bottom());
    prepareMatrices();
  }

  void prepareMatrices() {
    for (const auto& transformer : {left, right}) {
      if (horizontal_) {
        transformer->prepareMatrixValuePxWithChartXMin(yMin_, yMax_ - yMin_, xMax_ - xMin_, xMin_);
      } else {
        transformer->prepareMatrixValuePxWithChartXMin(xMin_, xMax_ - xMin_, yMax_ - yMin_, yMin_);
      }
      transformer->prepareMatrixOffset(inverted_);
    }
  }
  // Turns the chart on its side, as a horizontal bar chart: values go to the transformers as
  // (entry y, entry x).
  void makeHorizontal() {
    horizontal_ = true;
    left = std::make_shared<TransformerHorizontalBarChart>(handler);
    right = std::make_shared<TransformerHorizontalBarChart>(handler);
    prepareMatrices();
  }
  // Both sides inverted or not.
  void setInverted(bool inverted) {
    inverted_ = inverted;
    prepareMatrices();
  }

  // The view point of an entry's x and y (exchanged on a horizontal chart).
  QPointF pixel(double x, double y) const {
    return horizontal_ ? left->pixelForValuesWithX(y, x) : left->pixelForValuesWithX(x, y);
  }
  // The view rectangle between the entry values (x1, y1) and (x2, y2).
  QRectF pixelRect(double x1, double y1, double x2, double y2) const {
    return QRectF(pixel(x1, y1), pixel(x2, y2)).normalized();
  }

  // ChartDataProvider
  double chartXMin() const override { return xMin_; }
  double chartXMax() const override { return xMax_; }
  double chartYMin() const override { return yMin_; }
  double chartYMax() const override { return yMax_; }
  double maxHighlightDistance() const override { return maxHighlightDistance_; }
  double xRange() const override { return xMax_ - xMin_; }
  QPointF centerOffsets() const override { return handler->contentCenter(); }
  std::shared_ptr<ChartData> data() const override { return data_; }
  qint64 maxVisibleCount() const override { return maxVisibleCount_; }

  // BarLineScatterCandleBubbleChartDataProvider
  std::shared_ptr<Transformer> getTransformer(AxisDependency axis) const override {
    return axis == AxisDependency::left ? left : right;
  }
  bool isInverted(AxisDependency) const override { return inverted_; }
  double lowestVisibleX() const override {
    const QPointF value =
        left->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentBottom()));
    return std::max(xMin_, value.x());
  }
  double highestVisibleX() const override {
    const QPointF value =
        left->valueForTouchPoint(QPointF(handler->contentRight(), handler->contentBottom()));
    return std::min(xMax_, value.x());
  }
  QPointF valueForTouchPointWithPt(QPointF point, AxisDependency axis) const override {
    return getTransformer(axis)->valueForTouchPoint(point);
  }
  QPointF pixelForValuesWithX(double x, double y, AxisDependency axis) const override {
    return getTransformer(axis)->pixelForValuesWithX(x, y);
  }

  // BarChartDataProvider
  std::shared_ptr<BarChartData> barData() const override {
    return std::dynamic_pointer_cast<BarChartData>(data_);
  }
  bool isDrawBarShadowEnabled() const override { return drawBarShadow; }
  bool isDrawValueAboveBarEnabled() const override { return drawValueAboveBar; }
  bool isHighlightFullBarEnabled() const override { return highlightFullBar; }

  // BubbleChartDataProvider, ScatterChartDataProvider
  std::shared_ptr<BubbleChartData> bubbleData() const override {
    return std::dynamic_pointer_cast<BubbleChartData>(data_);
  }
  std::shared_ptr<ScatterChartData> scatterData() const override {
    return std::dynamic_pointer_cast<ScatterChartData>(data_);
  }

  void setData(std::shared_ptr<ChartData> data) { data_ = std::move(data); }
  void setMaxVisibleCount(qint64 count) { maxVisibleCount_ = count; }
  void setMaxHighlightDistance(double distance) { maxHighlightDistance_ = distance; }

  std::shared_ptr<ViewPortHandler> handler;
  std::shared_ptr<Transformer> left;
  std::shared_ptr<Transformer> right;
  std::shared_ptr<Animator> animator;
  bool drawBarShadow = false;
  bool drawValueAboveBar = true;
  bool highlightFullBar = false;

 private:
  double xMin_;
  double xMax_;
  double yMin_;
  double yMax_;
  bool inverted_ = false;
  bool horizontal_ = false;
  std::shared_ptr<ChartData> data_;
  qint64 maxVisibleCount_ = 100;
  double maxHighlightDistance_ = 500;
};

}  // namespace kinds_test
}  // namespace chartengine
