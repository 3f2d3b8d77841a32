/*
 * Tests the text field as the user meets it: taps, typing, keys, the clipboard and input method
 * events reach it through a driver in a test window or directly. An edit by the user passes the
 * keyboard's filter, then the delegate's question, and only then changes the text and is reported
 * by a control event and a notification. Text set by code skips all of that. The tests record
 * these three channels separately and compare them, often as ordered lists. The software keyboard
 * and the clipboard are shared, so tests that look at the clipboard set it first or have just cut
 * to it.
 */
#include "platform/ui/text/text_field.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWindow>
#include <functional>
#include <memory>

#include "platform/ui/desktop/desktop_shell.h"
#include "platform/ui/testing/desktop_shell_test_api.h"
#include "text_test_support.h"

namespace {

using ui::ControlEvent;
using ui::TextField;
using ui::TextFieldNotification::TextDidChange;

// Writes every question and notice down as "shouldChange 2+0 'x'", "didBegin", ... and answers
// as its flags say.
class RecordingDelegate : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField&) override {
    // The question is logged before it is answered, so a refused one appears in the log too.
    log << "shouldBegin";
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { log << "didBegin"; }
  bool textFieldShouldEndEditing(TextField&) override {
    log << "shouldEnd";
    return allowEnd;
  }
  void textFieldDidEndEditing(TextField&) override { log << "didEnd"; }
  bool textFieldShouldChangeCharactersInRange(TextField& field, gfx::Range range,
                                              const QString& replacement) override {
    // The range refers to the text before the edit: "6+1 ''" deletes the seventh character, and
    // "6+0 'a'" inserts at 6.
    log << QString("shouldChange %1+%2 '%3'")
               .arg(range.location)
               .arg(range.length)
               .arg(replacement);
    // Without a handler, every change is allowed.
    return onChange ? onChange(field, range, replacement) : true;
  }
  bool textFieldShouldClear(TextField&) override {
    log << "shouldClear";
    return allowClear;
  }
  bool textFieldShouldReturn(TextField& field) override {
    log << "shouldReturn";
    // Runs before the answer is returned, so the handler may already have moved the keyboard to
    // another field.
    if (onReturn) onReturn(field);
    return allowReturn;
  }

  QStringList log;
  bool allowBegin = true;
  bool allowEnd = true;
  bool allowClear = true;
  bool allowReturn = true;
  // Stands in for the answer when set. It may also change the field itself, which counts as taking
  // the edit over.
  std::function<bool(TextField&, gfx::Range, const QString&)> onChange;
  std::function<void(TextField&)> onReturn;
};

// Gives events readable names, so that whole sequences can be compared as string lists.
QString eventName(ControlEvent event) {
  switch (event) {
    case ControlEvent::EditingDidBegin:
      return "begin";
    case ControlEvent::EditingChanged:
      return "changed";
    case ControlEvent::EditingDidEnd:
      return "end";
    case ControlEvent::EditingDidEndOnExit:
      return "exit";
    default:
      return "other";
  }
}

class TextFieldTest : public ::testing::Test {
 protected:
  std::shared_ptr<TextField> makeField(const QRectF& frame = QRectF(20, 100, 200, 40)) {
    auto field = ui::View::create<TextField>(frame);
    fixture.add(field);
    return field;
  }

  // Records the editing events the field sends to its targets.
  void recordEvents(TextField& field) {
    // The exit event is left out on purpose here: a listener for it changes what the return key
    // does, as the return test shows.
    for (auto event : {ControlEvent::EditingDidBegin, ControlEvent::EditingChanged,
                       ControlEvent::EditingDidEnd}) {
      field.addTarget(
          event, [this, event](ui::Control&, const ui::Event*) { events << eventName(event); });
    }
  }

  // Hands the key straight to the field, past the window and the shell, and returns whether the
  // field used it.
  bool key(TextField& field, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return field.handleKey(qtKey, modifiers);
  }

  // A point of the field (in its bounds) in screen space.
  QPointF onScreen(const TextField& field, const QPointF& point) {
    return field.convertPointTo(point, nullptr);
  }

  uitext::WindowFixture fixture;
  // Events from the recorded fields in the order sent, with no mark of which field sent them.
  QStringList events;
};

TEST_F(TextFieldTest, EditingEventsFollowTheUsersEditsButNeverTextSetByCode) {
  auto field = makeField();
  auto delegate = std::make_shared<RecordingDelegate>();
  field->setDelegate(delegate);
  recordEvents(*field);
  // Listens only to notifications whose object is this field.
  uitext::NotificationLog notes({TextDidChange}, field.get());

  field->setText("preset");
  EXPECT_TRUE(events.isEmpty());
  EXPECT_TRUE(notes.entries.isEmpty());
  EXPECT_TRUE(delegate->log.isEmpty());

  ASSERT_TRUE(fixture.driver.tap(*field));
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(field->isFirstResponder());
  ASSERT_TRUE(fixture.driver.type("ab"));
  field->setText("by code");
  // Setting the text put the caret at its end, so this removes the "e" of "by code". The delegate
  // sees it as 6+1.
  ASSERT_TRUE(fixture.driver.deleteBackward());
  field->resignFirstResponder();

  EXPECT_EQ(field->text(), "by cod");
  // The three changes are "a", "b" and the deletion; neither call to setText appears.
  EXPECT_EQ(events, (QStringList{"begin", "changed", "changed", "changed", "end"}));
  EXPECT_EQ(notes.count(TextDidChange), 3);
  EXPECT_EQ(delegate->log,
            (QStringList{"shouldBegin", "didBegin", "shouldChange 6+0 'a'", "shouldChange 7+0 'b'",
                         "shouldChange 6+1 ''", "shouldEnd", "didEnd"}));
  EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldTest, TheDelegateCanRefuseEditsAndTakeThemOver) {
  auto field = makeField();
  auto delegate = std::make_shared<RecordingDelegate>();
  field->setDelegate(delegate);
  recordEvents(*field);
  uitext::NotificationLog notes({TextDidChange}, field.get());
  // At most four characters.
  delegate->onChange = [](TextField& f, gfx::Range range, const QString& replacement) {
    // The length the text would have after the edit. With "1234" a further digit gives 4 - 0 + 1 =
    // 5 and is refused, while replacing two characters by one gives 4 - 2 + 1 = 3 and passes.
    return f.text().size() - range.length + replacement.size() <= 4;
  };
  ASSERT_TRUE(field->becomeFirstResponder());
  // The driver types one character at a time, so the delegate is asked five times and refuses only
  // the last.
  fixture.driver.type("12345");
  EXPECT_EQ(field->text(), "1234");
  EXPECT_EQ(events.count("changed"), 4);
  EXPECT_EQ(notes.count(TextDidChange), 4);

  // Replacing a selection is offered as one edit of the selected range.
  field->setSelectedRange({1, 2});
  fixture.driver.type("x");
  EXPECT_EQ(delegate->log.last(), "shouldChange 1+2 'x'");
  EXPECT_EQ(field->text(), "1x4");

  // A delegate that sets the text itself has taken the edit over, whatever it answers.
  delegate->onChange = [](TextField& f, gfx::Range, const QString& replacement) {
    // The field has to notice that its text changed during the question. Otherwise the typed "q"
    // would be added to "Q!" although the delegate has already dealt with it.
    f.setText(replacement.toUpper() + "!");
    return true;
  };
  fixture.driver.type("q");
  EXPECT_EQ(field->text(), "Q!");
  // Four digits and the "x" make five; the edit that the delegate took over sends no event.
  EXPECT_EQ(events.count("changed"), 5);
}

TEST_F(TextFieldTest, TheKeyboardTypeFiltersTypingButNotPasting) {
  auto numbers = makeField(QRectF(20, 100, 200, 40));
  numbers->setKeyboardType(ui::KeyboardType::NumberPad);
  auto amount = makeField(QRectF(20, 160, 200, 40));
  amount->setKeyboardType(ui::KeyboardType::DecimalPad);
  auto delegate = std::make_shared<RecordingDelegate>();
  numbers->setDelegate(delegate);
  recordEvents(*numbers);

  ASSERT_TRUE(fixture.driver.tap(*numbers));
  fixture.driver.type("1a2");
  EXPECT_EQ(numbers->text(), "12");
  // The letter had no key: nobody was asked, nothing was reported.
  EXPECT_EQ(delegate->log.count(), 4);  // shouldBegin, didBegin, two changes
  EXPECT_EQ(events.count("changed"), 2);

  ASSERT_TRUE(fixture.driver.tap(*amount));
  // The second point is dropped because the text already has one, and the "0" after it still goes
  // in.
  fixture.driver.type("10.5.0");
  EXPECT_EQ(amount->text(), "10.50");
  // Removing the point lets another one in.
  amount->setSelectedRange({2, 1});
  fixture.driver.type(".");
  EXPECT_EQ(amount->text(), "10.50");
  fixture.driver.deleteBackward();
  fixture.driver.type(".");
  EXPECT_EQ(amount->text(), "10.50");

  QGuiApplication::clipboard()->setText("7a");
  // Pasting goes to the end, and the letter gets in although this keyboard has no key for it.
  key(*amount, Qt::Key_End);
  EXPECT_TRUE(key(*amount, Qt::Key_V, Qt::ControlModifier));
  EXPECT_EQ(amount->text(), "10.507a");
}

TEST_F(TextFieldTest, SecureTextIsShownAsBulletsAndNeverCopied) {
  auto field = makeField();
  field->setSecureTextEntry(true);
  field->setPlaceholder("密码");
  // An empty field is read out by its placeholder; once there is text, the bullets take its place.
  EXPECT_EQ(field->accessibilityText(), "密码");
  ASSERT_TRUE(fixture.driver.tap(*field));
  fixture.driver.type("s3cret");
  EXPECT_EQ(field->text(), "s3cret");
  // One bullet for each character, so the length shows but the letters do not.
  EXPECT_EQ(field->accessibilityText(), QString(6, QChar(0x2022)));
  EXPECT_FALSE(fixture.driver.findContaining("s3cret"));
  // The dots stand about half an em apart, as on a phone, not a full em.
  const double em = field->font().pointSize();
  // The average advance over the six bullets, from the caret before the first to the caret after
  // the last.
  const double perDot =
      (field->caretRectForPosition(6).x() - field->caretRectForPosition(0).x()) / 6;
  EXPECT_GT(perDot, 0.45 * em);
  EXPECT_LT(perDot, 0.7 * em);

  // A known value on the clipboard, so that a copy or a cut of anything at all would show.
  QGuiApplication::clipboard()->setText("before");
  key(*field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(key(*field, Qt::Key_C, Qt::ControlModifier));
  // The key counts as used, yet the text must stay: removing what was not copied would lose it.
  EXPECT_TRUE(key(*field, Qt::Key_X, Qt::ControlModifier));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_EQ(field->text(), "s3cret");
  // A word movement does not reveal where the words are.
  key(*field, Qt::Key_Home);
  // From the start the caret jumps to the end at 6, past all the characters, just as if they were
  // one word.
  key(*field, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(field->selectedRange(), (gfx::Range{6, 0}));
}

TEST_F(TextFieldTest, TheClearButtonShowsInItsModeAndAsksTheDelegate) {
  auto field = makeField();
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  auto delegate = std::make_shared<RecordingDelegate>();
  field->setDelegate(delegate);
  recordEvents(*field);
  uitext::NotificationLog notes({TextDidChange}, field.get());
  field->setText("12.5");
  // There is text but no editing yet, so the mode keeps the button away.
  EXPECT_FALSE(field->isClearButtonShown());
  ASSERT_TRUE(fixture.driver.tap(*field));
  ASSERT_TRUE(field->isClearButtonShown());
  // Taken once and used for both taps, since the refused clear leaves the layout as it was.
  const QRectF button = field->clearButtonRectForBounds(field->bounds());
  EXPECT_LE(button.right(), field->bounds().right());
  EXPECT_LE(field->editingRectForBounds(field->bounds()).right(), button.left());

  delegate->allowClear = false;
  fixture.driver.tap(onScreen(*field, button.center()));
  EXPECT_EQ(field->text(), "12.5");
  delegate->allowClear = true;
  fixture.driver.tap(onScreen(*field, button.center()));
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(field->isEditing());
  // Clearing sends one change however long the text was, and the refused attempt sends none.
  EXPECT_EQ(events, (QStringList{"begin", "changed"}));
  EXPECT_EQ(notes.count(TextDidChange), 1);
  EXPECT_EQ(delegate->log.count("shouldClear"), 2);
  // Clearing has a question of its own and is not offered as a change of a range as well.
  EXPECT_EQ(delegate->log.filter("shouldChange").size(), 0);
  // With no text there is nothing to clear.
  EXPECT_FALSE(field->isClearButtonShown());

  // Mode "unless editing" shows it only while another input has the keyboard.
  field->setText("x");
  field->setClearButtonMode(ui::TextFieldViewMode::UnlessEditing);
  EXPECT_FALSE(field->isClearButtonShown());
  field->resignFirstResponder();
  EXPECT_TRUE(field->isClearButtonShown());
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndResignsOnlyWhenSomeoneListensForTheExit) {
  auto name = makeField(QRectF(20, 100, 200, 40));
  auto password = makeField(QRectF(20, 160, 200, 40));
  auto delegate = std::make_shared<RecordingDelegate>();
  name->setDelegate(delegate);
  password->setDelegate(delegate);
  int exits = 0;
  // The name field gets no such listener. Listening for the exit is what makes return end editing
  // in the password field.
  password->addTarget(ControlEvent::EditingDidEndOnExit,
                      [&exits](ui::Control&, const ui::Event*) { ++exits; });

  // The login screen's rule: return in the name field moves on to the password field.
  delegate->onReturn = [&](TextField& field) {
    // The keyboard moves while the name field is still dealing with return. That same key press
    // must not go on to end editing in the password field.
    if (&field == name.get()) password->becomeFirstResponder();
  };
  ASSERT_TRUE(fixture.driver.tap(*name));
  fixture.driver.type("trader");
  ASSERT_TRUE(fixture.driver.pressReturn());
  EXPECT_EQ(name->text(), "trader");
  EXPECT_TRUE(password->isEditing());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());

  delegate->allowReturn = false;
  fixture.driver.pressReturn();
  // A refusal stops both effects: the exit event is not sent and the field keeps the keyboard.
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(password->isEditing());

  delegate->allowReturn = true;
  fixture.driver.pressReturn();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(password->isFirstResponder());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  // Return never leaves a line break in a one-line field.
  EXPECT_EQ(password->text(), "");
}

TEST_F(TextFieldTest, ComposedChineseShowsUnderlinedAndEntersTheTextWhenCommitted) {
  auto field = makeField();
  recordEvents(*field);
  uitext::NotificationLog notes({TextDidChange}, field.get());
  ASSERT_TRUE(fixture.driver.tap(*field));
  fixture.driver.type("A");

  // What the shell does for the input method's pre-edit and commit events.
  ui::TextInput& input = *field;
  input.setMarkedText("zhang");
  // Each call replaces the whole composition; it does not add to the one before.
  input.setMarkedText("zhang san");
  EXPECT_EQ(field->text(), "A");
  EXPECT_EQ(field->markedText(), "zhang san");
  // The one change is the typed "A". Composing is not reported until text is committed.
  EXPECT_EQ(events.count("changed"), 1);
  // Editing keys belong to the input method while it composes.
  EXPECT_FALSE(field->handleKey(Qt::Key_Left, Qt::NoModifier));
  // A commit takes two steps: the composition is dropped first, then the final text goes in as one
  // ordinary edit. That is why the count rises by just one.
  input.unmarkText();
  input.insertText(QStringLiteral("张三"));
  EXPECT_EQ(field->text(), QStringLiteral("A张三"));
  EXPECT_EQ(field->markedText(), "");
  EXPECT_EQ(events.count("changed"), 2);
  EXPECT_EQ(notes.count(TextDidChange), 2);

  // A composition given up leaves the text as it was.
  input.setMarkedText("li");
  input.unmarkText();
  EXPECT_EQ(field->text(), QStringLiteral("A张三"));

  // One still composing when editing ends is kept as shown.
  input.setMarkedText("wu");
  // Ending editing keeps the composition, whereas unmarking discards it, so the user does not lose
  // what was on screen.
  field->resignFirstResponder();
  EXPECT_EQ(field->text(), QStringLiteral("A张三wu"));
}

TEST_F(TextFieldTest, TheDesktopShellDeliversInputMethodEventsAndKeys) {
  auto field = makeField();
  ui::DesktopShell shell;
  shell.show();
  ASSERT_TRUE(fixture.driver.tap(*field));
  // Events go to the shell's own window, so the path from Qt through the shell to the first
  // responder is covered as well.
  QWindow* qwindow = ui::DesktopShellTestApi::qwindow(shell);

  QInputMethodEvent preedit(QStringLiteral("ni"), {});
  QCoreApplication::sendEvent(qwindow, &preedit);
  EXPECT_EQ(field->markedText(), "ni");
  EXPECT_EQ(field->text(), "");
  // The commit event has no pre-edit text, which is how Qt says that the composition is over. The
  // shell must clear the marked text and insert the committed one.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("你"));
  QCoreApplication::sendEvent(qwindow, &commit);
  EXPECT_EQ(field->markedText(), "");
  EXPECT_EQ(field->text(), QStringLiteral("你"));

  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  // The character comes from the event's text; the Home key above has none and only moves the
  // caret.
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(qwindow, &home);
  QCoreApplication::sendEvent(qwindow, &a);
  EXPECT_EQ(field->text(), QStringLiteral("a你"));
}

TEST_F(TextFieldTest, CaretMovesAndSelectionsAreReplacedByTyping) {
  auto field = makeField();
  ASSERT_TRUE(fixture.driver.tap(*field));
  fixture.driver.type("abcd");
  // The caret goes from 4 to 3 to 2, and the step with shift then selects the "b" at 1, which the
  // next character replaces.
  key(*field, Qt::Key_Left);
  key(*field, Qt::Key_Left);
  key(*field, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(field->selectedRange(), (gfx::Range{1, 1}));
  fixture.driver.type("X");
  EXPECT_EQ(field->text(), "aXcd");
  key(*field, Qt::Key_Home);
  fixture.driver.type("0");
  key(*field, Qt::Key_End);
  fixture.driver.type("9");
  EXPECT_EQ(field->text(), "0aXcd9");
  // At the end there is nothing in front of the caret, so this changes nothing; the second Delete,
  // at the start, takes the "0".
  key(*field, Qt::Key_Delete);
  key(*field, Qt::Key_Home);
  key(*field, Qt::Key_Delete);
  EXPECT_EQ(field->text(), "aXcd9");

  // Cut and paste move text through the clipboard.
  key(*field, Qt::Key_Right, Qt::ShiftModifier);
  key(*field, Qt::Key_Right, Qt::ShiftModifier);
  key(*field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "aX");
  key(*field, Qt::Key_End);
  key(*field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "cd9aX");
  key(*field, Qt::Key_A, Qt::ControlModifier);
  fixture.driver.type("z");
  EXPECT_EQ(field->text(), "z");

  // A tap while editing puts the caret where it lands; before the text is the start.
  fixture.driver.type("yx");
  // The text is now "zyx", and this point lies in front of its first character.
  fixture.driver.tap(onScreen(*field, QPointF(1, 20)));
  EXPECT_EQ(field->selectedRange(), (gfx::Range{0, 0}));
  const QRectF start = field->caretRectForPosition(0);
  const QRectF end = field->caretRectForPosition(3);
  EXPECT_LT(start.left(), end.left());
  // A point 30 past the last character is still inside the field, and the caret goes to the
  // nearest position, 3.
  fixture.driver.tap(onScreen(*field, QPointF(end.left() + 30, 20)));
  EXPECT_EQ(field->selectedRange(), (gfx::Range{3, 0}));
}

TEST_F(TextFieldTest, OneLineTakesLineBreaksAsSpacesAndItsLineKeysGoToTheEnds) {
  auto field = makeField();
  ASSERT_TRUE(fixture.driver.tap(*field));
  ui::TextInput& input = *field;
  // Each break character becomes a space of its own, so "\r\n" gives two. Typed "a b", pasted "c
  // d" and composed "e f" join to "a bc  de f", which is 10 long.
  input.insertText("a\nb");
  QGuiApplication::clipboard()->setText("c\r\nd");
  key(*field, Qt::Key_V, Qt::ControlModifier);
  input.setMarkedText("e\nf");
  field->resignFirstResponder();
  EXPECT_EQ(field->text(), "a bc  de f");

  ASSERT_TRUE(fixture.driver.tap(*field));
  // There is no line above or below, so Up means the start and Down the end; with shift, Down
  // selects everything from 0 to 10.
  key(*field, Qt::Key_Up);
  EXPECT_EQ(field->selectedRange(), (gfx::Range{0, 0}));
  key(*field, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(field->selectedRange(), (gfx::Range{0, 10}));
}

TEST_F(TextFieldTest, LongTextScrollsToKeepTheCaretInside) {
  // Only 80 wide, so the 40 characters typed below cannot all fit.
  auto field = makeField(QRectF(20, 100, 80, 40));
  ASSERT_TRUE(fixture.driver.tap(*field));
  fixture.driver.type("0123456789012345678901234567890123456789");
  const QRectF textRect = field->editingRectForBounds(field->bounds());
  const QRectF caret = field->caretRectForPosition(field->text().size());
  // The small allowance covers rounding in the scroll offset.
  EXPECT_LE(caret.right(), textRect.right() + 1e-9);
  EXPECT_GT(caret.left(), textRect.left());
  key(*field, Qt::Key_Home);
  // Going to the start has to scroll the text all the way back, so the first character sits at the
  // left edge again.
  EXPECT_NEAR(field->caretRectForPosition(0).left(), textRect.left(), 1e-9);
}

TEST_F(TextFieldTest, TextChangeNotificationsCarryTheirFieldAsObject) {
  auto first = makeField(QRectF(20, 100, 200, 40));
  auto second = makeField(QRectF(20, 160, 200, 40));
  // This log hears one field only, while the next one, without an object, hears both: 1 and 2 in
  // the end.
  uitext::NotificationLog firstNotes({TextDidChange}, first.get());
  uitext::NotificationLog anyNotes({TextDidChange});
  // Only compared with the fields' addresses and never followed.
  const void* sender = nullptr;
  const auto id = rt::NotificationCenter::defaultCenter().addObserver(
      {}, TextDidChange, nullptr, [&sender](const rt::Notification& n) { sender = n.object; });
  fixture.driver.tap(*second);
  fixture.driver.type("a");
  EXPECT_EQ(sender, second.get());
  fixture.driver.tap(*first);
  fixture.driver.type("b");
  EXPECT_EQ(sender, first.get());
  EXPECT_EQ(firstNotes.count(TextDidChange), 1);
  EXPECT_EQ(anyNotes.count(TextDidChange), 2);
  // The observer holds a reference to a local variable, so it must be removed before the test
  // returns.
  rt::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(TextFieldTest, TheKeyboardShowsAndHidesWithTheFirstResponder) {
  using namespace ui::KeyboardNotification;
  auto first = makeField(QRectF(20, 100, 200, 40));
  auto second = makeField(QRectF(20, 160, 200, 40));
  auto disabled = makeField(QRectF(20, 220, 200, 40));
  // A disabled field refuses the keyboard both from a tap and from code, so no notification may be
  // sent.
  disabled->setEnabled(false);
  uitext::NotificationLog notes({WillShow, DidShow, WillHide, DidHide});

  fixture.driver.tap(*disabled);
  EXPECT_TRUE(notes.entries.isEmpty());
  EXPECT_FALSE(disabled->becomeFirstResponder());

  fixture.driver.tap(*first);
  EXPECT_EQ(notes.entries, (QStringList{WillShow, DidShow}));
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  // Moving between inputs keeps the keyboard up.
  fixture.driver.tap(*second);
  EXPECT_FALSE(first->isEditing());
  // The first field's editing ends, but the keyboard must not go down and come up again in
  // between.
  EXPECT_EQ(notes.count(WillHide), 0);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());

  fixture.window->endEditing(false);
  // Lets pending work finish, so that the notice that the keyboard has gone down has arrived
  // before it is counted.
  fixture.driver.runUntilIdle();
  EXPECT_EQ(notes.count(WillHide), 1);
  EXPECT_EQ(notes.count(DidHide), 1);
  EXPECT_FALSE(second->isEditing());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, RefusalsToBeginOrEndEditingAreHonouredUntilEditingIsForced) {
  auto field = makeField();
  auto delegate = std::make_shared<RecordingDelegate>();
  field->setDelegate(delegate);
  recordEvents(*field);
  delegate->allowBegin = false;
  fixture.driver.tap(*field);
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_TRUE(events.isEmpty());

  delegate->allowBegin = true;
  delegate->allowEnd = false;
  fixture.driver.tap(*field);
  // Both polite ways of ending, from the field and from the window, respect the refusal and report
  // it by returning false.
  EXPECT_FALSE(field->resignFirstResponder());
  EXPECT_FALSE(fixture.window->endEditing(false));
  EXPECT_TRUE(field->isEditing());
  EXPECT_EQ(events, (QStringList{"begin"}));

  // Forcing overrides a delegate that still says no, and the field nevertheless sends its end
  // event and tells the delegate.
  EXPECT_TRUE(fixture.window->endEditing(true));
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(events, (QStringList{"begin", "end"}));
  EXPECT_EQ(delegate->log.last(), "didEnd");
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, LeavingTheWindowEndsEditing) {
  auto field = makeField();
  recordEvents(*field);
  fixture.driver.tap(*field);
  // The local pointer keeps the field alive after it leaves the window, so its state can still be
  // checked.
  field->removeFromSuperview();
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(events, (QStringList{"begin", "end"}));
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  // Typing into nothing does nothing.
  EXPECT_FALSE(fixture.driver.type("x"));
}

TEST_F(TextFieldTest, OverlayViewsShowInTheirModesAndInsetTheText) {
  auto field = makeField(QRectF(20, 100, 200, 40));
  auto left = ui::View::create<ui::View>(QRectF(0, 0, 10, 10));
  auto right = ui::View::create<ui::View>(QRectF(0, 0, 30, 20));
  field->setLeftView(left);
  field->setLeftViewMode(ui::TextFieldViewMode::Always);
  field->setRightView(right);
  field->setRightViewMode(ui::TextFieldViewMode::WhileEditing);
  field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  field->setText("1");
  // Overlays are shown and placed during layout, so it has to run before their frames are read.
  fixture.window->layoutIfNeeded();
  EXPECT_FALSE(left->isHidden());
  EXPECT_TRUE(right->isHidden());
  // Centred in the height of 40: (40 - 10) / 2 = 15. The text then starts at 10 and has 190 of the
  // 200 left.
  EXPECT_EQ(left->frame(), QRectF(0, 15, 10, 10));
  EXPECT_EQ(field->textRectForBounds(field->bounds()), QRectF(10, 0, 190, 40));

  fixture.driver.tap(*field);
  // Editing changes which overlays show, so a second layout is needed for the right view to
  // appear.
  fixture.window->layoutIfNeeded();
  EXPECT_FALSE(right->isHidden());
  // Flush with the right edge at 200 - 30 = 170, and centred at (40 - 20) / 2 = 10.
  EXPECT_EQ(right->frame(), QRectF(170, 10, 30, 20));
  // The clear button sits left of the right view; the text ends before both.
  const QRectF clear = field->clearButtonRectForBounds(field->bounds());
  EXPECT_DOUBLE_EQ(clear.right(), 170);
  EXPECT_DOUBLE_EQ(field->editingRectForBounds(field->bounds()).right(), clear.left());
}

}  // namespace
