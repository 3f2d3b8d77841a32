/*
 * Keeps two independent flags, one per highlight indicator line, and offers each through a getter,
 * a setter and a second getter under an "is" name. Both start out on, and the inline setters touch
 * one flag without affecting the other. The constructor is protected, so outside code obtains
 * instances from the static factories, as shared pointers.
 */
#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataSet.h"
#include "chartengine/data/ILineScatterCandleRadarChartDataSet.h"

namespace chartengine {

// Adds the switches of the vertical and the horizontal highlight indicator line.
class LineScatterCandleRadarChartDataSet : public BarLineScatterCandleBubbleChartDataSet,
                                           public virtual ILineScatterCandleRadarChartDataSet {
 public:
  static std::shared_ptr<LineScatterCandleRadarChartDataSet> create();
  static std::shared_ptr<LineScatterCandleRadarChartDataSet> createWithLabel(
      std::optional<QString> label);
  static std::shared_ptr<LineScatterCandleRadarChartDataSet> createWithValues(
      std::vector<ChartDataEntryPtr> values, std::optional<QString> label);

  bool drawHorizontalHighlightIndicatorEnabled() const override {
    return drawHorizontalHighlightIndicatorEnabled_;
  }
  void setDrawHorizontalHighlightIndicatorEnabled(bool enabled) override {
    drawHorizontalHighlightIndicatorEnabled_ = enabled;
  }
  bool drawVerticalHighlightIndicatorEnabled() const override {
    return drawVerticalHighlightIndicatorEnabled_;
  }
  void setDrawVerticalHighlightIndicatorEnabled(bool enabled) override {
    drawVerticalHighlightIndicatorEnabled_ = enabled;
  }
  // Goes through the virtual getter instead of the field, so a subclass that overrides
  // drawHorizontalHighlightIndicatorEnabled() changes both answers together.
  bool isHorizontalHighlightIndicatorEnabled() const override {
    return drawHorizontalHighlightIndicatorEnabled();
  }
  // Forwards in the same way as its horizontal counterpart, which keeps the two names for the
  // vertical flag in agreement.
  bool isVerticalHighlightIndicatorEnabled() const override {
    return drawVerticalHighlightIndicatorEnabled();
  }
  void setDrawHighlightIndicators(bool enabled) override;

 protected:
  LineScatterCandleRadarChartDataSet() = default;

  // A subclass has to override this as well, or it reports this name.
  QString className() const override {
    return QStringLiteral("LineScatterCandleRadarChartDataSet");
  }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  bool drawHorizontalHighlightIndicatorEnabled_ = true;
  bool drawVerticalHighlightIndicatorEnabled_ = true;
};

}  // namespace chartengine
