#pragma once

#include <QString>
#include <optional>

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {

// One slice of a pie: its value is y; the label names it in the legend.
class PieChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<PieChartDataEntry> createWithValue(double value,
                                                            std::optional<QString> label);

  virtual std::optional<QString> label() const { return label_; }
  virtual void setLabel(std::optional<QString> label) { label_ = std::move(label); }

 protected:
  PieChartDataEntry() = default;
  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;

 private:
  std::optional<QString> label_;
};

}  // namespace chartengine
