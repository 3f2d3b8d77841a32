#pragma once

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {

// One bubble: a chart point with a size, from which the renderer derives the diameter of its
// disc. Any size is stored as given, negative and zero included.
class BubbleChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<BubbleChartDataEntry> create();
  static std::shared_ptr<BubbleChartDataEntry> createWithX(double x, double y, double size);
  static std::shared_ptr<BubbleChartDataEntry> createWithX(double x, double y, double size,
                                                           ChartEntryData data);
  // A bubble is made with its size.
  static std::shared_ptr<ChartDataEntry> createWithX(double, double) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, const QString&) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, ChartEntryData) = delete;

  virtual double size() const { return size_; }
  virtual void setSize(double size) { size_ = size; }

  // Carries x, y, the user object and the size.
  std::shared_ptr<ChartDataEntry> copyWithZone() const override;

 protected:
  BubbleChartDataEntry() = default;
  BubbleChartDataEntry(double x, double y, double size) : ChartDataEntry(x, y), size_(size) {}

  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;

 private:
  double size_ = 0;
};

}  // namespace chartengine
