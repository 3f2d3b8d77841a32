/*
 * Adds colour, width and dash pattern of highlight lines to a data set, as plain stored values
 * behind virtual accessors. The setters store what they are given without range checks or
 * notification. The protected constructor leads callers through the factories, and the copy hooks
 * carry these four settings into a new set.
 */
#pragma once

#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

// A data set of an x/y chart with the style of its highlight lines.
class BarLineScatterCandleBubbleChartDataSet
    : public ChartDataSet,
      public virtual IBarLineScatterCandleBubbleChartDataSet {
 public:
  static std::shared_ptr<BarLineScatterCandleBubbleChartDataSet> create();
  static std::shared_ptr<BarLineScatterCandleBubbleChartDataSet> createWithLabel(
      std::optional<QString> label);
  static std::shared_ptr<BarLineScatterCandleBubbleChartDataSet> createWithValues(
      std::vector<ChartDataEntryPtr> values, std::optional<QString> label);

  NSUIColor highlightColor() const override { return highlightColor_; }
  void setHighlightColor(const NSUIColor& color) override { highlightColor_ = color; }
  double highlightLineWidth() const override { return highlightLineWidth_; }
  void setHighlightLineWidth(double width) override { highlightLineWidth_ = width; }
  double highlightLineDashPhase() const override { return highlightLineDashPhase_; }
  void setHighlightLineDashPhase(double phase) override { highlightLineDashPhase_ = phase; }
  // An unset optional is distinct from an empty list, and the two are handed back as they were
  // stored. The caller gets its own vector, so changing it does not alter the set.
  std::optional<std::vector<double>> highlightLineDashLengths() const override {
    return highlightLineDashLengths_;
  }
  void setHighlightLineDashLengths(std::optional<std::vector<double>> lengths) override {
    highlightLineDashLengths_ = std::move(lengths);
  }

 protected:
  BarLineScatterCandleBubbleChartDataSet();

  // Used as the leading part of the text that description() builds.
  QString className() const override {
    return QStringLiteral("BarLineScatterCandleBubbleChartDataSet");
  }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  // Has no initializer here because the constructor gives it its starting colour.
  NSUIColor highlightColor_;
  double highlightLineWidth_ = 0.5;
  double highlightLineDashPhase_ = 0;
  std::optional<std::vector<double>> highlightLineDashLengths_;
};

}  // namespace chartengine
