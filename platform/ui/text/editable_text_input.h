#pragma once

#include <QString>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/text/text_editing_model.h"
#include "platform/ui/text/text_key_command.h"
#include "platform/ui/views/text_input.h"

namespace ui {

// The editing that text fields and text views share: the text (plain, or styled when it was
// given with attributes), the selection and the input method's composition, and what typing,
// the input method, editing keys and the clipboard do to them. The input decides the rest
// through the hooks below: its delegate's say over each edit, its layout, its editing session
// and what it reports.
class EditableTextInput : public TextInput {
 public:
  // --- Text. Setting it by code ends any composition, puts the caret at the end and reports
  // nothing.
  QString text() const { return model_.text(); }
  void setText(const QString& text);
  // The text with its attributes (the input's font and colour where it has none of its own).
  gfx::AttributedString attributedText() const;
  void setAttributedText(const gfx::AttributedString& text);

  // --- Editing state.
  // Whether the input is the first responder and taking text.
  virtual bool isEditing() const = 0;
  gfx::Range selectedRange() const { return model_.selectedRange(); }
  // The input method's composition, shown at the caret but not part of text().
  QString markedText() const { return model_.markedText(); }

  // --- ui::TextInput.
  bool hasText() const override { return !model_.text().isEmpty(); }
  void deleteBackward() override;
  void setMarkedText(const QString& text) override;
  // Ends the composition and drops its text; committed text arrives through insertText.
  void unmarkText() override;
  bool handleKey(int qtKey, Qt::KeyboardModifiers modifiers) override;

 protected:
  using Edit = TextEditingModel::Edit;

  TextEditingModel& model() { return model_; }
  const TextEditingModel& model() const { return model_; }
  // The text's own attributes when it was set with some; then edits keep them in step.
  const std::optional<gfx::AttributedString>& styledText() const { return styledText_; }
  // Counts changes of the text by code, to notice a delegate that replaced the text while being
  // asked about an edit.
  unsigned textVersion() const { return textVersion_; }

  // Gives the whole styled text these attributes (a new font or colour of the input).
  void restyleText(const gfx::TextAttributes& attributes);
  // Empties the text for the user (not a change by code).
  void clearText();
  // Applies an edit to the text and its styles, asking nobody and reporting nothing.
  bool applyEdit(const Edit& edit);
  // Typed text replaces the composition or the selection, as far as the keyboard type lets it
  // through (keyboard_input_filter.h), and is offered to the delegate.
  void typeText(const QString& text);
  // What the input method was composing is kept, as the person saw it.
  void commitComposition();

  // The text as shown: the composition in place of the selection, underlined.
  virtual gfx::AttributedString displayString() const;
  void underlineComposition(gfx::AttributedString& shown) const;
  // A position of the text (clamped to it) as a position of the shown text, where the
  // composition stands in for the selection.
  int displayPosition(int position) const;

  // Carries out an editing key's command; answers whether the key was one.
  virtual bool runKeyCommand(const TextKeyCommand& command);
  // Up and down, Home and End. A single line has only its two ends to go to.
  virtual void moveCaretByLine(bool down, bool extend);
  virtual void moveCaretToLineEdge(bool end, bool extend);

  // --- What the input decides.
  // The attributes of characters that have none of their own.
  virtual gfx::TextAttributes textAttributes() const = 0;
  // The shown text changed: lay it out again, keep the caret in view, redraw.
  virtual void textLayoutChanged() = 0;
  // Ends the editing session of an input that is no longer the first responder.
  virtual void syncEditingState() = 0;
  // Offers an edit by the user to the delegate, applies it and reports it; answers whether the
  // text changed.
  virtual bool applyUserEdit(const Edit& edit) = 0;
  // The user moved the caret or the selection (by key or by tap): show it and report it.
  virtual void selectionMovedByUser() = 0;
  // Whether the text may go to the clipboard (by copying or cutting).
  virtual bool allowsCopying() const { return true; }
  // Text from the clipboard or the input method, made fit for the input.
  virtual QString fittedText(const QString& text) const { return text; }

 private:
  void copySelection() const;
  void paste();

  TextEditingModel model_;
  std::optional<gfx::AttributedString> styledText_;
  unsigned textVersion_ = 0;
};

}  // namespace ui
