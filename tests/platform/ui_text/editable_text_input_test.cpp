// What the text field and the text view do alike with their text: styles, compositions, keys.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

#include "platform/ui/text/text_field.h"
#include "platform/ui/text/text_view.h"
#include "text_test_support.h"

namespace {

// Runs each test once for the text field and once for the text view. The tests reach the fixture
// through this->, because the base class depends on the type parameter.
template <class Input>
class EditableTextInputTest : public ::testing::Test {
 protected:
  // Returns an input that is already being edited: the tap gives it the keyboard, without which
  // the driver's typing would have nowhere to go. The font and colour set here are the ones the
  // styling test expects on unstyled characters.
  std::shared_ptr<Input> makeEditingInput() {
    auto input = ui::View::create<Input>(QRectF(20, 100, 300, 80));
    input->setFont(gfx::Font::system(16));
    input->setTextColor(Qt::black);
    fixture.add(input);
    EXPECT_TRUE(fixture.driver.tap(*input));
    return input;
  }

  uitext::WindowFixture fixture;
};

using Inputs = ::testing::Types<ui::TextField, ui::TextView>;
TYPED_TEST_SUITE(EditableTextInputTest, Inputs);

TYPED_TEST(EditableTextInputTest, StyledTextKeepsItsOwnAttributesThroughEditsAndRestyling) {
  auto input = this->makeEditingInput();
  gfx::AttributedString styled;
  styled.append("ab", {.foregroundColor = QColor(Qt::red)});
  styled.append("cd");
  input->setAttributedText(styled);
  // Characters without attributes of their own take the input's.
  EXPECT_EQ(input->attributedText().attributesAt(0).foregroundColor, QColor(Qt::red));
  EXPECT_EQ(input->attributedText().attributesAt(3).foregroundColor, QColor(Qt::black));
  EXPECT_EQ(input->attributedText().attributesAt(3).font, gfx::Font::system(16));

  // Edits by the user change the styled text along with the text.
  this->fixture.driver.type("X");
  // The text is "abcdX" with the caret at 5. Two steps left put it at 3, so the deletion takes the
  // "c" and leaves "abdX".
  input->handleKey(Qt::Key_Left, Qt::NoModifier);
  input->handleKey(Qt::Key_Left, Qt::NoModifier);
  input->deleteBackward();
  EXPECT_EQ(input->text(), "abdX");
  EXPECT_EQ(input->attributedText().string(), "abdX");
  EXPECT_EQ(input->attributedText().attributesAt(0).foregroundColor, QColor(Qt::red));

  // A new font covers the whole text; its own colours stay.
  input->setFont(gfx::Font::system(20));
  // Held in a local so that the runs stay alive while the loop walks them.
  const gfx::AttributedString restyled = input->attributedText();
  for (const auto& run : restyled.runs()) {
    EXPECT_EQ(run.attributes.font, gfx::Font::system(20));
  }
  EXPECT_EQ(input->attributedText().attributesAt(0).foregroundColor, QColor(Qt::red));

  // Plain text drops the styles.
  input->setText("plain");
  // A single run means that no trace of the red "a" is left behind.
  ASSERT_EQ(input->attributedText().runs().size(), 1u);
  EXPECT_EQ(input->attributedText().attributesAt(0).foregroundColor, QColor(Qt::black));
}

TYPED_TEST(EditableTextInputTest, CaretsAfterTheSelectionSitAfterTheComposition) {
  auto input = this->makeEditingInput();
  this->fixture.driver.type("ab");
  input->handleKey(Qt::Key_Left, Qt::NoModifier);
  // With the caret between the letters, this is the width of "b" alone. The same two positions are
  // measured again once a composition stands between them.
  const double plainGap =
      input->caretRectForPosition(2).left() - input->caretRectForPosition(1).left();
  ui::TextInput& ime = *input;
  ime.setMarkedText("xyz");
  // Position 2 (after "b") now lies beyond "xyz" as well.
  const double composedGap =
      input->caretRectForPosition(2).left() - input->caretRectForPosition(1).left();
  EXPECT_GT(composedGap, plainGap * 2);
  // While composing, deleting shortens the composition and leaves the text alone.
  ime.deleteBackward();
  EXPECT_EQ(input->markedText(), "xy");
  EXPECT_EQ(input->text(), "ab");
}

TYPED_TEST(EditableTextInputTest, CutCopyAndPasteGoThroughTheClipboard) {
  auto input = this->makeEditingInput();
  this->fixture.driver.type("one two");
  // From the end at 7, one word back selects "two", which starts at 4 and is 3 long.
  input->handleKey(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(input->selectedRange(), (gfx::Range{4, 3}));
  EXPECT_TRUE(input->handleKey(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "two");
  EXPECT_TRUE(input->handleKey(Qt::Key_X, Qt::ControlModifier));
  EXPECT_EQ(input->text(), "one ");
  // With Control, Home means the start of the whole text, so the same step suits one line and
  // many.
  input->handleKey(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_TRUE(input->handleKey(Qt::Key_V, Qt::ControlModifier));
  EXPECT_EQ(input->text(), "twoone ");
  // The caret ends up after the three pasted characters, with nothing selected.
  EXPECT_EQ(input->selectedRange(), (gfx::Range{3, 0}));
  // False tells the caller that the key was not used and may be handled elsewhere.
  EXPECT_FALSE(input->handleKey(Qt::Key_F5, Qt::NoModifier));
}

}  // namespace
