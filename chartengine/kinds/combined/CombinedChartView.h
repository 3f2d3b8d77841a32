#pragma once

#include <vector>

#include "chartengine/kinds/combined/CombinedChartDataProvider.h"
#include "chartengine/kinds/combined/DrawOrder.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

class CombinedChartRenderer;
class IChartFillFormatter;

// A chart of line, bar, scatter, candle and bubble data in one plot with shared axes. It answers
// as every kind's chart, each with the same-named sub-data of its combined data (none with data
// of any other kind), so its sub-renderers read their data from it. Setting the data replaces
// the highlighter (which resolves bars through a bar highlighter exactly when the new data has
// bar data) and rebuilds the sub-renderers in the current draw order.
class CombinedChartView : public BarLineChartViewBase, public virtual CombinedChartDataProvider {
 public:
  using DrawOrder = chartengine::DrawOrder;

  explicit CombinedChartView(const QRectF& frame = {});

  void setData(std::shared_ptr<ChartData> data) override;

  std::shared_ptr<CombinedChartData> combinedData() const override;
  std::shared_ptr<LineChartData> lineData() const override;
  std::shared_ptr<BarChartData> barData() const override;
  std::shared_ptr<ScatterChartData> scatterData() const override;
  std::shared_ptr<CandleChartData> candleData() const override;
  std::shared_ptr<BubbleChartData> bubbleData() const override;
  std::shared_ptr<YAxis> getAxis(AxisDependency axis) const override;

  // A default fill formatter at first; null installs a new default one.
  virtual std::shared_ptr<IChartFillFormatter> fillFormatter() const { return fillFormatter_; }
  virtual void setFillFormatter(std::shared_ptr<IChartFillFormatter> formatter);

  // The bar flags, kept by the combined renderer (true and false at first).
  virtual bool drawValueAboveBarEnabled() const;
  virtual void setDrawValueAboveBarEnabled(bool enabled);
  bool isDrawValueAboveBarEnabled() const override { return drawValueAboveBarEnabled(); }
  virtual bool drawBarShadowEnabled() const;
  virtual void setDrawBarShadowEnabled(bool enabled);
  bool isDrawBarShadowEnabled() const override { return drawBarShadowEnabled(); }
  // True once the view is set up.
  virtual bool highlightFullBarEnabled() const { return highlightFullBarEnabled_; }
  virtual void setHighlightFullBarEnabled(bool enabled) { highlightFullBarEnabled_ = enabled; }
  bool isHighlightFullBarEnabled() const override { return highlightFullBarEnabled(); }

  // The renderer's draw order as raw values: bar, bubble, line, candle, scatter at first. A new
  // order (values outside 0 … 4 are left out; an empty list changes nothing) is drawn from the
  // next setData on.
  virtual std::vector<qint64> drawOrder() const;
  virtual void setDrawOrder(const std::vector<qint64>& order);

 protected:
  void initialize() override;

 private:
  std::shared_ptr<CombinedChartRenderer> combinedRenderer() const;

  std::shared_ptr<IChartFillFormatter> fillFormatter_;
  bool highlightFullBarEnabled_ = false;
};

}  // namespace chartengine
