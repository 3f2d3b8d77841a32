/*
 * Tests the editing model on its own, with no view or keyboard. Typing and deleting take two
 * steps: the model first describes an edit as a range and a replacement, and apply then carries it
 * out or refuses it. Between the two a caller can inspect the edit or drop it. Positions count
 * UTF-16 units and ranges are a location and a length. A composition is kept beside the text and
 * appears only in what is displayed.
 */
#include "platform/ui/text/text_editing_model.h"

#include <gtest/gtest.h>

namespace {

using ui::TextEditingModel;
using Direction = TextEditingModel::Direction;
using Granularity = TextEditingModel::Granularity;

TEST(TextEditingModelTest, TypingReplacesTheSelectionAndLeavesTheCaretAfterIt) {
  TextEditingModel model;
  model.setText("hello world");
  // Selects "world": 5 units from position 6. The replacement is also 5 long, so the caret lands
  // at 6 + 5 = 11.
  model.setSelectedRange({6, 5});
  ASSERT_TRUE(model.apply(model.editForInsertion("there")));
  EXPECT_EQ(model.text(), "hello there");
  EXPECT_EQ(model.caret(), 11);
  EXPECT_FALSE(model.hasSelection());

  model.setCaret(5);
  ASSERT_TRUE(model.apply(model.editForInsertion(",")));
  EXPECT_EQ(model.text(), "hello, there");
  EXPECT_EQ(model.caret(), 6);
}

TEST(TextEditingModelTest, DeletingTakesWholeCharactersAndStopsAtTheEnds) {
  TextEditingModel model;
  // "a", a surrogate pair (an emoji), a base letter with a combining accent, "b".
  const QString text = QString("a") + QString::fromUcs4(U"\U0001F600") + "e" + QChar(0x0301) + "b";
  // The units are "a" at 0, the emoji at 1 and 2, "e" at 3, its accent at 4 and "b" at 5, six in
  // all. A deletion must take both halves of a pair, or a letter along with its accent.
  model.setText(text);
  model.setCaret(5);  // after the accent
  auto back = model.editForDeleteBackward();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->range, (gfx::Range{3, 2}));
  model.setCaret(1);
  auto forward = model.editForDeleteForward();
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->range, (gfx::Range{1, 2}));

  model.setCaret(0);
  // At either end there is no edit to offer, as opposed to an edit with an empty range.
  EXPECT_FALSE(model.editForDeleteBackward());
  model.setCaret(model.length());
  EXPECT_FALSE(model.editForDeleteForward());

  // A position inside a surrogate pair is moved to the character's start.
  model.setCaret(2);
  EXPECT_EQ(model.caret(), 1);
}

TEST(TextEditingModelTest, CaretMovesByCharacterWordAndDocument) {
  TextEditingModel model;
  model.setText("buy 100 gold");
  model.setCaret(0);
  // Forward stops at the end of a word and backward at its start: 0 to 3 after "buy", then 7 after
  // "100", then back to 4 before "100".
  model.moveCaret(Direction::Forward, Granularity::Word, false);
  EXPECT_EQ(model.caret(), 3);
  model.moveCaret(Direction::Forward, Granularity::Word, false);
  EXPECT_EQ(model.caret(), 7);
  model.moveCaret(Direction::Backward, Granularity::Word, false);
  EXPECT_EQ(model.caret(), 4);
  model.moveCaret(Direction::Forward, Granularity::Document, false);
  EXPECT_EQ(model.caret(), 12);
  model.moveCaret(Direction::Forward, Granularity::Character, false);
  EXPECT_EQ(model.caret(), 12);

  // Hidden words (secure text): a word movement goes to the end.
  model.setWordsHidden(true);
  model.setCaret(0);
  model.moveCaret(Direction::Forward, Granularity::Word, false);
  EXPECT_EQ(model.caret(), 12);
}

TEST(TextEditingModelTest, ShiftMovementsGrowAndShrinkTheSelectionAndPlainOnesCollapseIt) {
  TextEditingModel model;
  model.setText("abcdef");
  model.setCaret(2);
  model.moveCaret(Direction::Forward, Granularity::Character, true);
  model.moveCaret(Direction::Forward, Granularity::Character, true);
  EXPECT_EQ(model.selectedRange(), (gfx::Range{2, 2}));
  // The anchor stays at 2 while the caret crosses it from 4 to 0, so the selection turns round
  // from "cd" to "ab".
  model.moveCaret(Direction::Backward, Granularity::Document, true);
  EXPECT_EQ(model.selectedRange(), (gfx::Range{0, 2}));
  EXPECT_EQ(model.anchor(), 2);

  model.setSelectedRange({1, 3});
  // Without shift, an arrow key only drops the selection and puts the caret at the edge on that
  // side: 1 going back, 1 + 3 = 4 going forward.
  model.moveCaret(Direction::Backward, Granularity::Character, false);
  EXPECT_EQ(model.caret(), 1);
  model.setSelectedRange({1, 3});
  model.moveCaret(Direction::Forward, Granularity::Character, false);
  EXPECT_EQ(model.caret(), 4);

  model.selectAll();
  EXPECT_EQ(model.selectedRange(), (gfx::Range{0, 6}));
}

TEST(TextEditingModelTest, SelectionsAndEditsOutsideTheTextAreKeptInside) {
  TextEditingModel model;
  model.setText("abc");
  model.setSelectedRange({2, 1000000});
  EXPECT_EQ(model.selectedRange(), (gfx::Range{2, 1}));
  // The range ends at -3, before the text begins, so nothing of it is left; the length is not
  // carried over to the start.
  model.setSelectedRange({-5, 2});
  EXPECT_EQ(model.selectedRange(), (gfx::Range{0, 0}));
  // Location plus length is 4294966000, more than a 32-bit int can hold, so the end must not be
  // found by simply adding the two.
  model.setSelectedRange({2147483000, 2147483000});
  EXPECT_EQ(model.selectedRange(), (gfx::Range{3, 0}));

  // Unlike a selection, an edit that reaches outside the text is refused whole and not trimmed.
  EXPECT_FALSE(model.apply({{2, 5}, "x"}));
  EXPECT_FALSE(model.apply({{-1, 1}, "x"}));
  EXPECT_EQ(model.text(), "abc");
}

TEST(TextEditingModelTest, CompositionShowsInPlaceOfTheSelectionWithoutEnteringTheText) {
  TextEditingModel model;
  model.setText("ab");
  model.setCaret(1);
  model.setMarkedText("ni");
  EXPECT_EQ(model.text(), "ab");
  EXPECT_EQ(model.displayText(), "anib");
  EXPECT_EQ(model.markedRange(), (gfx::Range{1, 2}));
  // The displayed caret stands after the composition: 1 for the "a" plus 2 for "ni".
  EXPECT_EQ(model.displayCaret(), 3);
  // Unmarking alone throws the composition away; nothing of it enters the text.
  model.unmarkText();
  EXPECT_EQ(model.displayText(), "ab");

  model.setText("xyz");
  EXPECT_FALSE(model.hasMarkedText());
}

}  // namespace
