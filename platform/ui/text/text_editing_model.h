#pragma once

#include <QString>
#include <optional>

#include "platform/graphics/attributed_string.h"

namespace ui {

// The state of a text being edited: the text, the selection (an anchor and the caret, which
// coincide when nothing is selected) and the input method's composition. The composition
// ("marked text") stands in for the selection on screen but is not part of the text until the
// input method commits it. Positions are UTF-16 indices; the caret only ever rests between
// whole characters (grapheme clusters), so an edit never splits a surrogate pair.
class TextEditingModel {
 public:
  // Replacing `range` of the text by `replacement`.
  struct Edit {
    gfx::Range range;
    QString replacement;
  };

  enum class Direction { Backward, Forward };
  // How far a caret movement goes: one character, to the end of a word, or to the start or
  // end of the whole text.
  enum class Granularity { Character, Word, Document };

  const QString& text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  // Replaces the whole text; the caret goes to its end and any composition ends.
  void setText(const QString& text);

  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  gfx::Range selectedRange() const;
  bool hasSelection() const { return caret_ != anchor_; }
  // Clamped to the text and widened to whole characters. The caret ends at the range's end.
  void setSelectedRange(gfx::Range range);
  // The caret at `position` (clamped, snapped to a character boundary), nothing selected.
  void setCaret(int position);
  // The selection from `anchor` to `caret` (either may come first), both snapped.
  void select(int anchor, int caret);
  void selectAll();
  // Moves the caret; with `extend` the anchor stays and the selection grows or shrinks.
  // Without it a selection collapses to its edge in the direction of a character movement.
  void moveCaret(Direction direction, Granularity granularity, bool extend);
  // Treats the text as one word (secure text does not reveal its word structure).
  void setWordsHidden(bool hidden) { wordsHidden_ = hidden; }

  // The edits that typing, deleting backward (Backspace) and forward (Delete) would make: the
  // selection is replaced or removed; without a selection one character goes. Nothing at the
  // ends of the text.
  Edit editForInsertion(const QString& text) const;
  std::optional<Edit> editForDeleteBackward() const;
  std::optional<Edit> editForDeleteForward() const;
  // Applies an edit whose range lies in the text (others are ignored, answering false); the
  // caret lands after the replacement.
  bool apply(const Edit& edit);

  // --- Composition.
  const QString& markedText() const { return markedText_; }
  bool hasMarkedText() const { return !markedText_.isEmpty(); }
  void setMarkedText(const QString& text) { markedText_ = text; }
  void unmarkText() { markedText_.clear(); }
  // The text as shown: the selection replaced by the composition while there is one.
  QString displayText() const;
  // Where the composition sits in displayText(); empty without one.
  gfx::Range markedRange() const;
  // The caret's position in displayText(): after the composition while there is one.
  int displayCaret() const;

  // Character and word boundaries of `text` next to `position`.
  static int previousCharacterBoundary(const QString& text, int position);
  static int nextCharacterBoundary(const QString& text, int position);
  static int previousWordStart(const QString& text, int position);
  static int nextWordEnd(const QString& text, int position);

 private:
  int clampToText(int position) const;
  int snapToBoundary(int position) const;

  QString text_;
  QString markedText_;
  int anchor_ = 0;
  int caret_ = 0;
  bool wordsHidden_ = false;
};

}  // namespace ui
