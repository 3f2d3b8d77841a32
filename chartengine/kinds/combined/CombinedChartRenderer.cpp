/*
 * Draws combined data by passing each drawing phase to a list of specialised renderers.
 * createRenderers builds that list from the draw order and the sub-data the chart has at that
 * moment, so it must run again after either changes, and before initBuffers, which reaches only
 * the renderers already listed. Highlights are the one phase that is not passed on unchanged:
 * drawHighlighted matches each renderer to its sub-data and filters the highlights by data index.
 */
#include "chartengine/kinds/combined/CombinedChartRenderer.h"

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartRenderer.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/combined/CombinedChartDataProvider.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartRenderer.h"
#include "chartengine/rendering/CandleStickChartRenderer.h"
#include "chartengine/rendering/LineChartRenderer.h"

namespace chartengine {

CombinedChartRenderer::CombinedChartRenderer(std::weak_ptr<CombinedChartDataProvider> chart,
                                             std::shared_ptr<Animator> animator,
                                             std::shared_ptr<ViewPortHandler> viewPortHandler)
    : DataRenderer(std::move(animator), std::move(viewPortHandler)), chart_(std::move(chart)) {
  // A virtual call from a constructor runs this class's version, so an override in a subclass is
  // not used here.
  createRenderers();
}

void CombinedChartRenderer::setDrawOrder(std::vector<DrawOrder> order) {
  // Keeps the previous order, since an empty one would leave nothing to draw after the next
  // createRenderers.
  if (order.empty()) return;
  drawOrder_ = std::move(order);
}

void CombinedChartRenderer::createRenderers() {
  // Clearing comes before the checks, so a call without a chart, animator or handler leaves an
  // empty list rather than outdated renderers.
  renderers_.clear();
  const auto provider = chart();
  const auto currentAnimator = animator();
  const auto handler = viewPortHandler();
  if (!provider || !currentAnimator || !handler) return;
  // Kinds without data are skipped, so a position in renderers_ is neither a position in the draw
  // order nor a data index. With line and bar data and the initial order, the bar renderer is 0
  // and the line renderer 1, while allData has line at 0 and bar at 1.
  for (const DrawOrder kind : drawOrder_) {
    switch (kind) {
      case DrawOrder::bar:
        if (provider->barData()) {
          // The provider is passed on as a weak pointer, so the local shared pointer ends with
          // this call and the chart is not kept alive through it.
          renderers_.push_back(std::make_shared<BarChartRenderer>(
              std::weak_ptr<BarChartDataProvider>(provider), currentAnimator, handler));
        }
        break;
      case DrawOrder::bubble:
        if (provider->bubbleData()) {
          renderers_.push_back(std::make_shared<BubbleChartRenderer>(
              std::weak_ptr<BubbleChartDataProvider>(provider), currentAnimator, handler));
        }
        break;
      case DrawOrder::line:
        if (provider->lineData()) {
          renderers_.push_back(std::make_shared<LineChartRenderer>(
              std::weak_ptr<LineChartDataProvider>(provider), currentAnimator, handler));
        }
        break;
      case DrawOrder::candle:
        if (provider->candleData()) {
          renderers_.push_back(std::make_shared<CandleStickChartRenderer>(
              std::weak_ptr<CandleChartDataProvider>(provider), currentAnimator, handler));
        }
        break;
      case DrawOrder::scatter:
        if (provider->scatterData()) {
          renderers_.push_back(std::make_shared<ScatterChartRenderer>(
              std::weak_ptr<ScatterChartDataProvider>(provider), currentAnimator, handler));
        }
        break;
    }
  }
}

// The index counts the renderers actually created, not the DrawOrder values.
std::shared_ptr<DataRenderer> CombinedChartRenderer::getSubRendererWithIndex(qint64 index) const {
  if (index < 0 || index >= static_cast<qint64>(renderers_.size())) return nullptr;
  return renderers_[static_cast<size_t>(index)];
}

void CombinedChartRenderer::initBuffers() {
  for (const auto& renderer : renderers_)
    renderer->initBuffers();
}

void CombinedChartRenderer::drawData(QPainter* context) {
  for (const auto& renderer : renderers_)
    renderer->drawData(context);
}

void CombinedChartRenderer::drawValues(QPainter* context) {
  for (const auto& renderer : renderers_)
    renderer->drawValues(context);
}

void CombinedChartRenderer::drawExtras(QPainter* context) {
  for (const auto& renderer : renderers_)
    renderer->drawExtras(context);
}

// Tests the kinds in turn, and the first match wins; a subclass of a listed renderer matches as
// well. A new kind of sub-renderer needs a branch here, or it receives only the highlights with
// data index -1.
std::shared_ptr<ChartData> CombinedChartRenderer::dataOf(const DataRenderer& renderer) {
  if (const auto* bars = dynamic_cast<const BarChartRenderer*>(&renderer)) {
    const auto provider = bars->dataProvider();
    return provider ? provider->barData() : nullptr;
  }
  if (const auto* lines = dynamic_cast<const LineChartRenderer*>(&renderer)) {
    const auto provider = lines->dataProvider();
    return provider ? provider->lineData() : nullptr;
  }
  if (const auto* candles = dynamic_cast<const CandleStickChartRenderer*>(&renderer)) {
    const auto provider = candles->dataProvider();
    return provider ? provider->candleData() : nullptr;
  }
  if (const auto* scatter = dynamic_cast<const ScatterChartRenderer*>(&renderer)) {
    const auto provider = scatter->dataProvider();
    return provider ? provider->scatterData() : nullptr;
  }
  if (const auto* bubbles = dynamic_cast<const BubbleChartRenderer*>(&renderer)) {
    const auto provider = bubbles->dataProvider();
    return provider ? provider->bubbleData() : nullptr;
  }
  return nullptr;
}

void CombinedChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = chart();
  const auto combined = provider ? provider->combinedData() : nullptr;
  for (const auto& renderer : renderers_) {
    // Stays empty when the renderer's data is unknown or not part of the combined data. Only
    // highlights with index -1 pass then.
    std::optional<qint64> dataIndex;
    if (const auto data = dataOf(*renderer); data && combined)
      dataIndex = combined->dataIndexOf(data.get());
    // Without this, highlights of the previous renderer would be drawn by the next one too.
    kept_.clear();
    for (const auto& highlight : indices) {
      if (!highlight) continue;
      const qint64 index = highlight->dataIndex();
      // With line data at 0 and bar data at 1, a highlight with index 1 reaches only the bar
      // renderer, while one with -1 reaches both.
      if (index == -1 || (dataIndex && index == *dataIndex)) kept_.push_back(highlight);
    }
    // Called even when nothing was kept, so a sub-renderer must accept an empty list.
    renderer->drawHighlighted(context, kept_);
  }
}

}  // namespace chartengine
