/*
 * Holds a text with its selection and composition, and finds caret stops with Qt's boundary
 * finder. An edit takes two steps: an editFor method describes the change without making it, so
 * the caller can still refuse it, and apply() carries it out after checking the range against the
 * text as it then is. The composition never enters the text here; the display methods lay it over
 * the selection when asked.
 */
#include "platform/ui/text/text_editing_model.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

int clampIndex(int position, int length) {
  return std::clamp(position, 0, length);
}

}  // namespace

// --- Boundaries

int TextEditingModel::previousCharacterBoundary(const QString& text, int position) {
  const int length = static_cast<int>(text.size());
  position = clampIndex(position, length);
  if (position == 0) return 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(position);
  const qsizetype previous = finder.toPreviousBoundary();
  return previous < 0 ? 0 : static_cast<int>(previous);
}

int TextEditingModel::nextCharacterBoundary(const QString& text, int position) {
  const int length = static_cast<int>(text.size());
  position = clampIndex(position, length);
  if (position == length) return length;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  finder.setPosition(position);
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? length : static_cast<int>(next);
}

int TextEditingModel::previousWordStart(const QString& text, int position) {
  const int length = static_cast<int>(text.size());
  position = clampIndex(position, length);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(position);
  // Boundaries also fall at the ends of words, so only those that start an item count. In "one
  // two", position 7 leads to 4; from 4, the boundary at 3 is passed over and the result is 0.
  for (qsizetype p = finder.toPreviousBoundary(); p > 0; p = finder.toPreviousBoundary()) {
    if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
      return static_cast<int>(p);
    }
  }
  return 0;
}

int TextEditingModel::nextWordEnd(const QString& text, int position) {
  const int length = static_cast<int>(text.size());
  position = clampIndex(position, length);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(position);
  // The mirror of previousWordStart(): from 3 in "one two", the boundary at 4 only starts a word
  // and is passed over, and reaching 7 ends the loop with the text's length.
  for (qsizetype p = finder.toNextBoundary(); p >= 0 && p < length; p = finder.toNextBoundary()) {
    if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem)) {
      return static_cast<int>(p);
    }
  }
  return length;
}

// --- Text and selection

int TextEditingModel::clampToText(int position) const {
  return clampIndex(position, length());
}

int TextEditingModel::snapToBoundary(int position) const {
  position = clampToText(position);
  if (position == 0 || position == length()) return position;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_);
  finder.setPosition(position);
  if (finder.isAtBoundary()) return position;
  // Rounds down, so a position between the halves of a surrogate pair moves to before the pair.
  return previousCharacterBoundary(text_, position);
}

void TextEditingModel::setText(const QString& text) {
  text_ = text;
  markedText_.clear();
  anchor_ = caret_ = length();
}

gfx::Range TextEditingModel::selectedRange() const {
  const int start = std::min(anchor_, caret_);
  return gfx::Range{start, std::abs(caret_ - anchor_)};
}

void TextEditingModel::setSelectedRange(gfx::Range range) {
  const int start = snapToBoundary(range.location);
  const qint64 rawEnd = qint64(range.location) + std::max(0, range.length);
  const int end = std::max(start, static_cast<int>(std::clamp<qint64>(rawEnd, 0, length())));
  // The start rounds down and the end rounds up, so a character covered in part is selected whole.
  // If a surrogate pair fills positions 1 and 2, the range {0, 2} snaps its end back to 1 and then
  // on to 3.
  int snappedEnd = snapToBoundary(end);
  if (snappedEnd < end) snappedEnd = nextCharacterBoundary(text_, snappedEnd);
  anchor_ = start;
  caret_ = snappedEnd;
}

void TextEditingModel::setCaret(int position) {
  anchor_ = caret_ = snapToBoundary(position);
}

// Both ends round down, without the widening of setSelectedRange(), and the caret may stand before
// the anchor.
void TextEditingModel::select(int anchor, int caret) {
  anchor_ = snapToBoundary(anchor);
  caret_ = snapToBoundary(caret);
}

void TextEditingModel::selectAll() {
  anchor_ = 0;
  caret_ = length();
}

void TextEditingModel::moveCaret(Direction direction, Granularity granularity, bool extend) {
  const bool forward = direction == Direction::Forward;
  // Only a character movement collapses the selection; the others start from the caret. With 2 to
  // 5 selected, forward goes to 5 and backward to 2, whichever end holds the caret.
  if (!extend && hasSelection() && granularity == Granularity::Character) {
    const gfx::Range selected = selectedRange();
    setCaret(forward ? selected.end() : selected.location);
    return;
  }
  if (wordsHidden_ && granularity == Granularity::Word) granularity = Granularity::Document;
  int target = caret_;
  switch (granularity) {
    case Granularity::Character:
      target =
          forward ? nextCharacterBoundary(text_, caret_) : previousCharacterBoundary(text_, caret_);
      break;
    case Granularity::Word:
      target = forward ? nextWordEnd(text_, caret_) : previousWordStart(text_, caret_);
      break;
    case Granularity::Document:
      target = forward ? length() : 0;
      break;
  }
  caret_ = target;
  if (!extend) anchor_ = target;
}

// --- Edits

TextEditingModel::Edit TextEditingModel::editForInsertion(const QString& text) const {
  return Edit{selectedRange(), text};
}

std::optional<TextEditingModel::Edit> TextEditingModel::editForDeleteBackward() const {
  if (hasSelection()) return Edit{selectedRange(), {}};
  if (caret_ == 0) return std::nullopt;
  const int start = previousCharacterBoundary(text_, caret_);
  // The length is counted in UTF-16 units, so removing one visible character can take several.
  return Edit{gfx::Range{start, caret_ - start}, {}};
}

std::optional<TextEditingModel::Edit> TextEditingModel::editForDeleteForward() const {
  if (hasSelection()) return Edit{selectedRange(), {}};
  if (caret_ == length()) return std::nullopt;
  const int end = nextCharacterBoundary(text_, caret_);
  return Edit{gfx::Range{caret_, end - caret_}, {}};
}

bool TextEditingModel::apply(const Edit& edit) {
  const gfx::Range r = edit.range;
  // Comparing the length with what remains after the location avoids a sum that could overflow.
  if (r.location < 0 || r.length < 0 || r.location > length() || r.length > length() - r.location) {
    return false;
  }
  text_.replace(r.location, r.length, edit.replacement);
  // Both ends must be set again, as the old ones may lie beyond a shortened text. Replacing {2, 3}
  // by "ab" puts the caret at 4. The composition is left as it is.
  anchor_ = caret_ = r.location + static_cast<int>(edit.replacement.size());
  return true;
}

// --- Composition

QString TextEditingModel::displayText() const {
  if (markedText_.isEmpty()) return text_;
  const gfx::Range selected = selectedRange();
  // Works on a copy, so the selected text is only covered and shows again if the composition is
  // dropped.
  QString shown = text_;
  shown.replace(selected.location, selected.length, markedText_);
  return shown;
}

gfx::Range TextEditingModel::markedRange() const {
  if (markedText_.isEmpty()) return {};
  // The text before the selection is shown unchanged, so the location holds in both texts. With 2
  // to 5 selected and a composition of 4 units, this gives {2, 4} and displayCaret() gives 6.
  return gfx::Range{selectedRange().location, static_cast<int>(markedText_.size())};
}

int TextEditingModel::displayCaret() const {
  if (markedText_.isEmpty()) return caret_;
  return markedRange().end();
}

}  // namespace ui
