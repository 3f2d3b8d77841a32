#pragma once

#include <QString>
#include <memory>

#include "chartengine/data/EntryExtras.h"

namespace chartengine {

// A chart value with its optional user object. Entries are objects with identity, shared by
// every data set, copy and lookup that holds them. The factories of the entry classes pack their
// entries into slabs (EntrySlab.h): an entry's memory goes with its slab.
//
// Writing a value that data sets copy into their columns (x, y, state, candle prices) counts on
// EntryRevision, so no data set keeps an old copy of it.
class ChartDataEntryBase {
 public:
  static std::shared_ptr<ChartDataEntryBase> create();
  static std::shared_ptr<ChartDataEntryBase> createWithY(double y);
  static std::shared_ptr<ChartDataEntryBase> createWithY(double y, ChartEntryData data);

  virtual ~ChartDataEntryBase() = default;
  ChartDataEntryBase(const ChartDataEntryBase&) = delete;
  ChartDataEntryBase& operator=(const ChartDataEntryBase&) = delete;

  virtual double y() const { return y_; }
  virtual void setY(double y);
  virtual ChartEntryData data() const { return extras_.data(); }
  virtual void setData(ChartEntryData data) { extras_.setData(std::move(data)); }

  // Equality of values (not identity): same class or a class derived from the receiver's, the
  // same user object or equal ones, and y (and x, where there is one) within 2^-52.
  virtual bool isEqual(const ChartDataEntryBase* other) const;
  virtual QString description() const;

 protected:
  ChartDataEntryBase() = default;
  explicit ChartDataEntryBase(double y) : y_(y) {}

  // Whether `other` is an instance of the receiver's class or of a class derived from it. Every
  // entry class answers for its own class.
  virtual bool isOfReceiverClass(const ChartDataEntryBase& other) const;

  double y_ = 0;
  // The user object, and the state of a ChartDataEntry: the two rare fields share one pointer.
  EntryExtras extras_;
};

// True at once for the same object; otherwise the right operand decides by `isEqual`.
bool operator==(const ChartDataEntryBase& left, const ChartDataEntryBase& right);

// The default decimal text of a double in descriptions.
QString chartNumberText(double value);

}  // namespace chartengine
