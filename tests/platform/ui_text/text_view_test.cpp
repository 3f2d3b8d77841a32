/*
 * Drives a TextView in a real window through taps, typed text and key presses, then checks its
 * text, selection, scrolling and the reports it sends. RecordingDelegate writes the callbacks into
 * one log in the order they arrive, and its two hooks let a test refuse a change or react to it.
 * Tests that type tap the view first, since that makes it the one being edited. Ranges are a
 * location and a length, and a length of 0 is a bare caret.
 */
#include "platform/ui/text/text_view.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <memory>

#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "text_test_support.h"

namespace {

using ui::TextView;
using ui::TextViewNotification::TextDidChange;

class RecordingDelegate : public ui::TextViewDelegate {
 public:
  // Logs the offer before the hook decides, so refused changes appear in the log too. Without a
  // hook the change is accepted.
  bool textViewShouldChangeTextInRange(TextView& view, gfx::Range range,
                                       const QString& text) override {
    log << QString("shouldChange %1+%2 '%3'").arg(range.location).arg(range.length).arg(text);
    return onChange ? onChange(view, range, text) : true;
  }
  void textViewDidChange(TextView& view) override {
    // Logged before the hook runs, so anything the hook causes, such as a setText() call, would
    // show up after this entry.
    log << "didChange";
    if (onDidChange) onDidChange(view);
  }
  void textViewDidChangeSelection(TextView&) override { log << "selection"; }
  void textViewDidBeginEditing(TextView&) override { log << "didBegin"; }
  void textViewDidEndEditing(TextView&) override { log << "didEnd"; }

  QStringList log;
  std::function<bool(TextView&, gfx::Range, const QString&)> onChange;
  std::function<void(TextView&)> onDidChange;
};

class TextViewTest : public ::testing::Test {
 protected:
  std::shared_ptr<TextView> makeView(const QRectF& frame = QRectF(10, 300, 200, 60)) {
    auto view = ui::View::create<TextView>(frame);
    view->setFont(gfx::Font::system(16));
    return fixture.add(view);
  }

  uitext::WindowFixture fixture;
};

TEST_F(TextViewTest, ReturnOffersALineBreakThatTheDelegateMayTurnIntoSending) {
  auto input = makeView();
  auto delegate = std::make_shared<RecordingDelegate>();
  input->setDelegate(delegate);
  QStringList sent;
  // The chat screen's rule: a single line break sends instead of being inserted.
  delegate->onChange = [&sent](TextView& view, gfx::Range, const QString& text) {
    if (text != "\n") return true;
    // The delegate is asked before the text changes, so view.text() is still "hi" without the line
    // break.
    sent << view.text();
    return false;
  };
  ASSERT_TRUE(fixture.driver.tap(*input));
  fixture.driver.type("hi");
  ASSERT_TRUE(fixture.driver.pressReturn());
  EXPECT_EQ(sent, QStringList{"hi"});
  EXPECT_EQ(input->text(), "hi");

  // Pasted line breaks are an ordinary change and stay.
  QGuiApplication::clipboard()->setText("a\nb");
  // The paste is offered as the whole "a\nb", which differs from a lone "\n", so the hook lets it
  // in at the caret after "hi".
  input->handleKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(input->text(), "hia\nb");

  // An empty hook makes the delegate accept everything, so the same Return key now inserts its
  // line break.
  delegate->onChange = nullptr;
  fixture.driver.pressReturn();
  EXPECT_EQ(input->text(), "hia\nb\n");
}

TEST_F(TextViewTest, ChangesAreReportedForTheUserOnlyAndMayBeUndoneFromTheReport) {
  auto input = makeView();
  auto delegate = std::make_shared<RecordingDelegate>();
  input->setDelegate(delegate);
  uitext::NotificationLog notes({TextDidChange}, input.get());
  input->setText("preset");
  EXPECT_TRUE(delegate->log.isEmpty());

  // The signature screen's rule: a text longer than 8 goes back to the last accepted one.
  QString accepted = input->text();
  delegate->onDidChange = [&accepted](TextView& view) {
    // The text "presetab" has exactly 8 characters and becomes the accepted one; "c" makes 9 and
    // is rolled back from inside the report.
    if (view.text().size() > 8) {
      view.setText(accepted);
    } else {
      accepted = view.text();
    }
  };
  ASSERT_TRUE(fixture.driver.tap(*input));
  // Drops whatever the tap logged, so the comparison below covers typing only.
  delegate->log.clear();
  fixture.driver.type("ab");
  EXPECT_EQ(input->text(), "presetab");
  fixture.driver.type("c");
  EXPECT_EQ(input->text(), "presetab");
  // Typing reports one character at a time, in the order offer, selection, change. The rollback's
  // setText() adds no entry after the last "didChange", which also means the hook does not call
  // itself again.
  EXPECT_EQ(delegate->log, (QStringList{"shouldChange 6+0 'a'", "selection", "didChange",
                                        "shouldChange 7+0 'b'", "selection", "didChange",
                                        "shouldChange 8+0 'c'", "selection", "didChange"}));
  // The observer was registered before setText("preset"), so a count of 3 shows that neither the
  // preset nor the rollback posted a notification.
  EXPECT_EQ(notes.count(TextDidChange), 3);
}

TEST_F(TextViewTest, ContentGrowsWithLinesAndScrollsToKeepTheCaretInView) {
  auto input = makeView(QRectF(10, 300, 200, 60));
  const double oneLine = input->contentSize().height();
  EXPECT_NEAR(oneLine, std::ceil(gfx::Font::system(16).lineHeight() + 16), 1e-9);
  ASSERT_TRUE(fixture.driver.tap(*input));
  fixture.driver.type("1\n2");
  const double twoLines = input->contentSize().height();
  EXPECT_GT(twoLines, oneLine);
  // In "1\n2" position 0 is on the first line and position 3, the end of the text, is on the
  // second.
  EXPECT_GT(input->caretRectForPosition(3).top(), input->caretRectForPosition(0).top());
  EXPECT_EQ(input->contentOffset(), QPointF(0, 0));

  fixture.driver.type("\n3\n4\n5");
  const QRectF caret = input->caretRectForPosition(input->text().size());
  // The caret is in content coordinates, and bounds moves with the content offset, so the two can
  // be compared directly even when scrolled. The 1e-9 only absorbs floating point rounding.
  const QRectF visible = input->bounds();
  EXPECT_GT(input->contentOffset().y(), 0);
  EXPECT_GE(caret.top(), visible.top() - 1e-9);
  EXPECT_LE(caret.bottom(), visible.bottom() + 1e-9);

  // Long words wrap within the container's width.
  input->setText(QString(40, 'w'));
  // The 40 letters have no space to break at, so more than one line's height proves that the word
  // itself was split.
  EXPECT_GT(input->sizeThatFits(QSizeF(200, 0)).height(), oneLine);

  // Emptied, the content shrinks and the offset comes back within it.
  input->setText("");
  // The offset is read only after a layout pass, so that it reflects the emptied content.
  input->layoutIfNeeded();
  EXPECT_EQ(input->contentOffset(), QPointF(0, 0));
}

TEST_F(TextViewTest, CaretMovesByLinesKeepingItsColumn) {
  auto input = makeView(QRectF(10, 300, 300, 200));
  ASSERT_TRUE(fixture.driver.tap(*input));
  // The lines start at 0, 7 and 9 and the text ends at 15. Two steps left put the caret at 13,
  // column 4; the short line only reaches 8, but column 4 is remembered and gives 4 on the first
  // line.
  fixture.driver.type("abcdef\nx\nabcdef");
  input->handleKey(Qt::Key_Left, Qt::NoModifier);
  input->handleKey(Qt::Key_Left, Qt::NoModifier);  // caret after "abcd" of the last line
  input->handleKey(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(input->selectedRange(), (gfx::Range{8, 0}));  // end of the short line
  input->handleKey(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(input->selectedRange(), (gfx::Range{4, 0}));  // back in its column
  input->handleKey(Qt::Key_Down, Qt::ShiftModifier);
  input->handleKey(Qt::Key_Down, Qt::ShiftModifier);
  // The anchor stays at 4 while the moving end goes through 8 to 13, hence a length of 9.
  EXPECT_EQ(input->selectedRange(), (gfx::Range{4, 9}));
  input->handleKey(Qt::Key_Home, Qt::NoModifier);
  // Home works from the moving end at 13, so it goes to the start of the last line, 9, and drops
  // the selection.
  EXPECT_EQ(input->selectedRange(), (gfx::Range{9, 0}));
  input->handleKey(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(input->selectedRange(), (gfx::Range{9, 6}));
  // The selection covers 9 to 15, so "Z" replaces the whole last line.
  fixture.driver.type("Z");
  EXPECT_EQ(input->text(), "abcdef\nx\nZ");
}

TEST_F(TextViewTest, AnyOtherKeyBetweenLineMovesForgetsTheColumn) {
  auto input = makeView(QRectF(10, 300, 300, 200));
  ASSERT_TRUE(fixture.driver.tap(*input));
  fixture.driver.type("abcdef\nx\nabcdef");
  input->setSelectedRange(gfx::Range{13, 0});  // after "abcd" of the last line
  input->handleKey(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(input->selectedRange(), (gfx::Range{8, 0}));  // end of the short line
  // Copying nothing moves nothing, yet the next move starts from where the caret is.
  EXPECT_TRUE(input->handleKey(Qt::Key_C, Qt::ControlModifier));
  input->handleKey(Qt::Key_Up, Qt::NoModifier);
  // The caret at 8 is in column 1 of the line starting at 7, so the move lands on 1. A column
  // still remembered from 13 would have given 4.
  EXPECT_EQ(input->selectedRange(), (gfx::Range{1, 0}));
}

TEST_F(TextViewTest, TapsPlaceTheCaretEvenUnderATapRecognizerAndReadOnlyTextTakesNoKeyboard) {
  auto input = makeView(QRectF(10, 300, 300, 100));
  input->setText("hello");
  auto delegate = std::make_shared<RecordingDelegate>();
  input->setDelegate(delegate);
  int backgroundTaps = 0;
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget([&backgroundTaps](ui::GestureRecognizer&) { ++backgroundTaps; });
  fixture.window->addGestureRecognizer(tap);

  // One point right of the caret's centre is still closer to position 0 than to the next one. The
  // point is converted out of the view's coordinates because the driver is given a place in the
  // window, not a view.
  const QPointF startOfText =
      input->convertPointTo(input->caretRectForPosition(0).center() + QPointF(1, 0), nullptr);
  fixture.driver.tap(startOfText);
  EXPECT_TRUE(input->isEditing());
  EXPECT_EQ(input->selectedRange(), (gfx::Range{0, 0}));
  // The tap lands in the text view, so the recognizer on the window behind it must not fire as
  // well.
  EXPECT_EQ(backgroundTaps, 0);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());

  // A tap below the text goes to its end.
  fixture.driver.tap(input->convertPointTo(QPointF(150, 90), nullptr));
  EXPECT_EQ(input->selectedRange(), (gfx::Range{5, 0}));
  // Counts over both taps together: the log has been collecting since before the first one.
  EXPECT_EQ(delegate->log.count("selection"), 1);

  // Turning editing off in the middle of a session ends it at once and reports "didEnd"; a later
  // tap must not start a new one.
  input->setEditable(false);
  EXPECT_FALSE(input->isFirstResponder());
  EXPECT_EQ(delegate->log.last(), "didEnd");
  fixture.driver.tap(startOfText);
  EXPECT_FALSE(input->isFirstResponder());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(TextViewTest, ComposedTextIsNotPartOfTheTextUntilCommitted) {
  auto input = makeView();
  auto delegate = std::make_shared<RecordingDelegate>();
  input->setDelegate(delegate);
  ASSERT_TRUE(fixture.driver.tap(*input));
  ui::TextInput& ime = *input;
  ime.setMarkedText("ni hao");
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(delegate->log.contains("didChange"));
  // The composition is cleared before the final characters go in. The text must then hold only
  // those, with no rest of "ni hao", and the whole sequence counts as a single change.
  ime.unmarkText();
  ime.insertText(QStringLiteral("你好"));
  EXPECT_EQ(input->text(), QStringLiteral("你好"));
  EXPECT_EQ(delegate->log.count("didChange"), 1);
}

}  // namespace
