/*
 * Holds the y value and the user object of an entry, along with value equality and the text form.
 * Equality runs from the operator to the virtual isEqual, which asks isOfReceiverClass about the
 * class before it compares contents; derived classes extend both. A write to y advances the entry
 * revision, whereas setting the user object does not.
 */
#include "chartengine/data/ChartDataEntryBase.h"

#include <QLocale>
#include <cfloat>
#include <cmath>

#include "chartengine/data/EntryRevision.h"
#include "chartengine/data/EntrySlab.h"

namespace chartengine {

std::shared_ptr<ChartDataEntryBase> ChartDataEntryBase::create() {
  return makeSlabEntry<ChartDataEntryBase>(
      [](void* slot) { return new (slot) ChartDataEntryBase(); });
}

std::shared_ptr<ChartDataEntryBase> ChartDataEntryBase::createWithY(double y) {
  return makeSlabEntry<ChartDataEntryBase>(
      [y](void* slot) { return new (slot) ChartDataEntryBase(y); });
}

std::shared_ptr<ChartDataEntryBase> ChartDataEntryBase::createWithY(double y, ChartEntryData data) {
  auto entry = createWithY(y);
  entry->setData(std::move(data));
  return entry;
}

void ChartDataEntryBase::setY(double y) {
  y_ = y;
  EntryRevision::advance();
}

// Anything passed in is at least of this class, so the answer needs no cast.
bool ChartDataEntryBase::isOfReceiverClass(const ChartDataEntryBase&) const {
  return true;
}

// The receiver's class sets the condition, so swapping the two entries can change the answer when
// one class derives from the other.
bool ChartDataEntryBase::isEqual(const ChartDataEntryBase* other) const {
  if (!other) return false;
  if (!isOfReceiverClass(*other)) return false;
  const ChartEntryData mine = data();
  const ChartEntryData theirs = other->data();
  // The same object, or none on both sides, passes at once. One missing object means unequal; two
  // different objects are compared by value.
  if (mine != theirs) {
    if (!mine || !theirs) return false;
    if (!(*theirs == *mine)) return false;
  }
  // "Greater than" on purpose: a NaN difference never makes two entries unequal.
  if (std::fabs(other->y() - y()) > DBL_EPSILON) return false;
  return true;
}

QString ChartDataEntryBase::description() const {
  return QStringLiteral("ChartDataEntryBase, y ") + chartNumberText(y());
}

bool operator==(const ChartDataEntryBase& left, const ChartDataEntryBase& right) {
  if (&left == &right) return true;
  // The right operand is the receiver, so its class decides.
  return right.isEqual(&left);
}

// Gives the fewest digits that read back as the same double: 0.1 becomes "0.1".
QString chartNumberText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace chartengine
