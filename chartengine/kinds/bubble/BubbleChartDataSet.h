#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataSet.h"
#include "chartengine/kinds/bubble/IBubbleChartDataSet.h"

namespace chartengine {

// A data set of bubble entries. `maxSize` is the largest size its extremes have ever been
// measured over: a recomputation or a removed entry never lowers it, and it starts at 0.
// Entries that are not bubbles leave every extreme alone.
class BubbleChartDataSet : public BarLineScatterCandleBubbleChartDataSet,
                           public virtual IBubbleChartDataSet {
 public:
  static std::shared_ptr<BubbleChartDataSet> create();
  static std::shared_ptr<BubbleChartDataSet> createWithLabel(std::optional<QString> label);
  static std::shared_ptr<BubbleChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                              std::optional<QString> label);

  void calcMinMaxWithEntry(const ChartDataEntryPtr& entry) override;

  double maxSize() const override { return maxSize_; }
  virtual void setMaxSize(double size) { maxSize_ = size; }
  virtual bool normalizeSizeEnabled() const { return normalizeSizeEnabled_; }
  virtual void setNormalizeSizeEnabled(bool enabled) { normalizeSizeEnabled_ = enabled; }
  bool isNormalizeSizeEnabled() const override { return normalizeSizeEnabled(); }
  double highlightCircleWidth() const override { return highlightCircleWidth_; }
  void setHighlightCircleWidth(double width) override { highlightCircleWidth_ = width; }

 protected:
  BubbleChartDataSet() = default;

  QString className() const override { return QStringLiteral("BubbleChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  // Carries the x extremes, maxSize and the ring width; the copy normalises its sizes.
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  double maxSize_ = 0;
  bool normalizeSizeEnabled_ = true;
  double highlightCircleWidth_ = 2.5;
};

}  // namespace chartengine
