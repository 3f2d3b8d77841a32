#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/CGLineCap.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/rendering/ComponentBase.h"

namespace chartengine {

class ChartLimitLine;
class IChartAxisValueFormatter;

// What the x axis and the y axes share: the label style, the style of the axis line and the
// grid lines, the label values the axis renderer computes and the rules for their number and
// spacing, the limit lines, and the axis range with optional fixed ("custom") ends.
class AxisBase : public ComponentBase {
 public:
  using LimitLines = std::vector<std::shared_ptr<ChartLimitLine>>;

  AxisBase();
  ~AxisBase() override;

  // --- Labels.
  virtual NSUIFont labelFont() const { return labelFont_; }
  virtual void setLabelFont(const NSUIFont& font) { labelFont_ = font; }
  virtual NSUIColor labelTextColor() const { return labelTextColor_; }
  virtual void setLabelTextColor(const NSUIColor& color) { labelTextColor_ = color; }
  virtual bool drawLabelsEnabled() const { return drawLabelsEnabled_; }
  virtual void setDrawLabelsEnabled(bool enabled) { drawLabelsEnabled_ = enabled; }
  virtual bool isDrawLabelsEnabled() const { return drawLabelsEnabled(); }

  // --- Axis line.
  virtual NSUIColor axisLineColor() const { return axisLineColor_; }
  virtual void setAxisLineColor(const NSUIColor& color) { axisLineColor_ = color; }
  virtual double axisLineWidth() const { return axisLineWidth_; }
  virtual void setAxisLineWidth(double width) { axisLineWidth_ = width; }
  virtual double axisLineDashPhase() const { return axisLineDashPhase_; }
  virtual void setAxisLineDashPhase(double phase) { axisLineDashPhase_ = phase; }
  virtual std::optional<std::vector<double>> axisLineDashLengths() const {
    return axisLineDashLengths_;
  }
  virtual void setAxisLineDashLengths(std::optional<std::vector<double>> lengths) {
    axisLineDashLengths_ = std::move(lengths);
  }
  virtual bool drawAxisLineEnabled() const { return drawAxisLineEnabled_; }
  virtual void setDrawAxisLineEnabled(bool enabled) { drawAxisLineEnabled_ = enabled; }
  virtual bool isDrawAxisLineEnabled() const { return drawAxisLineEnabled(); }

  // --- Grid lines.
  virtual NSUIColor gridColor() const { return gridColor_; }
  virtual void setGridColor(const NSUIColor& color) { gridColor_ = color; }
  virtual double gridLineWidth() const { return gridLineWidth_; }
  virtual void setGridLineWidth(double width) { gridLineWidth_ = width; }
  virtual double gridLineDashPhase() const { return gridLineDashPhase_; }
  virtual void setGridLineDashPhase(double phase) { gridLineDashPhase_ = phase; }
  virtual std::optional<std::vector<double>> gridLineDashLengths() const {
    return gridLineDashLengths_;
  }
  virtual void setGridLineDashLengths(std::optional<std::vector<double>> lengths) {
    gridLineDashLengths_ = std::move(lengths);
  }
  virtual CGLineCap gridLineCap() const { return gridLineCap_; }
  virtual void setGridLineCap(CGLineCap cap) { gridLineCap_ = cap; }
  virtual bool drawGridLinesEnabled() const { return drawGridLinesEnabled_; }
  virtual void setDrawGridLinesEnabled(bool enabled) { drawGridLinesEnabled_ = enabled; }
  virtual bool isDrawGridLinesEnabled() const { return drawGridLinesEnabled(); }
  virtual bool gridAntialiasEnabled() const { return gridAntialiasEnabled_; }
  virtual void setGridAntialiasEnabled(bool enabled) { gridAntialiasEnabled_ = enabled; }

  // --- Limit lines, drawn in the order added.
  virtual const LimitLines& limitLines() const { return limitLines_; }
  // Appends, also a line already held.
  virtual void addLimitLine(const std::shared_ptr<ChartLimitLine>& line);
  // Removes the first occurrence of that very line.
  virtual void removeLimitLine(const std::shared_ptr<ChartLimitLine>& line);
  virtual void removeAllLimitLines() { limitLines_.clear(); }
  virtual bool drawLimitLinesBehindDataEnabled() const { return drawLimitLinesBehindData_; }
  virtual void setDrawLimitLinesBehindDataEnabled(bool enabled) {
    drawLimitLinesBehindData_ = enabled;
  }
  virtual bool isDrawLimitLinesBehindDataEnabled() const {
    return drawLimitLinesBehindDataEnabled();
  }

  // --- Label values, written by the axis renderer.
  virtual const std::vector<double>& entries() const { return entries_; }
  virtual void setEntries(std::vector<double> entries) { entries_ = std::move(entries); }
  virtual const std::vector<double>& centeredEntries() const { return centeredEntries_; }
  virtual void setCenteredEntries(std::vector<double> entries) {
    centeredEntries_ = std::move(entries);
  }
  virtual qint64 entryCount() const { return static_cast<qint64>(entries_.size()); }
  // Fraction digits of automatic label texts.
  virtual qint64 decimals() const { return decimals_; }
  virtual void setDecimals(qint64 decimals) { decimals_ = decimals; }
  // The renderer's access to the values, rewritten in place each frame.
  std::vector<double>& entriesStorage() { return entries_; }
  std::vector<double>& centeredEntriesStorage() { return centeredEntries_; }

  // --- Label count and spacing.
  virtual qint64 labelCount() const { return labelCount_; }
  // Kept within 2 … 25; turns forced labels off.
  virtual void setLabelCount(qint64 count);
  virtual void setLabelCount(qint64 count, bool force);
  virtual bool forceLabelsEnabled() const { return forceLabelsEnabled_; }
  virtual void setForceLabelsEnabled(bool enabled) { forceLabelsEnabled_ = enabled; }
  virtual bool isForceLabelsEnabled() const { return forceLabelsEnabled(); }
  virtual bool granularityEnabled() const { return granularityEnabled_; }
  virtual void setGranularityEnabled(bool enabled) { granularityEnabled_ = enabled; }
  virtual bool isGranularityEnabled() const { return granularityEnabled(); }
  virtual double granularity() const { return granularity_; }
  // Also turns granularity on.
  virtual void setGranularity(double granularity);
  // True only with the flag set and more than one entry.
  virtual bool centerAxisLabelsEnabled() const;
  virtual void setCenterAxisLabelsEnabled(bool enabled) { centerAxisLabelsEnabled_ = enabled; }
  virtual bool isCenterAxisLabelsEnabled() const { return centerAxisLabelsEnabled(); }

  // --- Label texts. Never null: without a formatter of the app's, a default one with the
  // axis's decimals (replaced when the decimals change).
  virtual std::shared_ptr<IChartAxisValueFormatter> valueFormatter();
  virtual void setValueFormatter(std::shared_ptr<IChartAxisValueFormatter> formatter);
  // "" for an index outside the entries.
  virtual QString getFormattedLabel(qint64 index);
  // The first of the labels with the most user-perceived characters; "" without entries.
  virtual QString getLongestLabel();

  // --- The range. Setting an end fixes it; the range calculation then keeps it.
  virtual bool isAxisMinCustom() const { return customAxisMin_; }
  virtual bool isAxisMaxCustom() const { return customAxisMax_; }
  virtual void resetCustomAxisMin() { customAxisMin_ = false; }
  virtual void resetCustomAxisMax() { customAxisMax_ = false; }
  virtual double axisMinimum() const { return axisMinimum_; }
  virtual void setAxisMinimum(double value);
  virtual double axisMaximum() const { return axisMaximum_; }
  virtual void setAxisMaximum(double value);
  virtual double axisMinValue() const { return axisMinimum(); }
  virtual void setAxisMinValue(double value) { setAxisMinimum(value); }
  virtual double axisMaxValue() const { return axisMaximum(); }
  virtual void setAxisMaxValue(double value) { setAxisMaximum(value); }
  virtual double axisRange() const { return axisRange_; }
  virtual void setAxisRange(double range) { axisRange_ = range; }
  // The stored ends and flags themselves; writing them changes nothing else.
  virtual bool _customAxisMin() const { return customAxisMin_; }
  virtual void set_customAxisMin(bool value) { customAxisMin_ = value; }
  virtual bool _customAxisMax() const { return customAxisMax_; }
  virtual void set_customAxisMax(bool value) { customAxisMax_ = value; }
  virtual double _axisMinimum() const { return axisMinimum_; }
  virtual void set_axisMinimum(double value) { axisMinimum_ = value; }
  virtual double _axisMaximum() const { return axisMaximum_; }
  virtual void set_axisMaximum(double value) { axisMaximum_ = value; }

  // The range for the data's extremes: fixed ends kept, an empty range widened by 1 each way.
  virtual void calculateWithMin(double dataMin, double dataMax);

 protected:
  // Direct writes of the range, without touching the custom flags or the range.
  void storeAxisMinimum(double value) { axisMinimum_ = value; }
  void storeAxisMaximum(double value) { axisMaximum_ = value; }
  bool customAxisMin() const { return customAxisMin_; }
  bool customAxisMax() const { return customAxisMax_; }

 private:
  std::shared_ptr<IChartAxisValueFormatter> axisValueFormatter_;
  NSUIFont labelFont_;
  NSUIColor labelTextColor_;
  NSUIColor axisLineColor_;
  double axisLineWidth_ = 0.5;
  double axisLineDashPhase_ = 0.0;
  std::optional<std::vector<double>> axisLineDashLengths_;
  NSUIColor gridColor_;
  double gridLineWidth_ = 0.5;
  double gridLineDashPhase_ = 0.0;
  std::optional<std::vector<double>> gridLineDashLengths_;
  CGLineCap gridLineCap_ = CGLineCap::butt;
  bool drawGridLinesEnabled_ = true;
  bool drawAxisLineEnabled_ = true;
  bool drawLabelsEnabled_ = true;
  bool centerAxisLabelsEnabled_ = false;
  LimitLines limitLines_;
  bool drawLimitLinesBehindData_ = false;
  bool gridAntialiasEnabled_ = true;
  std::vector<double> entries_;
  std::vector<double> centeredEntries_;
  qint64 labelCount_ = 6;
  qint64 decimals_ = 0;
  bool granularityEnabled_ = false;
  double granularity_ = 1.0;
  bool forceLabelsEnabled_ = false;
  bool customAxisMin_ = false;
  bool customAxisMax_ = false;
  double axisMinimum_ = 0;
  double axisMaximum_ = 0;
  double axisRange_ = 0;
};

using ChartAxisBase = AxisBase;

}  // namespace chartengine
