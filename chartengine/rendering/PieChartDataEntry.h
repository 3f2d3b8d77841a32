#pragma once

#include <QString>
#include <optional>

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {

// One slice of a pie: its value is y; the label names it in the legend and beside the slice.
// A slice has no x: every read or write of x (copies and x-based lookups included) writes
// "Pie entries do not have x values" to standard output, once per access.
class PieChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<PieChartDataEntry> create();
  static std::shared_ptr<PieChartDataEntry> createWithValue(double value);
  static std::shared_ptr<PieChartDataEntry> createWithValue(double value,
                                                            std::optional<QString> label);
  static std::shared_ptr<PieChartDataEntry> createWithValue(double value, ChartEntryData data);
  static std::shared_ptr<PieChartDataEntry> createWithValue(double value,
                                                            std::optional<QString> label,
                                                            ChartEntryData data);
  // A slice is made from its value.
  static std::shared_ptr<ChartDataEntry> createWithX(double, double) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, const QString&) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, ChartEntryData) = delete;

  virtual std::optional<QString> label() const { return label_; }
  virtual void setLabel(std::optional<QString> label) { label_ = std::move(label); }
  // Another name for y.
  virtual double value() const { return y(); }
  virtual void setValue(double value) { setY(value); }

  double x() const override;
  void setX(double x) override;

  // The base copy (x, y and the user object, through the accessors), then the label.
  std::shared_ptr<ChartDataEntry> copyWithZone() const override;

 protected:
  PieChartDataEntry() = default;
  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;

 private:
  std::optional<QString> label_;
};

}  // namespace chartengine
