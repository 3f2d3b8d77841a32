#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace chartengine {

// The user object carried by an entry: any value, shared by reference. Two user objects are
// equal when they are the same object or their values compare equal.
using ChartEntryData = std::shared_ptr<const QVariant>;

// A chart value with its optional user object. Entries are objects with identity, shared by
// every data set, copy and lookup that holds them.
class ChartDataEntryBase {
 public:
  static std::shared_ptr<ChartDataEntryBase> create();
  static std::shared_ptr<ChartDataEntryBase> createWithY(double y);
  static std::shared_ptr<ChartDataEntryBase> createWithY(double y, ChartEntryData data);

  virtual ~ChartDataEntryBase() = default;
  ChartDataEntryBase(const ChartDataEntryBase&) = delete;
  ChartDataEntryBase& operator=(const ChartDataEntryBase&) = delete;

  virtual double y() const { return y_; }
  virtual void setY(double y) { y_ = y; }
  virtual ChartEntryData data() const { return data_; }
  virtual void setData(ChartEntryData data) { data_ = std::move(data); }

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

 private:
  ChartEntryData data_;
};

// True at once for the same object; otherwise the right operand decides by `isEqual`.
bool operator==(const ChartDataEntryBase& left, const ChartDataEntryBase& right);

// The default decimal text of a double in descriptions.
QString chartNumberText(double value);

}  // namespace chartengine
