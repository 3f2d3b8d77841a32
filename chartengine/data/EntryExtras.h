#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "chartengine/data/EntryStates.h"

namespace chartengine {

// The user object carried by an entry: any value, shared by reference. Two user objects are
// equal when they are the same object or their values compare equal.
using ChartEntryData = std::shared_ptr<const QVariant>;

// What an entry holds besides its numbers: its user object and its state text, behind one
// pointer. Most entries carry neither, or only one of the three states the line renderer knows;
// those point at one of three shared records that never change, so they cost no allocation.
// Anything else gets a record of its own.
class EntryExtras {
 public:
  EntryExtras() = default;
  ~EntryExtras() { release(); }
  EntryExtras(const EntryExtras&) = delete;
  EntryExtras& operator=(const EntryExtras&) = delete;

  const ChartEntryData& data() const;
  void setData(ChartEntryData data);
  // The empty text unless a state was given.
  const QString& state() const;
  void setState(const QString& state);
  EntryState stateKind() const;
  // Whether stateKind() says all it holds: no user object, and no state or one of the three the
  // line renderer knows.
  bool isPlain() const;

 private:
  struct Record;

  void assign(ChartEntryData data, const QString& state);
  void release();

  // Null: no user object, the empty state.
  const Record* record_ = nullptr;
};

}  // namespace chartengine
