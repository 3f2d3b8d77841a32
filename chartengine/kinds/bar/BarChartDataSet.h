#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataSet.h"
#include "chartengine/rendering/IBarChartDataSet.h"

namespace chartengine {

// A data set of bar entries with the styling the bar renderers read and the stack statistics
// the renderers and the legend read.
//
// `stackSize` (the most values of any stacked entry, at least 1) and `entryCountStacks` (every
// stack segment counted, a plain entry as one) are measured from the entries the set is made
// with and never change afterwards, whatever entries are added, removed or restacked. The
// highlight colour of a bar set is black. The y extremes of a stacked entry span −negativeSum …
// positiveSum; entries that are not bars, and entries whose y is NaN, leave every extreme alone.
class BarChartDataSet : public BarLineScatterCandleBubbleChartDataSet,
                        public virtual IBarChartDataSet {
 public:
  static std::shared_ptr<BarChartDataSet> create();
  static std::shared_ptr<BarChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                           std::optional<QString> label);
  // A bar set is made empty or from its entries.
  static std::shared_ptr<BarLineScatterCandleBubbleChartDataSet> createWithLabel(
      std::optional<QString>) = delete;

  void calcMinMaxWithEntry(const ChartDataEntryPtr& entry) override;

  qint64 stackSize() const override { return stackSize_; }
  bool isStacked() const override { return stackSize_ > 1; }
  virtual qint64 entryCountStacks() const { return entryCountStacks_; }

  std::vector<QString> stackLabels() const override { return stackLabels_; }
  void setStackLabels(std::vector<QString> labels) override { stackLabels_ = std::move(labels); }
  NSUIColor barShadowColor() const override { return barShadowColor_; }
  void setBarShadowColor(const NSUIColor& color) override { barShadowColor_ = color; }
  double barBorderWidth() const override { return barBorderWidth_; }
  void setBarBorderWidth(double width) override { barBorderWidth_ = width; }
  NSUIColor barBorderColor() const override { return barBorderColor_; }
  void setBarBorderColor(const NSUIColor& color) override { barBorderColor_ = color; }
  double highlightAlpha() const override { return highlightAlpha_; }
  void setHighlightAlpha(double alpha) override { highlightAlpha_ = alpha; }

 protected:
  BarChartDataSet();
  // The construction step of both factories: the black highlight and the stack statistics.
  virtual void initializeWithValues(const std::vector<ChartDataEntryPtr>& values);

  QString className() const override { return QStringLiteral("BarChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  // Carries the stack statistics and every bar setting, the border included.
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  qint64 stackSize_ = 1;
  qint64 entryCountStacks_ = 0;
  std::vector<QString> stackLabels_{QStringLiteral("Stack")};
  NSUIColor barShadowColor_;
  double barBorderWidth_ = 0.0;
  NSUIColor barBorderColor_;
  double highlightAlpha_ = 120.0 / 255.0;
};

}  // namespace chartengine
