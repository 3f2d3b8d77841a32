#pragma once

#include <QPointF>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/AxisDependency.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/IChartHighlighter.h"

namespace chartengine {

class ChartData;
class ChartDataProvider;

// The highlighter of the x/y charts: one candidate per data set at the touched x, then the side
// whose candidate lies nearest in height, then that side's candidate nearest to the touch, but
// only when it is strictly closer than the chart's maximum highlight distance. It holds its
// chart without owning it. Each step is an overridable operation.
class ChartHighlighter : public IChartHighlighter {
 public:
  using Highlights = std::vector<std::shared_ptr<Highlight>>;

  explicit ChartHighlighter(std::weak_ptr<ChartDataProvider> chart);

  virtual std::shared_ptr<ChartDataProvider> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<ChartDataProvider> chart) { chart_ = std::move(chart); }

  std::shared_ptr<Highlight> getHighlightWithX(double x, double y) override;
  // The values under a touch point; (0, 0) when the chart cannot convert.
  virtual QPointF getValsForTouchWithX(double x, double y);
  virtual std::shared_ptr<Highlight> getHighlightWithXValue(double xValue, double x, double y);
  virtual Highlights getHighlightsWithXValue(double xValue, double x, double y);
  virtual std::shared_ptr<Highlight> buildHighlightWithDataSet(const IChartDataSetPtr& set,
                                                               qint64 dataSetIndex, double xValue,
                                                               ChartDataSetRounding rounding);
  virtual std::shared_ptr<Highlight> closestHighlightByPixel(const Highlights& closestValues,
                                                             double x, double y,
                                                             std::optional<AxisDependency> axis,
                                                             double minSelectionDistance);
  virtual double getMinimumDistance(const Highlights& closestValues, double y, AxisDependency axis);
  virtual double getHighlightPosWithHigh(const Highlight& high);
  virtual double getDistanceWithX1(double x1, double y1, double x2, double y2);
  virtual std::shared_ptr<ChartData> data() const;

 private:
  std::weak_ptr<ChartDataProvider> chart_;
};

}  // namespace chartengine
