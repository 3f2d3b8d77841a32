/*
 * Turns taps, typed text and first responder changes into editing sessions and reported edits of a
 * one-line field. editing_ records that a session has begun, while the responder status lives in
 * the base class, so the two can drift apart; syncEditingState() ends the session when they do. A
 * typed edit goes through applyUserEdit(), which asks the delegate, changes the text, refreshes
 * the layout and reports last. Setters that alter the text's width or its room end in
 * textLayoutChanged().
 */
#include "platform/ui/text/text_field.h"

#include "platform/runtime/notification_center.h"
#include "platform/ui/views/touch.h"

namespace ui {

namespace {

// A field holds one line: line breaks that arrive with typed or pasted text become spaces.
QString singleLine(QString text) {
  // Each break is replaced one for one, so the length stays the same: "a\r\nb" becomes "a", two
  // spaces, "b".
  for (QChar& c : text) {
    if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029)) c = u' ';
  }
  return text;
}

}  // namespace

TextField::TextField(const QRectF& frame)
    : Control(frame), font_(gfx::Font::system(17)), textColor_(Qt::black) {}

TextField::~TextField() = default;

// --- Placeholder

QString TextField::placeholder() const {
  return placeholder_ ? placeholder_->string() : QString();
}

void TextField::setPlaceholder(const QString& placeholder) {
  if (placeholder.isEmpty()) {
    placeholder_.reset();
  } else {
    gfx::TextAttributes attributes;
    // The font is left unset here; drawPlaceholderInRect() fills in the field's font at drawing
    // time, so a later setFont() reaches the placeholder too.
    attributes.foregroundColor = defaultPlaceholderColor();
    placeholder_ = gfx::AttributedString(placeholder, attributes);
  }
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(const std::optional<gfx::AttributedString>& placeholder) {
  placeholder_ = placeholder;
  // An empty string counts as no placeholder, so placeholder_ holds text whenever it is set.
  if (placeholder_ && placeholder_->isEmpty()) placeholder_.reset();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

// --- Appearance

void TextField::setFont(const gfx::Font& font) {
  font_ = font;
  restyleText({.font = font});
  textLayoutChanged();
}

void TextField::setTextColor(const QColor& color) {
  textColor_ = color;
  restyleText({.foregroundColor = color});
  // A colour changes no widths, so a redraw is enough here, unlike for the font.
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
  model().setWordsHidden(secure);
  // Bullets and real characters differ in width, so the scroll offset has to be worked out again.
  textLayoutChanged();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  textLayoutChanged();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_ == view) return;
  // The old view may have been moved to another parent since it was set; the check keeps it from
  // being pulled out of there.
  if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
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

void TextField::textLayoutChanged() {
  // Uses the current bounds; layoutSubviews() repeats the scroll step once the new layout is
  // known.
  scrollToCaret();
  invalidateIntrinsicContentSize();
  setNeedsLayout();
  setNeedsDisplay();
}

// --- Editing state

bool TextField::isEditing() const {
  // Both halves are needed: the base class makes the field first responder before
  // beginEditingSession() sets editing_, and the responder status can be lost while editing_ is
  // still true.
  return editing_ && isFirstResponder();
}

void TextField::setSelectedRange(gfx::Range range) {
  model().setSelectedRange(range);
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

bool TextField::becomeFirstResponder() {
  // A session left over from a lost responder status is ended first, so its end is reported before
  // a new beginning.
  syncEditingState();
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // Delegates and event handlers may drop the last reference to the field, so this one keeps it
  // alive until the method returns. It requires a field owned by a shared_ptr.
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
  // The composition is committed while the field is still first responder, so isEditing() still
  // holds during it. If the base class then refuses to resign, the session goes on.
  commitComposition();
  if (!Control::resignFirstResponder()) return false;
  endEditingSession();
  return true;
}

void TextField::beginEditingSession() {
  // Set before the delegate is called, so isEditing() is already true in its callbacks. A clear on
  // beginning needs the delegate's consent, and no EditingChanged is sent from here for it.
  editing_ = true;
  if (clearsOnBeginEditing_ && hasText()) {
    const auto d = delegate();
    if (!d || d->textFieldShouldClear(*this)) clearText();
  }
  model().setCaret(model().length());
  textLayoutChanged();
  if (const auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEvent::EditingDidBegin, nullptr);
  rt::NotificationCenter::defaultCenter().post(TextFieldNotification::TextDidBeginEditing, this);
}

void TextField::endEditingSession() {
  if (!editing_) return;
  // Cleared before the callbacks, so a callback that leads back to syncEditingState() finds no
  // open session and the end is reported once.
  editing_ = false;
  // When the session ends through syncEditingState(), resignFirstResponder() has not committed the
  // composition, so the marking is removed here.
  model().unmarkText();
  textLayoutChanged();
  if (const auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEvent::EditingDidEnd, nullptr);
  rt::NotificationCenter::defaultCenter().post(TextFieldNotification::TextDidEndEditing, this);
}

void TextField::syncEditingState() {
  if (editing_ && !isFirstResponder()) {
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
  // Taken before the delegate is asked, to compare with afterwards.
  const unsigned version = textVersion();
  if (const auto d = delegate();
      d && !d->textFieldShouldChangeCharactersInRange(*this, edit.range, edit.replacement)) {
    return false;
  }
  // A delegate that set the text itself while answering has taken the edit over.
  if (version != textVersion()) return false;
  if (!applyEdit(edit)) return false;
  // The layout comes before the report, so handlers see the new text with its scroll offset
  // already updated.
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
  // A lone line break is the return key; within longer text it is a character, so "a\nb" is typed
  // as "a b".
  if (text == QStringLiteral("\n") || text == QStringLiteral("\r")) {
    handleReturn();
    return;
  }
  typeText(singleLine(text));
}

QString TextField::fittedText(const QString& text) const {
  return singleLine(text);
}

void TextField::selectionMovedByUser() {
  scrollToCaret();
  setNeedsDisplay();
}

void TextField::handleReturn() {
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
  // Read before the event is sent, because a handler may remove its own target. Resigning still
  // asks textFieldShouldEndEditing, so the field can stay first responder.
  const bool listened = eventsOverlap(allControlEvents(), ControlEvent::EditingDidEndOnExit);
  sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit, nullptr);
  if (listened) resignFirstResponder();
}

void TextField::clearByUser() {
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  if (!isFirstResponder() && !becomeFirstResponder()) return;
  model().unmarkText();
  // Becoming first responder can itself empty the text, through clearsOnBeginEditing_ or a
  // delegate; then there is nothing left to clear or report.
  if (!hasText()) return;
  clearText();
  textLayoutChanged();
  reportUserChange();
}

// --- Touches

bool TextField::beginTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  // A tap on the clear button must both start and end inside its rectangle, so where it started is
  // remembered until the touch ends.
  clearButtonPressed_ = isClearButtonShown() &&
                        clearButtonRectForBounds(bounds()).contains(touch.locationInView(this));
  return true;
}

void TextField::endTrackingWithTouch(const Touch* touch, const Event* /*event*/) {
  const bool clearTapped = clearButtonPressed_;
  clearButtonPressed_ = false;
  if (!touch || !isTouchInside()) return;
  const QPointF location = touch->locationInView(this);
  if (clearTapped && clearButtonRectForBounds(bounds()).contains(location)) {
    clearByUser();
    return;
  }
  // The tap that starts editing leaves the caret at the end of the text, where
  // beginEditingSession() puts it; later taps move it to the touched position.
  if (!isFirstResponder()) {
    becomeFirstResponder();
    return;
  }
  // A tap during a composition leaves the caret alone.
  if (model().hasMarkedText()) return;
  model().setCaret(closestPositionToPoint(location));
  selectionMovedByUser();
}

void TextField::cancelTrackingWithEvent(const Event* /*event*/) {
  clearButtonPressed_ = false;
}

// --- Accessibility

QString TextField::accessibilityText() const {
  if (!hasText()) return placeholder();
  // One bullet for each unit of the text's length, so the length is given but not the characters.
  if (secure_) return QString(model().length(), QChar(0x2022));
  return text();
}

}  // namespace ui
