/*
 * Connects combined data, its highlighter and its renderer in one chart view. The sub-renderers
 * ask this view for their data, and each accessor goes through combinedData to the sub-data of its
 * kind. The bar flags and the draw order live in the combined renderer, so their accessors depend
 * on that renderer being installed. initialize sets up the parts once, and setData renews the
 * highlighter and the sub-renderers for new data.
 */
#include "chartengine/kinds/combined/CombinedChartView.h"

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/DefaultFillFormatter.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/combined/CombinedChartRenderer.h"
#include "chartengine/kinds/combined/CombinedHighlighter.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"

namespace chartengine {

CombinedChartView::CombinedChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

// Kept apart from the constructor because shared_from_this needs a shared pointer that already
// owns the view. The base class sets itself up first, since the renderer is given the animator and
// viewport handler.
void CombinedChartView::initialize() {
  BarLineChartViewBase::initialize();
  const auto self = std::static_pointer_cast<CombinedChartView>(shared_from_this());
  setHighlighter(std::make_shared<CombinedHighlighter>(
      std::weak_ptr<ChartDataProvider>(self), std::shared_ptr<BarChartDataProvider>(self)));
  highlightFullBarEnabled_ = true;
  fillFormatter_ = DefaultFillFormatter::create();
  setRenderer(std::make_shared<CombinedChartRenderer>(
      std::weak_ptr<CombinedChartDataProvider>(self), chartAnimator(), viewPortHandler()));
}

void CombinedChartView::setData(std::shared_ptr<ChartData> newData) {
  // Has to come first: createRenderers reads the sub-data back through this view and would
  // otherwise build renderers for the previous data.
  BarLineChartViewBase::setData(std::move(newData));
  const auto self = std::static_pointer_cast<CombinedChartView>(shared_from_this());
  setHighlighter(std::make_shared<CombinedHighlighter>(
      std::weak_ptr<ChartDataProvider>(self), std::shared_ptr<BarChartDataProvider>(self)));
  // The combined renderer itself stays, so the bar flags and draw order survive a change of data.
  // Buffers follow the rebuild because they belong to the new sub-renderers.
  if (const auto combined = combinedRenderer()) {
    combined->createRenderers();
    combined->initBuffers();
  }
}

// Null when a renderer of another type is installed, so callers check the result.
std::shared_ptr<CombinedChartRenderer> CombinedChartView::combinedRenderer() const {
  return std::dynamic_pointer_cast<CombinedChartRenderer>(renderer());
}

std::shared_ptr<CombinedChartData> CombinedChartView::combinedData() const {
  return std::dynamic_pointer_cast<CombinedChartData>(data());
}

std::shared_ptr<LineChartData> CombinedChartView::lineData() const {
  const auto combined = combinedData();
  return combined ? combined->lineData() : nullptr;
}

std::shared_ptr<BarChartData> CombinedChartView::barData() const {
  const auto combined = combinedData();
  return combined ? combined->barData() : nullptr;
}

std::shared_ptr<ScatterChartData> CombinedChartView::scatterData() const {
  const auto combined = combinedData();
  return combined ? combined->scatterData() : nullptr;
}

std::shared_ptr<CandleChartData> CombinedChartView::candleData() const {
  const auto combined = combinedData();
  return combined ? combined->candleData() : nullptr;
}

std::shared_ptr<BubbleChartData> CombinedChartView::bubbleData() const {
  const auto combined = combinedData();
  return combined ? combined->bubbleData() : nullptr;
}

std::shared_ptr<YAxis> CombinedChartView::getAxis(AxisDependency axis) const {
  return BarLineChartViewBase::getAxis(axis);
}

void CombinedChartView::setFillFormatter(std::shared_ptr<IChartFillFormatter> formatter) {
  // Null is replaced, so once initialize has run the formatter is not null.
  fillFormatter_ = formatter ? std::move(formatter) : DefaultFillFormatter::create();
}

bool CombinedChartView::drawValueAboveBarEnabled() const {
  const auto combined = combinedRenderer();
  // The fallback equals the renderer's own initial value.
  return combined ? combined->isDrawValueAboveBarEnabled() : true;
}

void CombinedChartView::setDrawValueAboveBarEnabled(bool enabled) {
  // Without a combined renderer the value is dropped, not stored for later.
  if (const auto combined = combinedRenderer()) combined->setDrawValueAboveBarEnabled(enabled);
}

bool CombinedChartView::drawBarShadowEnabled() const {
  const auto combined = combinedRenderer();
  return combined ? combined->isDrawBarShadowEnabled() : false;
}

void CombinedChartView::setDrawBarShadowEnabled(bool enabled) {
  if (const auto combined = combinedRenderer()) combined->setDrawBarShadowEnabled(enabled);
}

// Empty when there is no combined renderer.
std::vector<qint64> CombinedChartView::drawOrder() const {
  std::vector<qint64> order;
  if (const auto combined = combinedRenderer()) {
    for (const DrawOrder kind : combined->drawOrder())
      order.push_back(static_cast<qint64>(kind));
  }
  return order;
}

void CombinedChartView::setDrawOrder(const std::vector<qint64>& order) {
  const auto combined = combinedRenderer();
  if (!combined) return;
  std::vector<DrawOrder> kinds;
  for (const qint64 raw : order)
    if (raw >= 0 && raw <= 4) kinds.push_back(static_cast<DrawOrder>(raw));
  combined->setDrawOrder(std::move(kinds));
}

}  // namespace chartengine
