/*
 * Creates, copies and compares chart points that have an x besides the y of their base class.
 * Creation goes through the slab allocator, which supplies the memory that the constructor call
 * fills. Later writes to x or state advance the shared entry revision after storing the value, so
 * that copies held elsewhere can be recognised as old.
 */
#include "chartengine/data/ChartDataEntry.h"

#include <cfloat>
#include <cmath>

#include "chartengine/data/EntryRevision.h"
#include "chartengine/data/EntrySlab.h"

namespace chartengine {

std::shared_ptr<ChartDataEntry> ChartDataEntry::create() {
  // The lambda is written inside a member function, so it may call the protected constructor.
  return makeSlabEntry<ChartDataEntry>([](void* slot) { return new (slot) ChartDataEntry(); });
}

std::shared_ptr<ChartDataEntry> ChartDataEntry::createWithX(double x, double y) {
  return makeSlabEntry<ChartDataEntry>(
      [x, y](void* slot) { return new (slot) ChartDataEntry(x, y); });
}

std::shared_ptr<ChartDataEntry> ChartDataEntry::createWithX(double x, double y,
                                                            const QString& state) {
  auto entry = createWithX(x, y);
  // Writes the field directly, without advancing the revision: no data set can hold this new entry
  // yet.
  entry->extras_.setState(state);
  return entry;
}

std::shared_ptr<ChartDataEntry> ChartDataEntry::createWithX(double x, double y,
                                                            ChartEntryData data) {
  auto entry = createWithX(x, y);
  entry->setData(std::move(data));
  return entry;
}

void ChartDataEntry::setX(double x) {
  x_ = x;
  EntryRevision::advance();
}

void ChartDataEntry::setState(const QString& state) {
  extras_.setState(state);
  EntryRevision::advance();
}

// Decides the class of the copy in copyWithZone; a derived class overrides it to get copies of its
// own kind.
std::shared_ptr<ChartDataEntry> ChartDataEntry::makeEmpty() const {
  return create();
}

// Goes through the virtual getters and setters, so overrides take part; setX also advances the
// revision.
std::shared_ptr<ChartDataEntry> ChartDataEntry::copyWithZone() const {
  auto copy = makeEmpty();
  copy->setX(x());
  copy->setY(y());
  copy->setData(data());
  return copy;
}

bool ChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const ChartDataEntry*>(&other) != nullptr;
}

// The base class settles null, class, user object and y first. The tolerance for x is absolute,
// and a difference of exactly DBL_EPSILON still counts as equal.
bool ChartDataEntry::isEqual(const ChartDataEntryBase* other) const {
  if (!ChartDataEntryBase::isEqual(other)) return false;
  const auto* point = dynamic_cast<const ChartDataEntry*>(other);
  if (!point) return false;
  if (std::fabs(point->x() - x()) > DBL_EPSILON) return false;
  return true;
}

QString ChartDataEntry::description() const {
  return QStringLiteral("ChartDataEntry, x: ") + chartNumberText(x()) + QStringLiteral(", y ") +
         chartNumberText(y());
}

}  // namespace chartengine
