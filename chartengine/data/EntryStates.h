#pragma once

#include <QString>
#include <cstdint>

namespace chartengine {

// The entry states the line renderer tells apart (compared exactly; any other text, the empty
// one included, is neither).
namespace EntryStates {

// An entry with a quote, or carrying the last price forward.
inline const QString& visible() {
  static const QString state = QStringLiteral("visible");
  return state;
}

// A placeholder before the first quote: no line segment ends at it.
inline const QString& nullOpen() {
  static const QString state = QStringLiteral("null_open");
  return state;
}

// A placeholder after the last quote: the line stops before it.
inline const QString& nullClose() {
  static const QString state = QStringLiteral("null_close");
  return state;
}

}  // namespace EntryStates

// A state text as the line renderer reads it.
enum class EntryState : std::uint8_t { other, visible, nullOpen, nullClose };

inline EntryState entryStateOf(const QString& text) {
  if (text == EntryStates::visible()) return EntryState::visible;
  if (text == EntryStates::nullOpen()) return EntryState::nullOpen;
  if (text == EntryStates::nullClose()) return EntryState::nullClose;
  return EntryState::other;
}

}  // namespace chartengine
