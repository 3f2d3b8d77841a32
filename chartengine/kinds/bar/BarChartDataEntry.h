#pragma once

#include <optional>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/Range.h"

namespace chartengine {

// One bar: a plain bar of one y, or a stacked bar of several values drawn one on top of the
// other, positive values upward from 0 and negative ones downward from 0.
//
// A stacked entry (values present, also when the list is empty) keeps, after every factory and
// every setYValues:
// - y: the sum of its values, added in list order from 0;
// - negativeSum: the sum of the magnitudes of its negative values, positiveSum: the sum of the
//   others (0 included), so the stack spans −negativeSum … positiveSum;
// - ranges: one per value, the y interval its segment covers. Negative segments fill
//   −negativeSum … 0 from the bottom up in list order, positive ones 0 … positiveSum.
// An empty or absent list leaves the ranges as they were. A plain entry has no ranges and both
// sums 0.
class BarChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<BarChartDataEntry> create();
  static std::shared_ptr<BarChartDataEntry> createWithX(double x, double y);
  static std::shared_ptr<BarChartDataEntry> createWithX(double x, double y, ChartEntryData data);
  // A stack of one value needs a vector spelled out: createWithX(x, {5}) makes a plain bar.
  static std::shared_ptr<BarChartDataEntry> createWithX(double x, std::vector<double> yValues);
  // The label is the entry's user object.
  static std::shared_ptr<BarChartDataEntry> createWithX(double x, std::vector<double> yValues,
                                                        const QString& label);
  // A bar has no placement state.
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, const QString&) = delete;

  virtual const std::optional<std::vector<double>>& yValues() const { return yValues_; }
  // Stores the values and recomputes y, the sums and the ranges, in that order.
  virtual void setYValues(std::optional<std::vector<double>> values);
  virtual const std::optional<std::vector<Range>>& ranges() const { return ranges_; }
  virtual double negativeSum() const { return negativeSum_; }
  virtual double positiveSum() const { return positiveSum_; }
  virtual bool isStacked() const { return yValues_.has_value(); }

  // The sum of the values above stack index `stackIndex`, from the last one down: 0 without
  // values or from the last index on, the whole sum for a negative index.
  virtual double getBelowSum(qint64 stackIndex) const;
  virtual void calcPosNegSum();
  virtual void calcRanges();

  // Carries the values and y and recomputes the sums and ranges from them.
  std::shared_ptr<ChartDataEntry> copyWithZone() const override;

 protected:
  BarChartDataEntry() = default;
  BarChartDataEntry(double x, double y) : ChartDataEntry(x, y) {}

  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;

 private:
  std::optional<std::vector<double>> yValues_;
  std::optional<std::vector<Range>> ranges_;
  double negativeSum_ = 0;
  double positiveSum_ = 0;
};

using BarChartDataEntryPtr = std::shared_ptr<BarChartDataEntry>;

}  // namespace chartengine
