#pragma once

#include "chartengine/data/ChartDataSet.h"
#include "chartengine/rendering/IPieChartDataSet.h"

namespace chartengine {

// The data set of a pie chart: its entries are the slices, in order. It measures only y (a
// slice has no x), draws its value texts in white at 13 points, and adds the slice spacing, the
// selection shift and the placement and value-line settings of IPieChartDataSet.
class PieChartDataSet : public ChartDataSet, public virtual IPieChartDataSet {
 public:
  static std::shared_ptr<PieChartDataSet> create();
  static std::shared_ptr<PieChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                           std::optional<QString> label);
  // A pie data set is made empty or from its slices.
  static std::shared_ptr<ChartDataSet> createWithLabel(std::optional<QString>) = delete;
  static std::shared_ptr<ChartDataSet> createWithValues(std::vector<ChartDataEntryPtr>) = delete;

  // Only the y extremes: the x extremes keep their reset values.
  void calcMinMaxWithEntry(const ChartDataEntryPtr& entry) override;

  double sliceSpace() const override { return sliceSpace_; }
  void setSliceSpace(double space) override;
  double selectionShift() const override { return selectionShift_; }
  void setSelectionShift(double shift) override { selectionShift_ = shift; }
  ValuePosition xValuePosition() const override { return xValuePosition_; }
  void setXValuePosition(ValuePosition position) override { xValuePosition_ = position; }
  ValuePosition yValuePosition() const override { return yValuePosition_; }
  void setYValuePosition(ValuePosition position) override { yValuePosition_ = position; }
  NSUIColor valueLineColor() const override { return valueLineColor_; }
  void setValueLineColor(const NSUIColor& color) override { valueLineColor_ = color; }
  double valueLineWidth() const override { return valueLineWidth_; }
  void setValueLineWidth(double width) override { valueLineWidth_ = width; }
  double valueLinePart1OffsetPercentage() const override { return valueLinePart1OffsetPercentage_; }
  void setValueLinePart1OffsetPercentage(double percentage) override {
    valueLinePart1OffsetPercentage_ = percentage;
  }
  double valueLinePart1Length() const override { return valueLinePart1Length_; }
  void setValueLinePart1Length(double length) override { valueLinePart1Length_ = length; }
  double valueLinePart2Length() const override { return valueLinePart2Length_; }
  void setValueLinePart2Length(double length) override { valueLinePart2Length_ = length; }
  bool valueLineVariableLength() const override { return valueLineVariableLength_; }
  void setValueLineVariableLength(bool variable) override { valueLineVariableLength_ = variable; }

 protected:
  PieChartDataSet();

  QString className() const override { return QStringLiteral("PieChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;
  // The base copy, then the slice space and the selection shift; the placements and the value
  // line keep their defaults.
  void copySettingsTo(ChartBaseDataSet& copy) const override;

 private:
  double sliceSpace_ = 0;
  double selectionShift_ = 18;
  ValuePosition xValuePosition_ = ValuePosition::insideSlice;
  ValuePosition yValuePosition_ = ValuePosition::insideSlice;
  NSUIColor valueLineColor_;
  double valueLineWidth_ = 1.0;
  double valueLinePart1OffsetPercentage_ = 0.75;
  double valueLinePart1Length_ = 0.3;
  double valueLinePart2Length_ = 0.4;
  bool valueLineVariableLength_ = true;
};

}  // namespace chartengine
