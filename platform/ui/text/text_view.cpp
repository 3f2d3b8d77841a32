/*
 * Lays out, scrolls, draws and edits multi-line text. The text and the selection sit in the model
 * reached through EditableTextInput, while this code adds a cached layout and an editing session
 * bound to first-responder status. Keys, taps and typed text change the model; textLayoutChanged()
 * then drops the cached layout, corrects the scroll offset and asks for a redraw. Edits by the
 * user pass through applyUserEdit(), which asks the delegate before and reports after. Positions
 * in the model and in the shown text are kept apart, and geometry works on the shown text.
 */
#include "platform/ui/text/text_view.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/graphics/text_layout.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/text/text_caret_geometry.h"
#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/touch.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

constexpr double kCaretWidth = 2;
// A touch that moves further than this is a drag that scrolls, not a tap.
constexpr double kTapSlop = 10;

// Keeps NaN and infinity out of the bounds and the layout width, where std::max and std::clamp
// would not reliably remove them.
double finiteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

TextView::TextView(const QRectF& frame)
    : View(frame), font_(gfx::Font::system(12)), textColor_(Qt::black) {
  setClipsToBounds(true);
}

TextView::~TextView() = default;

// --- Appearance

void TextView::setFont(const gfx::Font& font) {
  // The member is set as well as the existing text restyled, because textAttributes() and the
  // height of an empty view read font_.
  font_ = font;
  restyleText({.font = font});
  textLayoutChanged();
}

void TextView::setTextColor(const QColor& color) {
  textColor_ = color;
  restyleText({.foregroundColor = color});
  textLayoutChanged();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment) {
  alignment_ = alignment;
  textLayoutChanged();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  inset_ = inset;
  textLayoutChanged();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  // editable_ is already false here, so canBecomeFirstResponder() refuses a new session from now
  // on. The delegate may refuse to end the current one; the window is then told to end editing by
  // force.
  if (!editable && isFirstResponder() && !resignFirstResponder()) {
    if (Window* w = window()) static_cast<View*>(w)->endEditing(true);
  }
}

gfx::TextAttributes TextView::textAttributes() const {
  gfx::TextAttributes attributes;
  attributes.font = font_;
  attributes.foregroundColor = textColor_;
  // Natural alignment leaves the paragraph style unset instead of storing an explicit one.
  if (alignment_ != gfx::TextAlignment::Natural) {
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    attributes.paragraphStyle = paragraph;
  }
  return attributes;
}

// --- Layout of the text

double TextView::containerWidth() const {
  // Bounds 100 wide without side insets leave 100 - 2 * 5 = 90 for the text. Bounds narrower than
  // the padding would give a negative width, so the result is never below 1.
  const double width = bounds().width() - inset_.left - inset_.right - 2 * kLineFragmentPadding;
  return std::max(finiteOr(width, 0), 1.0);
}

QPointF TextView::containerOrigin() const {
  return QPointF(inset_.left + kLineFragmentPadding, inset_.top);
}

// Lays the shown text out on demand. The width is compared on each call, but a change of text is
// not noticed here: whoever changes the text must call textLayoutChanged(). The returned reference
// dies when the layout is next reset or rebuilt, so don't hold it across either.
const gfx::TextLayout& TextView::layout() const {
  const double width = containerWidth();
  if (!layout_ || layoutWidth_ != width) {
    layout_ = std::make_unique<gfx::TextLayout>(displayString(), QSizeF(width, 0));
    layoutWidth_ = width;
  }
  return *layout_;
}

void TextView::textLayoutChanged() {
  // The old layout must go first, since the two calls after it measure the text through layout().
  layout_.reset();
  clampContentOffset();
  scrollCaretToVisible();
  setNeedsDisplay();
}

QSizeF TextView::contentSize() const {
  const gfx::TextLayout& laidOut = layout();
  // Text without lines still counts as one line high, which leaves room for the caret. A height of
  // 14.4 with insets of 8 above and below gives 30.4, rounded up to 31 so that the last line is
  // not cut.
  double height = laidOut.lineCount() > 0 ? laidOut.usedSize().height() : font_.lineHeight();
  height += inset_.top + inset_.bottom;
  return QSizeF(bounds().width(), std::ceil(height));
}

QSizeF TextView::sizeThatFits(const QSizeF& size) const {
  const double width =
      size.width() > 0 && std::isfinite(size.width()) ? size.width() : bounds().width();
  const double container =
      std::max(width - inset_.left - inset_.right - 2 * kLineFragmentPadding, 1.0);
  // A layout of its own, because the offered width may differ from the bounds' and the cached
  // layout must keep matching the bounds.
  const gfx::TextLayout laidOut(displayString(), QSizeF(container, 0));
  double height = laidOut.lineCount() > 0 ? laidOut.usedSize().height() : font_.lineHeight();
  return QSizeF(width, std::ceil(height + inset_.top + inset_.bottom));
}

int TextView::lineIndexForDisplayPosition(int position) const {
  const auto& lines = layout().lines();
  int found = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].range.location <= position) found = static_cast<int>(i);
  }
  return found;
}

QRectF TextView::caretRectForDisplayPosition(int position) const {
  const QPointF origin = containerOrigin();
  const auto& lines = layout().lines();
  const gfx::AttributedString shown = displayString();
  const int index = lineIndexForDisplayPosition(position);
  // Without lines there is no line rectangle to start from, so the alignment is applied by hand.
  if (index < 0) {
    double x = origin.x();
    if (alignment_ == gfx::TextAlignment::Center) x += containerWidth() / 2;
    if (alignment_ == gfx::TextAlignment::Right) x += containerWidth() - kCaretWidth;
    return QRectF(x, origin.y(), kCaretWidth, font_.lineHeight());
  }
  const auto& line = lines[static_cast<std::size_t>(index)];
  if (position > line.range.end()) {
    // After a final line break that opened no line of its own.
    return QRectF(origin.x(), origin.y() + line.rect.bottom(), kCaretWidth, line.rect.height());
  }
  const double advance =
      textAdvance(shown, gfx::Range{line.range.location, position - line.range.location});
  // Text may advance past the container, so the caret stops at the outer edge of the padding. With
  // bounds 100 wide and no side insets the limit is 5 + 90 + 5 - 2 = 98, and the caret fills 98 to
  // 100.
  const double x = std::min(origin.x() + line.rect.left() + advance,
                            origin.x() + containerWidth() + kLineFragmentPadding - kCaretWidth);
  return QRectF(x, origin.y() + line.rect.top(), kCaretWidth, line.rect.height());
}

// Takes a position in the model's text and converts it to one in the shown text before measuring.
QRectF TextView::caretRectForPosition(int position) const {
  return caretRectForDisplayPosition(displayPosition(position));
}

int TextView::positionOnLine(int lineIndex, double x) const {
  const auto& lines = layout().lines();
  if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines.size()) return 0;
  const auto& line = lines[static_cast<std::size_t>(lineIndex)];
  // The offset is counted from the left edge of the line itself, which centred or right-aligned
  // text moves away from the container's origin.
  const double offset = x - containerOrigin().x() - line.rect.left();
  return nearestCharacterBoundary(displayString(), line.range, offset);
}

// Picks the first line whose bottom lies below the point, so a point above the text falls on the
// first line. The line then gives the character boundary nearest to x.
int TextView::closestPositionToPoint(const QPointF& point) const {
  const auto& lines = layout().lines();
  if (lines.empty()) return 0;
  const double y = point.y() - containerOrigin().y();
  std::size_t index = lines.size() - 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (y < lines[i].rect.bottom()) {
      index = i;
      break;
    }
  }
  // Taps below the text go to its end.
  if (y >= lines.back().rect.bottom()) return model().length();
  // The boundary was found in the shown text; the clamp keeps it a valid position in the model's
  // text.
  return std::clamp(positionOnLine(static_cast<int>(index), point.x()), 0, model().length());
}

// --- Scrolling

void TextView::setContentOffset(const QPointF& offset, bool animated) {
  // The target is not limited to the content here; clampContentOffset() does that at the next
  // layout pass or text change.
  const QPointF target(finiteOr(offset.x(), 0), finiteOr(offset.y(), 0));
  const QRectF b = bounds();
  if (b.topLeft() == target) return;
  if (animated) {
    // A weak pointer lets the view go away while the animation block still exists. The size is
    // read when the block runs, so a resize in between is kept.
    const std::weak_ptr<View> weak = weak_from_this();
    animate(kDefaultAnimationDuration, [weak, target] {
      if (const auto self = weak.lock()) {
        self->setBounds(QRectF(target, self->bounds().size()));
      }
    });
  } else {
    setBounds(QRectF(target, b.size()));
  }
}

void TextView::clampContentOffset() {
  const QRectF b = bounds();
  // Content shorter than the view gives 0 rather than a negative limit, which std::clamp needs:
  // its lower bound must not exceed the upper one.
  const double maxY = std::max(0.0, contentSize().height() - b.height());
  const double y = std::clamp(b.top(), 0.0, maxY);
  if (y != b.top()) setBounds(QRectF(QPointF(b.left(), y), b.size()));
}

void TextView::scrollRangeToVisible(gfx::Range range) {
  const QRectF first = caretRectForPosition(range.location);
  const QRectF last = caretRectForPosition(range.location + std::max(0, range.length));
  const QRectF target = first.united(last);
  const QRectF b = bounds();
  double y = b.top();
  // The bottom is brought in first and the top last, so a range taller than the view shows its
  // beginning. In a view 100 high at offset 0, a caret from 180 to 194 moves the offset to 94.
  if (target.bottom() > y + b.height()) y = target.bottom() - b.height();
  if (target.top() < y) y = target.top();
  const double maxY = std::max(0.0, contentSize().height() - b.height());
  y = std::clamp(y, 0.0, maxY);
  if (y != b.top()) setBounds(QRectF(QPointF(b.left(), y), b.size()));
}

void TextView::scrollCaretToVisible() {
  if (!isEditing() || bounds().height() <= 0) return;
  scrollRangeToVisible(gfx::Range{model().caret(), 0});
}

// Returns false when scrolling is off or the content fits, and true otherwise, even if the offset
// already stands at its limit.
bool TextView::scrollWheel(const QPointF& delta, const QPointF& /*locationInView*/) {
  if (!scrollEnabled_) return false;
  const QRectF b = bounds();
  const double maxY = std::max(0.0, contentSize().height() - b.height());
  if (maxY <= 0) return false;
  const double y = std::clamp(b.top() + finiteOr(delta.y(), 0), 0.0, maxY);
  setBounds(QRectF(QPointF(b.left(), y), b.size()));
  return true;
}

void TextView::layoutSubviews() {
  View::layoutSubviews();
  clampContentOffset();
}

// --- Editing state

bool TextView::isEditing() const {
  // Both are needed: first-responder status can be lost while editing_ is still set, until
  // syncEditingState() closes the session.
  return editing_ && isFirstResponder();
}

void TextView::setSelectedRange(gfx::Range range) {
  model().setSelectedRange(range);
  // A caret placed by code starts a new column for later up and down movements.
  verticalMoveX_.reset();
  scrollCaretToVisible();
  setNeedsDisplay();
}

// Starts editing in a fixed order: close a stale session, check that the view can edit and is in a
// window, ask the delegate, take the status, then begin the session. A refusal at any step returns
// false with no session begun.
bool TextView::becomeFirstResponder() {
  syncEditingState();
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // The delegate may drop the last other reference to this view; this one keeps it alive until the
  // method returns.
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  if (!View::becomeFirstResponder()) return false;
  beginEditingSession();
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) {
    syncEditingState();
    return View::resignFirstResponder();
  }
  if (!canResignFirstResponder()) return false;
  const auto keep = shared_from_this();
  if (const auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
  // The composition is committed while the view is still first responder, after the delegate has
  // agreed to end editing.
  commitComposition();
  if (!View::resignFirstResponder()) return false;
  endEditingSession();
  return true;
}

void TextView::firstResponderWasForgotten() {
  syncEditingState();
}

void TextView::beginEditingSession() {
  // Set before textLayoutChanged(), which scrolls to the caret just when isEditing() holds.
  editing_ = true;
  textLayoutChanged();
  if (const auto d = delegate()) d->textViewDidBeginEditing(*this);
  rt::NotificationCenter::defaultCenter().post(TextViewNotification::TextDidBeginEditing, this);
}

void TextView::endEditingSession() {
  // Clearing the flag before any callback makes a nested call return here, so the end of a session
  // is reported once.
  if (!editing_) return;
  editing_ = false;
  model().unmarkText();
  textLayoutChanged();
  if (const auto d = delegate()) d->textViewDidEndEditing(*this);
  rt::NotificationCenter::defaultCenter().post(TextViewNotification::TextDidEndEditing, this);
}

// Closes a session whose first-responder status went away without resignFirstResponder(). The
// delegate is told that editing ended but is not asked whether it should.
void TextView::syncEditingState() {
  if (editing_ && !isFirstResponder()) {
    const auto keep = shared_from_this();
    endEditingSession();
  }
}

void TextView::didMoveToWindow() {
  View::didMoveToWindow();
  syncEditingState();
}

// --- Edits by the user

bool TextView::applyUserEdit(const Edit& edit) {
  const auto keep = shared_from_this();
  const unsigned version = textVersion();
  if (const auto d = delegate();
      d && !d->textViewShouldChangeTextInRange(*this, edit.range, edit.replacement)) {
    return false;
  }
  // A delegate that changed the text while answering has made edit.range stale, so the edit is
  // dropped.
  if (version != textVersion()) return false;
  if (!applyEdit(edit)) return false;
  verticalMoveX_.reset();
  textLayoutChanged();
  const unsigned afterEdit = textVersion();
  reportSelectionChange();
  // If the selection callback changed the text again, the change report for this edit is skipped.
  // The result is still true because the edit itself was applied.
  if (afterEdit != textVersion()) return true;
  if (const auto d = delegate()) d->textViewDidChange(*this);
  rt::NotificationCenter::defaultCenter().post(TextViewNotification::TextDidChange, this);
  return true;
}

void TextView::reportSelectionChange() {
  if (const auto d = delegate()) d->textViewDidChangeSelection(*this);
}

void TextView::insertText(const QString& text) {
  syncEditingState();
  if (!isEditing() || text.isEmpty()) return;
  if (text != QStringLiteral("\n") && text != QStringLiteral("\r")) {
    typeText(text);
    return;
  }
  // The return key's line break is no character of the keyboard type: it always goes in.
  if (model().hasMarkedText()) unmarkText();
  // A carriage return is stored as a line feed too. It bypasses typeText() but still goes through
  // the delegate.
  applyUserEdit(model().editForInsertion(QStringLiteral("\n")));
}

// Leaves verticalMoveX_ alone, since up and down movements rely on it between calls;
// runKeyCommand() and touchesEnded() reset it where needed.
void TextView::selectionMovedByUser() {
  scrollCaretToVisible();
  setNeedsDisplay();
  reportSelectionChange();
}

void TextView::moveCaretByLine(bool down, bool extend) {
  const int index = lineIndexForDisplayPosition(model().caret());
  const int lineCount = layout().lineCount();
  const QRectF caret = caretRectForPosition(model().caret());
  // The column is taken at the first movement of a run. From x = 80, passing a line that ends at
  // 30 and going on to a long one, the caret returns to about 80.
  if (!verticalMoveX_) verticalMoveX_ = caret.left();
  const int target = down ? index + 1 : index - 1;
  int position = 0;
  // Up from the first line goes to the start of the text and down from the last to its end. Empty
  // text has index -1 and no lines, and ends at 0 either way.
  if (target < 0) {
    position = 0;
  } else if (target >= lineCount) {
    position = model().length();
  } else {
    position = positionOnLine(target, *verticalMoveX_);
  }
  if (extend) {
    model().select(model().anchor(), position);
  } else {
    model().setCaret(position);
  }
}

void TextView::moveCaretToLineEdge(bool end, bool extend) {
  const int index = lineIndexForDisplayPosition(model().caret());
  int position = end ? model().length() : 0;
  if (index >= 0) {
    const auto& line = layout().lines()[static_cast<std::size_t>(index)];
    position = end ? line.range.end() : line.range.location;
    // The end of a wrapped line is where the next one starts, which shows the caret on the
    // next line: stop before its last character (mostly the space it broke at).
    if (end && index + 1 < layout().lineCount()) {
      const auto& next = layout().lines()[static_cast<std::size_t>(index) + 1];
      // For a line covering 0 to 6 followed by one starting at 6, End gives 5. After a hard break
      // the next line starts later than this one ends, so the position stays. The second test
      // keeps an empty line from stepping back into the line before it.
      if (next.range.location == line.range.end() && position > line.range.location) {
        position = TextEditingModel::previousCharacterBoundary(model().text(), position);
      }
    }
  }
  if (extend) {
    model().select(model().anchor(), position);
  } else {
    model().setCaret(position);
  }
}

bool TextView::runKeyCommand(const TextKeyCommand& command) {
  // Only a run of up and down movements keeps its column.
  if (command.action != TextKeyCommand::Action::MoveLineUp &&
      command.action != TextKeyCommand::Action::MoveLineDown) {
    verticalMoveX_.reset();
  }
  return EditableTextInput::runKeyCommand(command);
}

// --- Touches: a tap edits (or places the caret), a drag scrolls.

void TextView::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
  // One touch is followed at a time; further fingers are ignored until it ends, is cancelled or
  // goes away.
  if (touches.empty() || touch_.lock()) return;
  touch_ = touches.front();
  touchStart_ = touches.front()->windowLocation();
  touchDragged_ = false;
}

void TextView::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
  const auto touch = touch_.lock();
  if (!touch || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
  // Locations in window space: the view's own scrolling must not move the finger.
  if (!touchDragged_) {
    // Once the finger has gone beyond the slop the touch stays a drag, even if it comes back to
    // where it began.
    touchDragged_ = QLineF(touchStart_, touch->windowLocation()).length() > kTapSlop;
  }
  const QPointF moved = touch->windowLocation() - touch->previousWindowLocation();
  // The content follows the finger: moving up by 12 gives moved.y() = -12 and raises the offset by
  // 12.
  if (touchDragged_ && scrollEnabled_) scrollWheel(QPointF(0, -moved.y()), {});
}

void TextView::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
  const auto touch = touch_.lock();
  if (!touch || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
  touch_.reset();
  if (touchDragged_) return;
  const auto keep = shared_from_this();
  // The tap that starts editing also places the caret, but without a selection report; later taps
  // report through selectionMovedByUser().
  if (!isFirstResponder()) {
    if (becomeFirstResponder()) {
      model().setCaret(closestPositionToPoint(touch->locationInView(this)));
      scrollCaretToVisible();
      setNeedsDisplay();
    }
    return;
  }
  // The caret stays put while the input method is composing.
  if (model().hasMarkedText()) return;
  model().setCaret(closestPositionToPoint(touch->locationInView(this)));
  verticalMoveX_.reset();
  selectionMovedByUser();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& /*event*/) {
  const auto touch = touch_.lock();
  if (touch && std::find(touches.begin(), touches.end(), touch) != touches.end()) touch_.reset();
}

bool TextView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // A single tap belongs to the text (as on a control), not to a tap recogniser around it.
  if (recognizer.view() != this) {
    if (const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer)) {
      // Taps with more fingers or repetitions are left to the answer of View.
      if (tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1) return false;
    }
  }
  return View::gestureRecognizerShouldBegin(recognizer);
}

// --- Drawing

void TextView::draw(QPainter& painter, const QRectF& /*rect*/) {
  const gfx::TextLayout& laidOut = layout();
  const QPointF origin = containerOrigin();
  const bool editing = isEditing();
  // The highlight is painted before the text so that the glyphs stay on top of it.
  if (editing && model().hasSelection() && !model().hasMarkedText()) {
    QColor highlight = tintColor();
    highlight.setAlphaF(0.25);
    const gfx::Range selected = model().selectedRange();
    for (const auto& line : laidOut.lines()) {
      const int from = std::max(selected.location, line.range.location);
      const int to = std::min(selected.end(), line.range.end());
      if (from >= to) continue;
      const double left = caretRectForDisplayPosition(from).left();
      // The right edge is measured along this line because a caret at the end of a wrapped line is
      // placed at the start of the next, which would give the wrong x.
      const double right =
          origin.x() + line.rect.left() +
          textAdvance(displayString(), gfx::Range{line.range.location, to - line.range.location});
      painter.fillRect(QRectF(left, origin.y() + line.rect.top(), right - left, line.rect.height()),
                       highlight);
    }
  }
  laidOut.draw(painter, origin);
  if (editing && !model().hasSelection()) {
    painter.fillRect(caretRectForDisplayPosition(model().displayCaret()), tintColor());
  }
}

}  // namespace ui
