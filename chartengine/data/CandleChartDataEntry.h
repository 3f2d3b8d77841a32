#pragma once

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {

// One candle: high, low, open and close. Its y is the middle of high and low as they stood
// when y was last written (any value written is replaced by that middle).
class CandleChartDataEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<CandleChartDataEntry> create();
  static std::shared_ptr<CandleChartDataEntry> createWithX(double x, double shadowH, double shadowL,
                                                           double open, double close);
  static std::shared_ptr<CandleChartDataEntry> createWithX(double x, double shadowH, double shadowL,
                                                           double open, double close,
                                                           ChartEntryData data);
  // A candle is made from its four prices or empty.
  static std::shared_ptr<ChartDataEntry> createWithX(double, double) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, const QString&) = delete;
  static std::shared_ptr<ChartDataEntry> createWithX(double, double, ChartEntryData) = delete;

  double y() const override { return y_; }
  void setY(double y) override;

  virtual double high() const { return high_; }
  virtual void setHigh(double value);
  virtual double low() const { return low_; }
  virtual void setLow(double value);
  virtual double close() const { return close_; }
  virtual void setClose(double value);
  virtual double open() const { return open_; }
  virtual void setOpen(double value);

  virtual double shadowRange() const;
  virtual double bodyRange() const;

  std::shared_ptr<ChartDataEntry> copyWithZone() const override;

 protected:
  CandleChartDataEntry() = default;
  CandleChartDataEntry(double x, double shadowH, double shadowL, double open, double close);

  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  std::shared_ptr<ChartDataEntry> makeEmpty() const override;

 private:
  friend class EntryColumns;

  double high_ = 0;
  double low_ = 0;
  double close_ = 0;
  double open_ = 0;
};

}  // namespace chartengine
