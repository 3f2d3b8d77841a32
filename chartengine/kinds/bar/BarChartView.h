#pragma once

#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

class BarChartDataEntry;
class IChartDataSet;

// A chart of vertical bars: installs the bar renderer and the bar highlighter, fits its axes to
// the bar data (with fitBars, widening the x range by half a bar on each side), gives a bar's
// rectangle on screen, highlights a bar or a stack segment by value and groups the data sets
// side by side. Data of another kind leaves the axes and the bar rectangles alone.
class BarChartView : public BarLineChartViewBase, public virtual BarChartDataProvider {
 public:
  explicit BarChartView(const QRectF& frame = {});

  // --- Flags. Writing the first two redraws; the others count from their next use.
  virtual bool drawValueAboveBarEnabled() const { return drawValueAboveBarEnabled_; }
  virtual void setDrawValueAboveBarEnabled(bool enabled);
  bool isDrawValueAboveBarEnabled() const override { return drawValueAboveBarEnabled(); }
  virtual bool drawBarShadowEnabled() const { return drawBarShadowEnabled_; }
  virtual void setDrawBarShadowEnabled(bool enabled);
  bool isDrawBarShadowEnabled() const override { return drawBarShadowEnabled(); }
  // Takes effect at the next notifyDataSetChanged.
  virtual bool fitBars() const { return fitBars_; }
  virtual void setFitBars(bool enabled) { fitBars_ = enabled; }
  virtual bool highlightFullBarEnabled() const { return highlightFullBarEnabled_; }
  virtual void setHighlightFullBarEnabled(bool enabled) { highlightFullBarEnabled_ = enabled; }
  bool isHighlightFullBarEnabled() const override { return highlightFullBarEnabled(); }

  // The data when it is bar data.
  std::shared_ptr<BarChartData> barData() const override;

  void calcMinMax() override;
  // The bar of the entry, from 0 to its y (the stack's sum for a stacked entry) and half a bar
  // width to either side of its x, in view points; the null rectangle when no bar data set
  // holds the entry.
  virtual QRectF getBarBounds(const std::shared_ptr<BarChartDataEntry>& entry) const;
  // Groups the bar data's sets (see BarChartData) and recomputes the chart. Without bar data it
  // prints "You need to set data for the chart before grouping bars." and does nothing.
  virtual void groupBarsFromX(double fromX, double groupSpace, double barSpace);
  using ChartViewBase::highlightValueWithX;
  // Highlights the bar (or stack segment) at x of the data set without telling the delegate;
  // clears the highlights when the data has no entry there.
  virtual void highlightValueWithX(double x, qint64 dataSetIndex, qint64 stackIndex);

 protected:
  void initialize() override;
  // The bar data set that holds the entry; null without bar data or when no bar set holds it.
  std::shared_ptr<IChartDataSet> barDataSetOf(
      const std::shared_ptr<BarChartDataEntry>& entry) const;

 private:
  bool drawValueAboveBarEnabled_ = true;
  bool drawBarShadowEnabled_ = false;
  bool fitBars_ = false;
  bool highlightFullBarEnabled_ = false;
};

}  // namespace chartengine
