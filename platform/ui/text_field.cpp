/*
 * Runs a single-line text control: its text and styling, its side views and clear button, and its
 * editing session. The model holds the plain text and selection; an optional styled copy must
 * match that text character for character. Typing, pasting and deleting build an edit that
 * applyUserEdit() offers to the delegate, applies to both and reports. Setters and session changes
 * end in textLayoutChanged(), which refreshes scrolling, size, layout and drawing. Methods that
 * depend on the session call syncEditingState() first, since first-responder status can be lost
 * without a resignation.
 */
#include "platform/ui/text_field.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/runtime/notification_center.h"
#include "platform/ui/keyboard_input_filter.h"
#include "platform/ui/text_key_command.h"
#include "platform/ui/touch.h"

namespace ui {

namespace {

// A field holds one line: line breaks that arrive with typed or pasted text become spaces.
QString singleLine(QString text) {
  for (QChar& c : text) {
    // One space replaces one character, so the length stays the same: a carriage return and line
    // feed pair becomes two spaces.
    if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
  }
  return text;
}

}  // namespace

TextField::TextField(const QRectF& frame)
    : Control(frame), font_(gfx::Font::system(17)), textColor_(Qt::black) {}

TextField::~TextField() = default;

// --- Text

void TextField::setText(const QString& text) {
  model_.setText(text);
  // Plain text drops the earlier styling; attributedText() then builds its result from the field's
  // own attributes.
  styledText_.reset();
  // The counter lets applyUserEdit() notice that a delegate replaced the text while it was being
  // asked.
  ++textVersion_;
  textLayoutChanged();
}

gfx::AttributedString TextField::attributedText() const {
  if (styledText_) return *styledText_;
  return gfx::AttributedString(model_.text(), textAttributes());
}

void TextField::setAttributedText(const gfx::AttributedString& text) {
  model_.setText(text.string());
  // Characters without a font or colour of their own show the field's.
  gfx::AttributedString styled;
  for (const auto& run : text.runs()) {
    gfx::TextAttributes attributes = textAttributes();
    // The field's attributes are the base and the run's are merged over them, so a run that sets
    // just a colour keeps the field's font.
    attributes.merge(run.attributes);
    styled.append(text.string().mid(run.range.location, run.range.length), attributes);
  }
  // Stored after the model got the same string, so ranges taken from the model also fit the styled
  // copy.
  styledText_ = std::move(styled);
  ++textVersion_;
  textLayoutChanged();
}

QString TextField::placeholder() const {
  return placeholder_ ? placeholder_->string() : QString();
}

void TextField::setPlaceholder(const QString& placeholder) {
  if (placeholder.isEmpty()) {
    placeholder_.reset();
  } else {
    gfx::TextAttributes attributes;
    attributes.foregroundColor = defaultPlaceholderColor();
    placeholder_ = gfx::AttributedString(placeholder, attributes);
  }
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(const std::optional<gfx::AttributedString>& placeholder) {
  placeholder_ = placeholder;
  // An empty placeholder is stored as none, as in setPlaceholder(), so a set placeholder_ has
  // characters.
  if (placeholder_ && placeholder_->isEmpty()) placeholder_.reset();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

// --- Appearance

void TextField::setFont(const gfx::Font& font) {
  font_ = font;
  // The new font replaces those of single runs in styled text. Unstyled text needs no change,
  // because its attributes are built when asked for.
  if (styledText_ && !styledText_->isEmpty()) {
    gfx::TextAttributes attributes;
    attributes.font = font;
    styledText_->addAttributes(attributes, gfx::Range{0, styledText_->length()});
  }
  textLayoutChanged();
}

void TextField::setTextColor(const QColor& color) {
  textColor_ = color;
  if (styledText_ && !styledText_->isEmpty()) {
    gfx::TextAttributes attributes;
    attributes.foregroundColor = color;
    styledText_->addAttributes(attributes, gfx::Range{0, styledText_->length()});
  }
  // A colour does not affect measurements, so a redraw is enough and the layout is kept.
  setNeedsDisplay();
}

void TextField::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  textLayoutChanged();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  textLayoutChanged();
}

void TextField::setBackground(const gfx::Image& image) {
  background_ = image;
  setNeedsDisplay();
}

void TextField::setDisabledBackground(const gfx::Image& image) {
  disabledBackground_ = image;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  // The model is told as well because it handles movements by word; copying and cutting check
  // secure_ themselves.
  model_.setWordsHidden(secure);
  textLayoutChanged();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  textLayoutChanged();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_ == view) return;
  // The old view is removed just when it is still in this field; it may have been given another
  // parent since.
  if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  // The view is added whatever its mode; isLeftViewShown() decides whether it is shown.
  if (leftView_) addSubview(leftView_);
  textLayoutChanged();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  textLayoutChanged();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (rightView_ == view) return;
  if (rightView_ && rightView_->superview() == this) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  if (rightView_) addSubview(rightView_);
  textLayoutChanged();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  rightViewMode_ = mode;
  textLayoutChanged();
}

// Also called when a session begins or ends, because isEditing() decides which side views and
// clear button are shown.
void TextField::textLayoutChanged() {
  scrollToCaret();
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  setNeedsDisplay();
}

// --- Editing state

bool TextField::isEditing() const {
  return editing_ && isFirstResponder();
}

void TextField::setSelectedRange(gfx::Range range) {
  model_.setSelectedRange(range);
  scrollToCaret();
  setNeedsDisplay();
}

bool TextField::overlayShown(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return isEditing();
    case TextFieldViewMode::UnlessEditing:
      return !isEditing();
    case TextFieldViewMode::Always:
      return true;
  }
  // Reached if the value matches no enumerator; such a mode shows nothing.
  return false;
}

bool TextField::isClearButtonShown() const {
  return hasText() && overlayShown(clearButtonMode_);
}

bool TextField::isLeftViewShown() const {
  return leftView_ && overlayShown(leftViewMode_);
}

bool TextField::isRightViewShown() const {
  return rightView_ && overlayShown(rightViewMode_);
}

// --- Responder

bool TextField::canBecomeFirstResponder() const {
  return isEnabled();
}

// Closes a stale session, checks that the field is enabled and in a window, asks the delegate and
// takes first-responder status before the session begins. A refusal leaves no session started.
bool TextField::becomeFirstResponder() {
  syncEditingState();
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // Holds the field alive while delegate and base class code run, as either may release it.
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  if (!Control::becomeFirstResponder()) return false;
  beginEditingSession();
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) {
    syncEditingState();
    return Control::resignFirstResponder();
  }
  if (!canResignFirstResponder()) return false;
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
  // What the input method was composing is kept, as the person saw it.
  if (model_.hasMarkedText()) {
    // The composed text is copied out before unmarking, then entered as an ordinary edit that the
    // delegate may refuse. This happens while the field is still first responder, and resigning
    // goes on whatever the answer.
    const QString composed = model_.markedText();
    model_.unmarkText();
    applyUserEdit(model_.editForInsertion(singleLine(composed)));
  }
  if (!Control::resignFirstResponder()) return false;
  endEditingSession();
  return true;
}

void TextField::beginEditingSession() {
  editing_ = true;
  if (clearsOnBeginEditing_ && hasText()) {
    const auto d = delegate();
    // Without a delegate the text is cleared; with one, its answer decides.
    if (!d || d->textFieldShouldClear(*this)) {
      model_.setText({});
      styledText_.reset();
    }
  }
  // Editing starts with the caret at the end, also when the tap that began it was elsewhere in the
  // text.
  model_.setCaret(model_.length());
  textLayoutChanged();
  // The state and layout are already those of editing when the delegate, the control's listeners
  // and the notification observers hear of it, in that order.
  if (const auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEvent::EditingDidBegin, nullptr);
  rt::NotificationCenter::defaultCenter().post(TextFieldNotification::TextDidBeginEditing, this);
}

void TextField::endEditingSession() {
  if (!editing_) return;
  // Cleared before the callbacks, so that a nested call returns at once and the end is reported
  // once.
  editing_ = false;
  model_.unmarkText();
  textLayoutChanged();
  if (const auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEvent::EditingDidEnd, nullptr);
  rt::NotificationCenter::defaultCenter().post(TextFieldNotification::TextDidEndEditing, this);
}

void TextField::syncEditingState() {
  if (editing_ && !isFirstResponder()) {
    // Callbacks at the end of the session may release the field, so it is held until they are
    // done.
    const auto keep = shared_from_this();
    endEditingSession();
  }
}

void TextField::firstResponderWasForgotten() {
  syncEditingState();
}

void TextField::didMoveToWindow() {
  Control::didMoveToWindow();
  syncEditingState();
}

void TextField::tintColorDidChange() {
  setNeedsDisplay();
}

// --- Edits by the user

bool TextField::applyUserEdit(const Edit& edit) {
  const auto keep = shared_from_this();
  const unsigned version = textVersion_;
  if (const auto d = delegate();
      d && !d->textFieldShouldChangeCharactersInRange(*this, edit.range, edit.replacement)) {
    return false;
  }
  // A delegate that set the text itself while answering has taken the edit over.
  if (version != textVersion_) return false;
  if (!model_.apply(edit)) return false;
  // edit.range refers to the text before the edit. The styled copy still holds that text at this
  // point, so the same range fits and both stay equal.
  if (styledText_) styledText_->replaceCharacters(edit.range, edit.replacement);
  textLayoutChanged();
  reportUserChange();
  return true;
}

void TextField::reportUserChange() {
  sendActionsForControlEvents(ControlEvent::EditingChanged, nullptr);
  rt::NotificationCenter::defaultCenter().post(TextFieldNotification::TextDidChange, this);
}

void TextField::insertText(const QString& text) {
  syncEditingState();
  if (!isEditing() || text.isEmpty()) return;
  // The return key enters no character in a single-line field; it is an action of its own.
  if (text == QStringLiteral("\n") || text == QStringLiteral("\r")) {
    handleReturn();
    return;
  }
  // Text that arrives while the input method composes replaces the composition.
  if (model_.hasMarkedText()) unmarkText();
  const Edit edit = model_.editForInsertion(singleLine(text));
  // The filter judges the typed text against what will stay in the field. Typing over "2." in
  // "12.5" gives it "15", so the replaced point no longer counts.
  QString remaining = model_.text();
  remaining.remove(edit.range.location, edit.range.length);
  const QString typed = filterTypedText(keyboardType_, edit.replacement, remaining);
  // When the filter leaves nothing, the selection is kept and the delegate is not asked.
  if (typed.isEmpty()) return;
  applyUserEdit(Edit{edit.range, typed});
}

void TextField::deleteBackward() {
  syncEditingState();
  if (!isEditing()) return;
  // During a composition the key shortens the composed text by its last character. The committed
  // text stays as it is, and the delegate is not asked.
  if (model_.hasMarkedText()) {
    QString composed = model_.markedText();
    composed.truncate(TextEditingModel::previousCharacterBoundary(composed, composed.size()));
    model_.setMarkedText(composed);
    textLayoutChanged();
    return;
  }
  if (const auto edit = model_.editForDeleteBackward()) applyUserEdit(*edit);
}

void TextField::setMarkedText(const QString& text) {
  syncEditingState();
  if (!isEditing()) return;
  model_.setMarkedText(text);
  textLayoutChanged();
}

void TextField::unmarkText() {
  if (!model_.hasMarkedText()) return;
  model_.unmarkText();
  textLayoutChanged();
}

// The delegate can stop the return key altogether. Otherwise the field sends EditingDidEndOnExit
// and gives up editing if that event had a listener.
void TextField::handleReturn() {
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
  // Read before sending, because a listener may add or remove registrations while it runs.
  const bool listened = eventsOverlap(allControlEvents(), ControlEvent::EditingDidEndOnExit);
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit, nullptr);
  if (listened) resignFirstResponder();
}

void TextField::clearByUser() {
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  // Clearing also starts editing; if the field cannot become first responder, the text stays.
  if (!isFirstResponder() && !becomeFirstResponder()) return;
  model_.unmarkText();
  // Starting the session may already have cleared the text through clearsOnBeginEditing_; there is
  // then no change left to report.
  if (!hasText()) return;
  model_.setText({});
  styledText_.reset();
  textLayoutChanged();
  reportUserChange();
}

// Returns whether the key was used. Movements leave the switch to scroll and redraw at the end,
// while edits return early because applyUserEdit() and deleteBackward() refresh the field
// themselves.
bool TextField::handleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  syncEditingState();
  if (!isEditing()) return false;
  // While the input method composes, its keys are its own.
  if (model_.hasMarkedText()) return false;
  using Action = TextKeyCommand::Action;
  using Direction = TextEditingModel::Direction;
  using Granularity = TextEditingModel::Granularity;
  const TextKeyCommand command = textKeyCommand(qtKey, modifiers);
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
    case Action::MoveLineStart:
    case Action::MoveDocumentStart:
      model_.moveCaret(Direction::Backward, Granularity::Document, extend);
      break;
    case Action::MoveLineDown:
    case Action::MoveLineEnd:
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
      // A secure field, or one without a selection, still consumes the key. The copy comes before
      // the edit, since removing the text changes the selection it reads.
      if (!secure_ && model_.hasSelection()) {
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
  scrollToCaret();
  setNeedsDisplay();
  return true;
}

void TextField::copySelection() const {
  // A secure field never puts its text on the clipboard through this path, for Copy or for Cut.
  if (secure_ || !model_.hasSelection()) return;
  const gfx::Range selected = model_.selectedRange();
  QGuiApplication::clipboard()->setText(model_.text().mid(selected.location, selected.length));
}

void TextField::paste() {
  const QString pasted = singleLine(QGuiApplication::clipboard()->text());
  if (pasted.isEmpty()) return;
  // Pasted text does not go through the keyboard type's filter as typed text does; line breaks are
  // replaced and the delegate is asked.
  applyUserEdit(model_.editForInsertion(pasted));
}

// --- Touches

bool TextField::beginTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  // Remembers whether the press began on the visible clear button. Clearing needs the release
  // there too, so sliding on or off the button does not clear.
  clearButtonPressed_ = isClearButtonShown() &&
                        clearButtonRectForBounds(bounds()).contains(touch.locationInView(this));
  return true;
}

void TextField::endTrackingWithTouch(const Touch* touch, const Event* /*event*/) {
  const bool clearTapped = clearButtonPressed_;
  // Reset before the early returns, so no press carries over to the next touch.
  clearButtonPressed_ = false;
  if (!touch || !isTouchInside()) return;
  const QPointF location = touch->locationInView(this);
  if (clearTapped && clearButtonRectForBounds(bounds()).contains(location)) {
    clearByUser();
    return;
  }
  // The first tap just starts editing, with the caret at the end; a tap during editing places the
  // caret at the touched position.
  if (!isFirstResponder()) {
    becomeFirstResponder();
    return;
  }
  if (model_.hasMarkedText()) return;
  model_.setCaret(closestPositionToPoint(location));
  scrollToCaret();
  setNeedsDisplay();
}

void TextField::cancelTrackingWithEvent(const Event* /*event*/) {
  clearButtonPressed_ = false;
}

// --- Accessibility

QString TextField::accessibilityText() const {
  if (!hasText()) return placeholder();
  // Gives one bullet for each unit of the model's length, so the text stays hidden but its length
  // does not: a length of 4 gives four bullets.
  if (secure_) return QString(model_.length(), QChar(0x2022));
  return model_.text();
}

}  // namespace ui
