/*
 * Edits text held by model_, with styledText_ as an optional styled copy of the same characters.
 * Typing, deletion, cut, paste and committed compositions become an Edit handed to
 * applyUserEdit(), while applyEdit() changes both copies together. Text being composed by the
 * input method stays apart from the committed text and is merged in only for display. Keys pass
 * from handleKey() to runKeyCommand(), which either moves the caret or starts an edit.
 */
#include "platform/ui/text/editable_text_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "platform/ui/text/keyboard_input_filter.h"

namespace ui {

namespace {

void moveCaretToTextEnd(TextEditingModel& model, bool end, bool extend) {
  model.moveCaret(
      end ? TextEditingModel::Direction::Forward : TextEditingModel::Direction::Backward,
      TextEditingModel::Granularity::Document, extend);
}

}  // namespace

// --- Text

void EditableTextInput::setText(const QString& text) {
  model_.setText(text);
  // The old styling belongs to the old characters, so it goes; from here textAttributes() styles
  // the whole text.
  styledText_.reset();
  ++textVersion_;
  textLayoutChanged();
}

gfx::AttributedString EditableTextInput::attributedText() const {
  if (styledText_) return *styledText_;
  return gfx::AttributedString(model_.text(), textAttributes());
}

void EditableTextInput::setAttributedText(const gfx::AttributedString& text) {
  model_.setText(text.string());
  // Characters without a font or colour of their own show the input's.
  gfx::AttributedString styled;
  // Rebuilt run by run: the input's attributes are the base, and each run's own are merged over
  // them.
  for (const auto& run : text.runs()) {
    gfx::TextAttributes attributes = textAttributes();
    attributes.merge(run.attributes);
    styled.append(text.string().mid(run.range.location, run.range.length), attributes);
  }
  styledText_ = std::move(styled);
  ++textVersion_;
  textLayoutChanged();
}

void EditableTextInput::restyleText(const gfx::TextAttributes& attributes) {
  // Plain text needs no change here, since it takes textAttributes() each time a string is built
  // from it.
  if (styledText_ && !styledText_->isEmpty()) {
    styledText_->addAttributes(attributes, gfx::Range{0, styledText_->length()});
  }
}

// Unlike setText(), this leaves textVersion_ alone and does not call textLayoutChanged().
void EditableTextInput::clearText() {
  model_.setText({});
  styledText_.reset();
}

bool EditableTextInput::applyEdit(const Edit& edit) {
  // The model decides first. A refused edit must leave the styled copy alone, or the two would no
  // longer hold the same characters and later ranges would miss.
  if (!model_.apply(edit)) return false;
  if (styledText_) styledText_->replaceCharacters(edit.range, edit.replacement);
  return true;
}

// --- What is shown

gfx::AttributedString EditableTextInput::displayString() const {
  gfx::AttributedString shown;
  if (styledText_) {
    shown = *styledText_;
    // The composition stands in for the selected text. The plain branch needs no such step, as
    // displayText() already includes it.
    if (model_.hasMarkedText())
      shown.replaceCharacters(model_.selectedRange(), model_.markedText());
  } else {
    shown = gfx::AttributedString(model_.displayText(), textAttributes());
  }
  underlineComposition(shown);
  return shown;
}

void EditableTextInput::underlineComposition(gfx::AttributedString& shown) const {
  if (!model_.hasMarkedText()) return;
  gfx::TextAttributes underline;
  underline.underlineStyle = gfx::UnderlineStyle::Single;
  shown.addAttributes(underline, model_.markedRange());
}

// Maps a position in the committed text to one in the shown text. With "abcdef", "cd" selected and
// "xyz" composed, "abxyzef" is shown: 2 stays 2, 3 and 4 both become 5, and 6 becomes 7.
int EditableTextInput::displayPosition(int position) const {
  position = std::clamp(position, 0, model_.length());
  if (!model_.hasMarkedText()) return position;
  const gfx::Range selected = model_.selectedRange();
  if (position <= selected.location) return position;
  return std::max(selected.location, position - selected.length) +
         static_cast<int>(model_.markedText().size());
}

// --- Typing and the input method

void EditableTextInput::typeText(const QString& text) {
  // Text that arrives while the input method composes replaces the composition.
  if (model_.hasMarkedText()) unmarkText();
  const Edit edit = model_.editForInsertion(text);
  // The filter is given the text that will remain, without what the edit replaces: typing over
  // ".5" in "12.5" is judged against "12".
  QString remaining = model_.text();
  remaining.remove(edit.range.location, edit.range.length);
  const QString typed = filterTypedText(keyboardType(), edit.replacement, remaining);
  // When the filter leaves nothing, no edit is made, so a rejected key does not delete the
  // selection.
  if (typed.isEmpty()) return;
  applyUserEdit(Edit{edit.range, typed});
}

void EditableTextInput::deleteBackward() {
  syncEditingState();
  if (!isEditing()) return;
  if (model_.hasMarkedText()) {
    QString composed = model_.markedText();
    // Cuts at a character boundary, so a surrogate pair is not split. The committed text is
    // untouched while composing.
    composed.truncate(TextEditingModel::previousCharacterBoundary(composed, composed.size()));
    model_.setMarkedText(composed);
    textLayoutChanged();
    return;
  }
  if (const auto edit = model_.editForDeleteBackward()) applyUserEdit(*edit);
}

// Changes only what is shown; nothing is committed until commitComposition().
void EditableTextInput::setMarkedText(const QString& text) {
  syncEditingState();
  if (!isEditing()) return;
  model_.setMarkedText(text);
  textLayoutChanged();
}

// Drops the composition without inserting it.
void EditableTextInput::unmarkText() {
  if (!model_.hasMarkedText()) return;
  model_.unmarkText();
  textLayoutChanged();
}

void EditableTextInput::commitComposition() {
  if (!model_.hasMarkedText()) return;
  // Copied before unmarkText() discards it. The insertion is worked out afterwards, on a model
  // that no longer composes.
  const QString composed = model_.markedText();
  model_.unmarkText();
  applyUserEdit(model_.editForInsertion(fittedText(composed)));
}

// --- Keys

bool EditableTextInput::handleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  syncEditingState();
  if (!isEditing()) return false;
  // While the input method composes, its keys are its own.
  if (model_.hasMarkedText()) return false;
  return runKeyCommand(textKeyCommand(qtKey, modifiers));
}

// Cases that break only moved the caret or selection and share the call at the end; those that
// return true do their own follow-up. True means the key was used, even if there was nothing to
// copy or delete.
bool EditableTextInput::runKeyCommand(const TextKeyCommand& command) {
  using Action = TextKeyCommand::Action;
  using Direction = TextEditingModel::Direction;
  using Granularity = TextEditingModel::Granularity;
  const bool extend = command.extendSelection;
  switch (command.action) {
    case Action::None:
      return false;
    case Action::MoveBackward:
      model_.moveCaret(Direction::Backward, Granularity::Character, extend);
      break;
    case Action::MoveForward:
      model_.moveCaret(Direction::Forward, Granularity::Character, extend);
      break;
    case Action::MoveWordBackward:
      model_.moveCaret(Direction::Backward, Granularity::Word, extend);
      break;
    case Action::MoveWordForward:
      model_.moveCaret(Direction::Forward, Granularity::Word, extend);
      break;
    case Action::MoveLineUp:
      moveCaretByLine(false, extend);
      break;
    case Action::MoveLineDown:
      moveCaretByLine(true, extend);
      break;
    case Action::MoveLineStart:
      moveCaretToLineEdge(false, extend);
      break;
    case Action::MoveLineEnd:
      moveCaretToLineEdge(true, extend);
      break;
    case Action::MoveDocumentStart:
      model_.moveCaret(Direction::Backward, Granularity::Document, extend);
      break;
    case Action::MoveDocumentEnd:
      model_.moveCaret(Direction::Forward, Granularity::Document, extend);
      break;
    case Action::SelectAll:
      model_.selectAll();
      break;
    case Action::Copy:
      copySelection();
      return true;
    case Action::Cut:
      // Repeats the conditions of copySelection(), so text is not deleted unless it was also
      // copied.
      if (allowsCopying() && model_.hasSelection()) {
        copySelection();
        applyUserEdit(Edit{model_.selectedRange(), {}});
      }
      return true;
    case Action::Paste:
      paste();
      return true;
    case Action::DeleteForward:
      if (const auto edit = model_.editForDeleteForward()) applyUserEdit(*edit);
      return true;
    case Action::DeleteBackward:
      deleteBackward();
      return true;
  }
  selectionMovedByUser();
  return true;
}

// Treats the whole text as one line: up goes to its start and down to its end.
void EditableTextInput::moveCaretByLine(bool down, bool extend) {
  moveCaretToTextEnd(model_, down, extend);
}

void EditableTextInput::moveCaretToLineEdge(bool end, bool extend) {
  moveCaretToTextEnd(model_, end, extend);
}

// --- Clipboard

void EditableTextInput::copySelection() const {
  // Returning early leaves the clipboard's earlier content in place.
  if (!allowsCopying() || !model_.hasSelection()) return;
  const gfx::Range selected = model_.selectedRange();
  QGuiApplication::clipboard()->setText(model_.text().mid(selected.location, selected.length));
}

void EditableTextInput::paste() {
  const QString pasted = fittedText(QGuiApplication::clipboard()->text());
  // With nothing to insert, the selection stays instead of being replaced by empty text.
  if (pasted.isEmpty()) return;
  applyUserEdit(model_.editForInsertion(pasted));
}

}  // namespace ui
