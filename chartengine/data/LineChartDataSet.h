/*
 * Stores the settings of a line on top of the fill, width and highlight settings of its bases. The
 * line's shape lives in a single mode, from which the cubic and stepped switches are read and to
 * which they write. Sets are made through the static factories, which construct first and then
 * initialise with values and label. Colour and dash lists are returned by value, so changing a
 * returned list leaves the set as it was.
 */
#pragma once

#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/data/LineRadarChartDataSet.h"

namespace chartengine {

// The data set of a line chart.
class LineChartDataSet : public LineRadarChartDataSet, public virtual ILineChartDataSet {
 public:
  using Mode = LineChartMode;

  static std::shared_ptr<LineChartDataSet> create();
  static std::shared_ptr<LineChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                            std::optional<QString> label);
  // A line data set is made empty or from its entries.
  static std::shared_ptr<LineRadarChartDataSet> createWithLabel(std::optional<QString>) = delete;

  LineChartMode mode() const override { return mode_; }
  void setMode(LineChartMode mode) override { mode_ = mode; }
  double cubicIntensity() const override { return cubicIntensity_; }
  void setCubicIntensity(double intensity) override;
  // Derived from the mode, so the cubic and stepped switches can never both be on.
  bool drawCubicEnabled() const override { return mode() == LineChartMode::cubicBezier; }
  void setDrawCubicEnabled(bool enabled) override;
  bool isDrawCubicEnabled() const override { return mode() == LineChartMode::cubicBezier; }
  bool drawSteppedEnabled() const override { return mode() == LineChartMode::stepped; }
  void setDrawSteppedEnabled(bool enabled) override;
  bool isDrawSteppedEnabled() const override { return mode() == LineChartMode::stepped; }
  double circleRadius() const override { return circleRadius_; }
  // Stored as given; neither this nor the hole radius setter compares the two radii.
  void setCircleRadius(double radius) override { circleRadius_ = radius; }
  double circleHoleRadius() const override { return circleHoleRadius_; }
  void setCircleHoleRadius(double radius) override { circleHoleRadius_ = radius; }
  std::vector<NSUIColor> circleColors() const override { return circleColors_; }
  // Replaces the whole list. An empty list is accepted, and getCircleColor then answers null.
  void setCircleColors(std::vector<NSUIColor> colors) override {
    circleColors_ = std::move(colors);
  }
  NSUIColor getCircleColor(qint64 index) const override;
  void setCircleColor(const NSUIColor& color) override;
  // Empties the circle colours; the index has no effect.
  void resetCircleColors(qint64 index) override;
  bool drawCirclesEnabled() const override { return drawCirclesEnabled_; }
  void setDrawCirclesEnabled(bool enabled) override { drawCirclesEnabled_ = enabled; }
  bool isDrawCirclesEnabled() const override { return drawCirclesEnabled(); }
  NSUIColor circleHoleColor() const override { return circleHoleColor_; }
  void setCircleHoleColor(const NSUIColor& color) override { circleHoleColor_ = color; }
  bool drawCircleHoleEnabled() const override { return drawCircleHoleEnabled_; }
  void setDrawCircleHoleEnabled(bool enabled) override { drawCircleHoleEnabled_ = enabled; }
  bool isDrawCircleHoleEnabled() const override { return drawCircleHoleEnabled(); }
  double lineDashPhase() const override { return lineDashPhase_; }
  // Declared by this class and not by ILineChartDataSet, so a caller holding only the interface
  // can read the phase but not set it.
  virtual void setLineDashPhase(double phase) { lineDashPhase_ = phase; }
  std::optional<std::vector<double>> lineDashLengths() const override { return lineDashLengths_; }
  void setLineDashLengths(std::optional<std::vector<double>> lengths) override {
    lineDashLengths_ = std::move(lengths);
  }
  CGLineCap lineCapType() const override { return lineCapType_; }
  void setLineCapType(CGLineCap cap) override { lineCapType_ = cap; }
  std::shared_ptr<IChartFillFormatter> fillFormatter() const override { return fillFormatter_; }
  void setFillFormatter(std::shared_ptr<IChartFillFormatter> formatter) override;

 protected:
  LineChartDataSet();

  QString className() const override { return QStringLiteral("LineChartDataSet"); }
  // Gives an empty set of this same class, which is what lets the cast in copySettingsTo succeed
  // on it.
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  LineChartMode mode_ = LineChartMode::linear;
  // Lies inside the 0.05 to 1 range that setCubicIntensity enforces.
  double cubicIntensity_ = 0.2;
  double circleRadius_ = 8.0;
  double circleHoleRadius_ = 4.0;
  // Starts with one default colour from the constructor; may be empty after a reset.
  std::vector<NSUIColor> circleColors_;
  bool drawCirclesEnabled_ = true;
  NSUIColor circleHoleColor_;
  bool drawCircleHoleEnabled_ = true;
  double lineDashPhase_ = 0;
  // Without a value until lengths are set.
  std::optional<std::vector<double>> lineDashLengths_;
  CGLineCap lineCapType_ = CGLineCap::butt;
  // Never null: the constructor installs a default and the setter swaps null for a new one.
  std::shared_ptr<IChartFillFormatter> fillFormatter_;
};

}  // namespace chartengine
