#pragma once

#include <memory>
#include <vector>

#include "chartengine/kinds/combined/DrawOrder.h"
#include "chartengine/rendering/DataRenderer.h"

namespace chartengine {

class ChartData;
class CombinedChartDataProvider;

// Draws a combined chart by delegation: one sub-renderer per present sub-data, made in the draw
// order (a kind listed twice gets two; earlier kinds lie beneath later ones), and every phase
// (buffers, data, values, extras, highlights) forwarded to each in list order. Each
// sub-renderer receives the highlights whose data index is its data's position in the combined
// data's allData, and those with data index −1. It holds its chart without owning it; the bar
// sub-renderer reads the bar flags from the chart, which keeps them here.
class CombinedChartRenderer : public DataRenderer {
 public:
  CombinedChartRenderer(std::weak_ptr<CombinedChartDataProvider> chart,
                        std::shared_ptr<Animator> animator,
                        std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<CombinedChartDataProvider> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<CombinedChartDataProvider> chart) {
    chart_ = std::move(chart);
  }

  virtual bool drawValueAboveBarEnabled() const { return drawValueAboveBarEnabled_; }
  virtual void setDrawValueAboveBarEnabled(bool enabled) { drawValueAboveBarEnabled_ = enabled; }
  virtual bool isDrawValueAboveBarEnabled() const { return drawValueAboveBarEnabled(); }
  virtual bool drawBarShadowEnabled() const { return drawBarShadowEnabled_; }
  virtual void setDrawBarShadowEnabled(bool enabled) { drawBarShadowEnabled_ = enabled; }
  virtual bool isDrawBarShadowEnabled() const { return drawBarShadowEnabled(); }

  // Rebuilds the sub-renderers from the chart's sub-data and the draw order; none without a
  // chart, an animator or a viewport handler.
  virtual void createRenderers();
  // Null outside the list.
  virtual std::shared_ptr<DataRenderer> getSubRendererWithIndex(qint64 index) const;
  virtual std::vector<std::shared_ptr<DataRenderer>> subRenderers() const { return renderers_; }
  // Replaces the list as given, without checks.
  virtual void setSubRenderers(std::vector<std::shared_ptr<DataRenderer>> renderers) {
    renderers_ = std::move(renderers);
  }
  virtual std::vector<DrawOrder> drawOrder() const { return drawOrder_; }
  // An empty list is ignored. Takes effect at the next createRenderers.
  virtual void setDrawOrder(std::vector<DrawOrder> order);

  void initBuffers() override;
  void drawData(QPainter* context) override;
  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

 private:
  // The sub-data a sub-renderer draws, through its own provider; null for another kind.
  static std::shared_ptr<ChartData> dataOf(const DataRenderer& renderer);

  std::weak_ptr<CombinedChartDataProvider> chart_;
  bool drawValueAboveBarEnabled_ = true;
  bool drawBarShadowEnabled_ = false;
  std::vector<std::shared_ptr<DataRenderer>> renderers_;
  std::vector<DrawOrder> drawOrder_{DrawOrder::bar, DrawOrder::bubble, DrawOrder::line,
                                    DrawOrder::candle, DrawOrder::scatter};
  // The highlights of one sub-renderer, gathered anew for each.
  Highlights kept_;
};

}  // namespace chartengine
