#pragma once

#include "chartengine/data/ChartDataEntryBase.h"

namespace chartengine {

class EntryColumns;

// One chart point: x, y and the placement `state` the minute line uses ("visible",
// "null_open", "null_close", or the empty text when none was given).
class ChartDataEntry : public ChartDataEntryBase {
 public:
  static std::shared_ptr<ChartDataEntry> create();
  static std::shared_ptr<ChartDataEntry> createWithX(double x, double y);
  static std::shared_ptr<ChartDataEntry> createWithX(double x, double y, const QString& state);
  static std::shared_ptr<ChartDataEntry> createWithX(double x, double y, ChartEntryData data);
  // A point always has an x.
  static std::shared_ptr<ChartDataEntryBase> createWithY(double) = delete;
  static std::shared_ptr<ChartDataEntryBase> createWithY(double, ChartEntryData) = delete;

  virtual double x() const { return x_; }
  virtual void setX(double x);
  virtual QString state() const { return extras_.state(); }
  virtual void setState(const QString& state);

  // A new entry of the receiver's class with x, y and the same user object; the state is not
  // carried over.
  virtual std::shared_ptr<ChartDataEntry> copyWithZone() const;

  bool isEqual(const ChartDataEntryBase* other) const override;
  QString description() const override;

 protected:
  ChartDataEntry() = default;
  ChartDataEntry(double x, double y) : ChartDataEntryBase(y), x_(x) {}

  bool isOfReceiverClass(const ChartDataEntryBase& other) const override;
  // A fresh entry of the receiver's own class, as its parameterless constructor makes it.
  virtual std::shared_ptr<ChartDataEntry> makeEmpty() const;

 private:
  // Reads the fields of entries of this very class without the virtual getters.
  friend class EntryColumns;

  double x_ = 0;
};

using ChartDataEntryPtr = std::shared_ptr<ChartDataEntry>;

}  // namespace chartengine
