#pragma once

#include <Qt>

namespace ui {

// What an editing key does in a text input. Line movements only mean something in multi-line
// text; single-line inputs treat them as the start and end of the text.
struct TextKeyCommand {
  enum class Action {
    None,
    MoveBackward,  // left arrow
    MoveForward,   // right arrow
    MoveWordBackward,
    MoveWordForward,
    MoveLineUp,
    MoveLineDown,
    MoveLineStart,  // Home
    MoveLineEnd,    // End
    MoveDocumentStart,
    MoveDocumentEnd,
    SelectAll,
    Copy,
    Cut,
    Paste,
    DeleteForward,  // Delete
    DeleteBackward,
  };
  Action action = Action::None;
  // Shift held: the selection grows or shrinks instead of collapsing.
  bool extendSelection = false;
};

// The command of a key with its modifiers, as on a desktop keyboard: arrows (Ctrl by words),
// Home and End (Ctrl for the whole text), Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Delete, Backspace.
TextKeyCommand textKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace ui
