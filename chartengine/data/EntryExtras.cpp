/*
 * Keeps an entry's user object and state text behind one pointer to a record that is never
 * modified. Both setters go through assign, which picks or builds a record for the new pair and
 * then swaps it in, while the getters read that record or fall back to shared empty values.
 */
#include "chartengine/data/EntryExtras.h"

namespace chartengine {

struct EntryExtras::Record {
  ChartEntryData data;
  QString state;
  EntryState kind = EntryState::other;
  bool shared = false;
};

namespace {

const ChartEntryData& noData() {
  static const ChartEntryData none;
  return none;
}

const QString& noState() {
  static const QString none;
  return none;
}

}  // namespace

const ChartEntryData& EntryExtras::data() const {
  return record_ ? record_->data : noData();
}

void EntryExtras::setData(ChartEntryData data) {
  assign(std::move(data), state());
}

const QString& EntryExtras::state() const {
  return record_ ? record_->state : noState();
}

void EntryExtras::setState(const QString& state) {
  assign(data(), state);
}

// Worked out once when the record was made, so reading it compares no text.
EntryState EntryExtras::stateKind() const {
  return record_ ? record_->kind : EntryState::other;
}

bool EntryExtras::isPlain() const {
  return !record_ || record_->shared;
}

void EntryExtras::assign(ChartEntryData data, const QString& state) {
  // Made once and never freed: entries may outlive every static object of the program.
  static const Record* const sharedRecords = new Record[3]{
      {nullptr, EntryStates::visible(), EntryState::visible, true},
      {nullptr, EntryStates::nullOpen(), EntryState::nullOpen, true},
      {nullptr, EntryStates::nullClose(), EntryState::nullClose, true},
  };
  const EntryState kind = entryStateOf(state);
  const Record* next = nullptr;
  // A user object forces an own record even when the state is a known one.
  if (data) {
    next = new Record{std::move(data), state, kind, false};
  } else if (kind != EntryState::other) {
    // The enum starts at other, so nullOpen, 2, less visible, 1, gives element 1.
    next = &sharedRecords[static_cast<int>(kind) - static_cast<int>(EntryState::visible)];
  } else if (!state.isEmpty()) {
    next = new Record{nullptr, state, kind, false};
  }
  // Released only now because `state` may refer to the text inside the old record, as it does from
  // setData.
  release();
  record_ = next;
}

void EntryExtras::release() {
  if (record_ && !record_->shared) delete record_;
  record_ = nullptr;
}

}  // namespace chartengine
