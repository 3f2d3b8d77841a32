/*
 * Maps a key code and its modifiers to an editing command, keeping no state. Keys that mean
 * something without Control are matched first; the letter shortcuts follow and need Control.
 * TextField::handleKey carries the resulting command out.
 */
#include "platform/ui/text/text_key_command.h"

namespace ui {

TextKeyCommand textKeyCommand(int qtKey, Qt::KeyboardModifiers modifiers) {
  using Action = TextKeyCommand::Action;
  const bool control = modifiers.testFlag(Qt::ControlModifier);
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  // Shift becomes extendSelection for movements alone: Ctrl+Shift+Left gives MoveWordBackward with
  // true, Shift+Delete gives DeleteForward with false.
  auto move = [shift](Action action) { return TextKeyCommand{action, shift}; };
  switch (qtKey) {
    case Qt::Key_Left:
      return move(control ? Action::MoveWordBackward : Action::MoveBackward);
    case Qt::Key_Right:
      return move(control ? Action::MoveWordForward : Action::MoveForward);
    case Qt::Key_Up:
      return move(Action::MoveLineUp);
    case Qt::Key_Down:
      return move(Action::MoveLineDown);
    case Qt::Key_Home:
      return move(control ? Action::MoveDocumentStart : Action::MoveLineStart);
    case Qt::Key_End:
      return move(control ? Action::MoveDocumentEnd : Action::MoveLineEnd);
    case Qt::Key_Delete:
      return {Action::DeleteForward, false};
    case Qt::Key_Backspace:
      return {Action::DeleteBackward, false};
    default:
      break;
  }
  // A plain letter yields None here, so that the caller can leave the key to ordinary typing.
  if (!control) return {};
  switch (qtKey) {
    case Qt::Key_A:
      return {Action::SelectAll, false};
    case Qt::Key_C:
      return {Action::Copy, false};
    case Qt::Key_X:
      return {Action::Cut, false};
    case Qt::Key_V:
      return {Action::Paste, false};
    default:
      return {};
  }
}

}  // namespace ui
