// Geometry and drawing of ui::TextField.

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/graphics/color.h"
#include "platform/ui/text/text_caret_geometry.h"
#include "platform/ui/text/text_field.h"

namespace ui {

namespace {

// scrollToCaret() and the caret rectangle both set this width aside, so that a caret behind the
// last character still fits.
constexpr double kCaretWidth = 2;
// Side of the square that takes the tap; the visible circle is 14 wide, which leaves 2.5 around
// it.
constexpr double kClearButtonSide = 19;
constexpr double kClearButtonMargin = 5;
constexpr double kRoundedRectCornerRadius = 5;
// The system family's bullet (U+2022) is a full-width glyph, one em per dot; the bullet operator
// is proportional, about 0.6 em apart, as a phone spaces the dots of a hidden password.
const QChar kBullet(0x2219);

// Space kept free on each side, so a rounded field 200 wide has 186 left for text before any
// overlay takes its share.
double horizontalInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::None:
      return 0;
    case TextBorderStyle::Line:
      return 2;
    case TextBorderStyle::Bezel:
      return 3;
    case TextBorderStyle::RoundedRect:
      return 7;
  }
  return 0;
}

double verticalInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::None:
      return 0;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      return 2;
    case TextBorderStyle::RoundedRect:
      return 4;
  }
  return 0;
}

double finiteOr(double value, double fallback) {
  // std::clamp hands a NaN back unchanged, so a scroll offset that is not finite has to be
  // replaced before clamping.
  return std::isfinite(value) ? value : fallback;
}

QRectF verticallyCentred(const QSizeF& size, const QRectF& bounds, double x) {
  // An item 19 high in bounds 30 high starts 5.5 below the top; one 40 high starts 5 above it and
  // sticks out equally at both ends.
  return QRectF(x, bounds.top() + (bounds.height() - size.height()) / 2, size.width(),
                size.height());
}

void drawClearButton(QPainter& painter, const QRectF& rect) {
  const double diameter = 14;
  const QRectF circle(rect.center() - QPointF(diameter / 2, diameter / 2),
                      QSizeF(diameter, diameter));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The circle is filled without an outline; the pen for the cross is set only afterwards.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xb0, 0xb0, 0xb6));
  painter.drawEllipse(circle);
  QPen cross(Qt::white, 1.5);
  cross.setCapStyle(Qt::RoundCap);
  painter.setPen(cross);
  const double arm = 3.2;
  const QPointF c = circle.center();
  painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
  painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
  painter.restore();
}

}  // namespace

QColor TextField::defaultPlaceholderColor() {
  return gfx::color::white(0.7);
}

// --- Geometry

QRectF TextField::borderRectForBounds(const QRectF& bounds) const {
  return bounds;
}

QRectF TextField::textRectForBounds(const QRectF& bounds) const {
  const double hInset = horizontalInset(borderStyle_);
  const double vInset = verticalInset(borderStyle_);
  double left = bounds.left() + hInset;
  double right = bounds.right() - hInset;
  // Overlays can narrow the text area but not widen it past the border inset. In a rounded field
  // of 200 by 30 with the clear button showing, left is 7 and right drops from 193 to 176, the
  // button's left edge, giving a text area of 169 by 22.
  if (isLeftViewShown()) left = std::max(left, leftViewRectForBounds(bounds).right());
  if (isRightViewShown()) right = std::min(right, rightViewRectForBounds(bounds).left());
  if (isClearButtonShown()) right = std::min(right, clearButtonRectForBounds(bounds).left());
  const double top = bounds.top() + vInset;
  // Overlays wider than the field would make the width negative; it stops at 0 instead.
  return QRectF(left, top, std::max(0.0, right - left),
                std::max(0.0, bounds.height() - 2 * vInset));
}

QRectF TextField::placeholderRectForBounds(const QRectF& bounds) const {
  // While editing, the placeholder follows editingRectForBounds(), so a subclass that moves the
  // edited text moves the placeholder with it.
  return isEditing() ? editingRectForBounds(bounds) : textRectForBounds(bounds);
}

QRectF TextField::editingRectForBounds(const QRectF& bounds) const {
  return textRectForBounds(bounds);
}

QRectF TextField::clearButtonRectForBounds(const QRectF& bounds) const {
  // The button sits 0 from the right edge without a border or with a line, 1 with a bezel and 5
  // with the rounded rectangle. With a right view 40 wide in a field 200 wide, its right edge
  // moves to 160 and it starts at 141.
  double right = bounds.right() - std::max(horizontalInset(borderStyle_) - 2, 0.0);
  if (borderStyle_ == TextBorderStyle::RoundedRect) right = bounds.right() - kClearButtonMargin;
  if (isRightViewShown()) right = std::min(right, rightViewRectForBounds(bounds).left());
  return verticallyCentred(QSizeF(kClearButtonSide, kClearButtonSide), bounds,
                           right - kClearButtonSide);
}

QRectF TextField::leftViewRectForBounds(const QRectF& bounds) const {
  if (!leftView_) return QRectF(bounds.topLeft(), QSizeF());
  // The size comes from the view's own bounds, so layoutSubviews() moves the view without resizing
  // it. The border inset is not applied.
  return verticallyCentred(leftView_->bounds().size(), bounds, bounds.left());
}

QRectF TextField::rightViewRectForBounds(const QRectF& bounds) const {
  if (!rightView_) return QRectF(QPointF(bounds.right(), bounds.top()), QSizeF());
  const QSizeF size = rightView_->bounds().size();
  return verticallyCentred(size, bounds, bounds.right() - size.width());
}

QRectF TextField::currentTextRect() const {
  // Drawing, caret, scrolling and hit testing all start from this rectangle; using another one in
  // any of them would put the caret beside the text.
  return isEditing() ? editingRectForBounds(bounds()) : textRectForBounds(bounds());
}

double TextField::lineHeight() const {
  if (const auto& styled = styledText(); styled && !styled->isEmpty()) {
    // Styled text can be taller than the field's own font, and the line then grows to hold it.
    return std::max(font_.lineHeight(), styled->size().height());
  }
  return font_.lineHeight();
}

QPointF TextField::textOrigin(const QRectF& rect, double textWidth) const {
  const double height = lineHeight();
  double y = rect.top() + (rect.height() - height) / 2;
  switch (contentVerticalAlignment()) {
    case ControlContentVerticalAlignment::Center:
      break;
    case ControlContentVerticalAlignment::Top:
    case ControlContentVerticalAlignment::Fill:
      y = rect.top();
      break;
    case ControlContentVerticalAlignment::Bottom:
      y = rect.bottom() - height;
      break;
  }
  double x = rect.left();
  const double room = rect.width() - textWidth;
  // Alignment applies only while the text is narrower than the rectangle: in 169 of width, text
  // 100 wide starts 34.5 in when centred and 69 in when right aligned. Wider text starts at the
  // left edge, which is where scrollOffset_ is measured from.
  if (room > 0) {
    if (alignment_ == gfx::TextAlignment::Center) x += room / 2;
    if (alignment_ == gfx::TextAlignment::Right) x += room;
  }
  return QPointF(x, y);
}

gfx::TextAttributes TextField::textAttributes() const {
  gfx::TextAttributes attributes;
  attributes.font = font_;
  attributes.foregroundColor = textColor_;
  return attributes;
}

gfx::AttributedString TextField::displayString() const {
  if (!secure_) return EditableTextInput::displayString();
  // One bullet for each UTF-16 unit of the displayed text, composition included, so display
  // positions remain valid in the bullet string.
  gfx::AttributedString shown(QString(model().displayText().size(), kBullet), textAttributes());
  underlineComposition(shown);
  return shown;
}

void TextField::scrollToCaret() {
  if (!isEditing()) {
    // Outside editing the text is shown from its start.
    scrollOffset_ = 0;
    return;
  }
  const double visible = currentTextRect().width() - kCaretWidth;
  const gfx::AttributedString shown = displayString();
  const double width = textAdvance(shown, gfx::Range{0, shown.length()});
  // Returning when the text fits or there is no room also keeps the upper limit of the clamp below
  // above zero.
  if (width <= visible || visible <= 0) {
    scrollOffset_ = 0;
    return;
  }
  const double caret = textAdvance(shown, gfx::Range{0, model().displayCaret()});
  // Scrolls just far enough to bring the caret into view. With 100 visible and text 250 wide, a
  // caret at 180 moves the offset from 0 to 80, and going back to 60 lowers it to 60. The final
  // clamp limits it to 150, so that deleting text leaves no gap at the right.
  if (caret - scrollOffset_ > visible) scrollOffset_ = caret - visible;
  if (caret < scrollOffset_) scrollOffset_ = caret;
  scrollOffset_ = std::clamp(finiteOr(scrollOffset_, 0), 0.0, width - visible);
}

QRectF TextField::caretRectForDisplayPosition(int position) const {
  const QRectF rect = currentTextRect();
  const gfx::AttributedString shown = displayString();
  const QPointF origin = textOrigin(rect, textAdvance(shown, gfx::Range{0, shown.length()}));
  double x = origin.x() - scrollOffset_ + textAdvance(shown, gfx::Range{0, position});
  // A position scrolled out of view is held at the nearest edge, which also keeps the selection
  // highlight within the text area. The inner max keeps the limits in order when the rectangle is
  // narrower than the caret.
  x = std::clamp(x, rect.left(), std::max(rect.left(), rect.right() - kCaretWidth));
  return QRectF(x, origin.y(), kCaretWidth, lineHeight());
}

QRectF TextField::caretRectForPosition(int position) const {
  // Positions of the text and of the displayed text can differ during a composition, so the
  // position is converted first.
  return caretRectForDisplayPosition(displayPosition(position));
}

int TextField::closestPositionToPoint(const QPointF& point) const {
  const QRectF rect = currentTextRect();
  const gfx::AttributedString shown =
      secure_ ? gfx::AttributedString(QString(model().length(), kBullet), textAttributes())
              : attributedText();
  const QPointF origin = textOrigin(rect, textAdvance(shown, gfx::Range{0, shown.length()}));
  // Undoes the origin and the scrolling: with the origin at 7 and an offset of 80, a point at x 50
  // lies 123 into the text.
  const double offset = point.x() - (origin.x() - scrollOffset_);
  // Bullets stand one for one for the characters, so a boundary of the shown text is one of
  // the text too; TextEditingModel snaps it to whole characters.
  return nearestCharacterBoundary(shown, gfx::Range{0, shown.length()}, offset);
}

QSizeF TextField::sizeThatFits(const QSizeF& /*size*/) const {
  const gfx::AttributedString text = attributedText();
  double width = textAdvance(text, gfx::Range{0, text.length()});
  if (placeholder_) {
    // The wider of text and placeholder counts, so the field does not shrink when typing replaces
    // the placeholder. Text 80 wide and a placeholder 120 wide in a rounded field with the clear
    // button showing give 120 + 14 + 24 = 158.
    width = std::max(width, textAdvance(*placeholder_, gfx::Range{0, placeholder_->length()}));
  }
  width += 2 * horizontalInset(borderStyle_);
  double height = std::ceil(lineHeight()) + 2 * verticalInset(borderStyle_);
  // Only overlays showing now take up room, so the size can change as editing begins or ends;
  // textLayoutChanged() invalidates it then.
  if (isLeftViewShown()) {
    width += leftView_->bounds().width();
    height = std::max(height, leftView_->bounds().height());
  }
  if (isRightViewShown()) {
    width += rightView_->bounds().width();
    height = std::max(height, rightView_->bounds().height());
  }
  if (isClearButtonShown()) width += kClearButtonSide + kClearButtonMargin;
  return QSizeF(std::ceil(width), std::ceil(height));
}

QSizeF TextField::intrinsicContentSize() const {
  return sizeThatFits(QSizeF());
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  const QRectF b = bounds();
  if (leftView_) {
    leftView_->setFrame(leftViewRectForBounds(b));
    // The frame is set even for a view about to be hidden, so it is in place when its mode shows
    // it.
    leftView_->setHidden(!isLeftViewShown());
  }
  if (rightView_) {
    rightView_->setFrame(rightViewRectForBounds(b));
    rightView_->setHidden(!isRightViewShown());
  }
  // New bounds change the visible width, so the old offset may no longer keep the caret in view.
  scrollToCaret();
}

// --- Drawing

void TextField::draw(QPainter& painter, const QRectF& /*rect*/) {
  const QRectF b = bounds();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (borderStyle_) {
    case TextBorderStyle::RoundedRect: {
      QPainterPath path;
      // Inset by half the pen width of 0.5, so the whole stroke falls inside the bounds. The line
      // and bezel borders do the same with 0.5 for a pen of 1.
      path.addRoundedRect(b.adjusted(0.25, 0.25, -0.25, -0.25), kRoundedRectCornerRadius,
                          kRoundedRectCornerRadius);
      painter.setPen(QPen(gfx::color::white(0.8), 0.5));
      painter.setBrush(Qt::white);
      painter.drawPath(path);
      break;
    }
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
    case TextBorderStyle::None: {
      const gfx::Image& image =
          !isEnabled() && !disabledBackground_.isNull() ? disabledBackground_ : background_;
      if (!image.isNull()) image.draw(painter, b);
      if (borderStyle_ == TextBorderStyle::Line) {
        painter.setPen(QPen(gfx::color::white(0.3), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(b.adjusted(0.5, 0.5, -0.5, -0.5));
      } else if (borderStyle_ == TextBorderStyle::Bezel) {
        painter.setPen(QPen(gfx::color::white(0.6), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(b.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(QPen(gfx::color::white(0.35), 1));
        // Drawn over the rectangle's top edge in a darker grey, which makes the bezel look sunken.
        painter.drawLine(QPointF(b.left(), b.top() + 0.5), QPointF(b.right(), b.top() + 0.5));
      }
      break;
    }
  }
  painter.restore();

  const bool editing = isEditing();
  const QRectF textRect = currentTextRect();
  // The highlight is painted before the text so that the characters stay on top, and is left out
  // while a composition is open.
  if (editing && model().hasSelection() && !model().hasMarkedText()) {
    const gfx::Range selected = model().selectedRange();
    const QRectF from = caretRectForPosition(selected.location);
    const QRectF to = caretRectForPosition(selected.end());
    QColor highlight = tintColor();
    highlight.setAlphaF(0.25);
    painter.fillRect(QRectF(from.left(), from.top(), to.left() - from.left(), from.height()),
                     highlight);
  }

  // Tests the displayed text, composition included, so the placeholder gives way as soon as
  // composing starts.
  if (model().displayText().isEmpty()) {
    if (placeholder_) drawPlaceholderInRect(painter, placeholderRectForBounds(b));
  } else {
    drawTextInRect(painter, textRect);
  }

  if (editing && !model().hasSelection()) {
    // Uses the display position directly, because the caret may stand inside the composition.
    painter.fillRect(caretRectForDisplayPosition(model().displayCaret()), tintColor());
  }

  if (isClearButtonShown()) drawClearButton(painter, clearButtonRectForBounds(b));
}

void TextField::drawTextInRect(QPainter& painter, const QRectF& rect) {
  const gfx::AttributedString shown = displayString();
  const QPointF origin = textOrigin(rect, textAdvance(shown, gfx::Range{0, shown.length()}));
  painter.save();
  // Scrolled text is cut at the sides of the rectangle, while the full height of the bounds stays
  // open for glyphs taller than it. Intersecting keeps a clip already set on the painter.
  painter.setClipRect(QRectF(rect.left(), bounds().top(), rect.width(), bounds().height()),
                      Qt::IntersectClip);
  shown.drawAtPoint(painter, origin - QPointF(scrollOffset_, 0));
  painter.restore();
}

void TextField::drawPlaceholderInRect(QPainter& painter, const QRectF& rect) {
  if (!placeholder_) return;
  gfx::TextAttributes base;
  base.font = font_;
  base.foregroundColor = defaultPlaceholderColor();
  gfx::ParagraphStyle paragraph;
  paragraph.alignment = alignment_;
  paragraph.lineBreakMode = gfx::LineBreakMode::TruncateTail;
  base.paragraphStyle = paragraph;
  gfx::AttributedString text;
  for (const auto& run : placeholder_->runs()) {
    gfx::TextAttributes attributes = base;
    // The run's attributes are merged over the base, so whatever a run sets itself wins over the
    // field's font, the default grey and the alignment.
    attributes.merge(run.attributes);
    text.append(placeholder_->string().mid(run.range.location, run.range.length), attributes);
  }
  gfx::TextDrawingOptions options;
  options.maximumNumberOfLines = 1;
  options.truncatesLastVisibleLine = true;
  // Measured with the same options as the drawing below, so the vertical placement fits the
  // single, possibly truncated line. The placement follows the same cases as textOrigin().
  const double height = text.boundingSize(QSizeF(rect.width(), 0), options).height();
  double y = rect.top() + (rect.height() - height) / 2;
  if (contentVerticalAlignment() == ControlContentVerticalAlignment::Top ||
      contentVerticalAlignment() == ControlContentVerticalAlignment::Fill) {
    y = rect.top();
  } else if (contentVerticalAlignment() == ControlContentVerticalAlignment::Bottom) {
    y = rect.bottom() - height;
  }
  text.draw(painter, QRectF(rect.left(), y, rect.width(), height), options);
}

}  // namespace ui
