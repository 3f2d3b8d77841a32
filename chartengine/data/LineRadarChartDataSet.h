/*
 * Holds the fill, its alpha and the line width for sets drawn as lines. The fill is shared with
 * whoever else holds it and is null until one is set. Subclasses extend the set by overriding
 * newInstance and copySettingsTo together.
 */
#pragma once

#include "chartengine/data/ILineRadarChartDataSet.h"
#include "chartengine/data/LineScatterCandleRadarChartDataSet.h"

namespace chartengine {

// Adds the area fill under the line and the line width.
class LineRadarChartDataSet : public LineScatterCandleRadarChartDataSet,
                              public virtual ILineRadarChartDataSet {
 public:
  static std::shared_ptr<LineRadarChartDataSet> create();
  static std::shared_ptr<LineRadarChartDataSet> createWithLabel(std::optional<QString> label);
  static std::shared_ptr<LineRadarChartDataSet> createWithValues(
      std::vector<ChartDataEntryPtr> values, std::optional<QString> label);

  NSUIColor fillColor() const override { return fillColor_; }
  void setFillColor(const NSUIColor& color) override;
  std::shared_ptr<Fill> fill() const override { return fill_; }
  // Leaves fillColor_ unchanged, so the colour can still be read while a fill is set. Null removes
  // the fill.
  void setFill(std::shared_ptr<Fill> fill) override { fill_ = std::move(fill); }
  double fillAlpha() const override { return fillAlpha_; }
  // Stored without clamping, unlike the line width.
  void setFillAlpha(double alpha) override { fillAlpha_ = alpha; }
  double lineWidth() const override { return lineWidth_; }
  void setLineWidth(double width) override;
  bool drawFilledEnabled() const override { return drawFilledEnabled_; }
  void setDrawFilledEnabled(bool enabled) override { drawFilledEnabled_ = enabled; }
  bool isDrawFilledEnabled() const override { return drawFilledEnabled(); }

 protected:
  LineRadarChartDataSet();

  QString className() const override { return QStringLiteral("LineRadarChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  NSUIColor fillColor_;
  std::shared_ptr<Fill> fill_;
  double fillAlpha_ = 0.33;
  // Starts inside the 0.2 to 10 range that setLineWidth keeps.
  double lineWidth_ = 1.0;
  bool drawFilledEnabled_ = false;
};

}  // namespace chartengine
