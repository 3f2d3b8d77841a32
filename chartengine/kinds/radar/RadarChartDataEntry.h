#pragma once

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {

// One value of a radar chart. The chart places it by its index in the data set, so it is made
// from its value alone (its x stays 0).
class RadarChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<RadarChartDataEntry> create();
  static std::shared_ptr<RadarChartDataEntry> createWithValue(double value);
  static std::shared_ptr<RadarChartDataEntry> createWithValue(double value, ChartEntryData data);
  // A radar value is made from its value.
  static std::shared_ptr<ChartDataEntry> createWithX(double, double) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, const QString&) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, ChartEntryData) = delete;

  // Another name for y.
  virtual double value() const { return y(); }
  virtual void setValue(double value) { setY(value); }

 protected:
  RadarChartDataEntry() = default;
  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;
};

}  // namespace chartengine
