/*
 * Stands in for a chart view when renderers are tested, answering their questions about ranges,
 * transforms and data from plain numbers. The constructor insets the shared viewport handler, then
 * prepares both transformers from the fixed x and y ranges, so values convert to pixels and back
 * at once. A test then hands over its data with setData() and may zoom through the public handler;
 * the visible x range is worked out afresh on each call, so it follows.
 */
#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <memory>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataProvider.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace rendering_test {

// A chart as its renderers see it: a viewport, one transformer per side (both the same values),
// an animator and the data, with the x range the content shows.
class FakeChart : public LineChartDataProvider, public CandleChartDataProvider {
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
    // The handler takes distances from the chart's edges, not a rectangle: content (10, 10, 355,
    // 270) in a 375 × 300 chart gives 10 left, 10 top, 10 right and 20 bottom.
    handler->restrainViewPortWithOffsetLeft(content.left(), content.top(),
                                            size.width() - content.right(),
                                            size.height() - content.bottom());
    prepareMatrices();
  }

  // Takes spans and minima, not maxima: x 0 … 9 and y 0 … 20 go in as spans of 9 and 20. Both
  // sides get the same numbers, which is why pixel() can ask the left one alone.
  void prepareMatrices() {
    for (const auto& transformer : {left, right}) {
      transformer->prepareMatrixValuePxWithChartXMin(xMin_, xMax_ - xMin_, yMax_ - yMin_, yMin_);
      transformer->prepareMatrixOffset(false);
    }
  }

  QPointF pixel(double x, double y) const { return left->pixelForValuesWithX(x, y); }

  // ChartDataProvider
  double chartXMin() const override { return xMin_; }
  double chartXMax() const override { return xMax_; }
  double chartYMin() const override { return yMin_; }
  double chartYMax() const override { return yMax_; }
  double maxHighlightDistance() const override { return 500; }
  double xRange() const override { return xMax_ - xMin_; }
  QPointF centerOffsets() const override { return handler->contentCenter(); }
  std::shared_ptr<ChartData> data() const override { return data_; }
  qint64 maxVisibleCount() const override { return maxVisibleCount_; }

  // BarLineScatterCandleBubbleChartDataProvider
  std::shared_ptr<Transformer> getTransformer(AxisDependency axis) const override {
    return axis == AxisDependency::left ? left : right;
  }
  bool isInverted(AxisDependency) const override { return false; }
  // Maps the content's bottom left corner back to a value, then clamps it to the data: with xMin
  // 0, a corner at -0.5 answers 0.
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

  // LineChartDataProvider, CandleChartDataProvider
  std::shared_ptr<LineChartData> lineData() const override {
    // Null before setData(), and also while the chart holds candle data, because the cast then
    // fails.
    return std::dynamic_pointer_cast<LineChartData>(data_);
  }
  std::shared_ptr<YAxis> getAxis(AxisDependency) const override { return nullptr; }
  std::shared_ptr<CandleChartData> candleData() const override {
    return std::dynamic_pointer_cast<CandleChartData>(data_);
  }

  // Leaves the ranges and matrices as they are: values outside the constructor's ranges do not
  // widen them.
  void setData(std::shared_ptr<ChartData> data) { data_ = std::move(data); }
  void setMaxVisibleCount(qint64 count) { maxVisibleCount_ = count; }

  // Must stay declared above the transformers: they are built from it, and members are initialised
  // in declaration order.
  std::shared_ptr<ViewPortHandler> handler;
  std::shared_ptr<Transformer> left;
  std::shared_ptr<Transformer> right;
  std::shared_ptr<Animator> animator;

 private:
  double xMin_;
  double xMax_;
  double yMin_;
  double yMax_;
  std::shared_ptr<ChartData> data_;
  qint64 maxVisibleCount_ = 100;
};

}  // namespace rendering_test
}  // namespace chartengine
