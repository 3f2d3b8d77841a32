/*
 * Holds a styled copy of the label's text and adds attributes to ranges of it through addToRange.
 * Measuring and drawing both go through resolved(), which fills in the label's font and colour at
 * that moment, so later changes to those still take effect.
 */
#include "app/core/widgets/AttributedLabel.h"

#include <QPainter>

#include "platform/graphics/text_layout.h"

namespace {

gfx::UnderlineStyle underlineFromNumber(long number) {
  switch (number) {
    case 0:
      return gfx::UnderlineStyle::None;
    case 2:
      return gfx::UnderlineStyle::Thick;
    case 9:
      return gfx::UnderlineStyle::Double;
    default:
      return gfx::UnderlineStyle::Single;
  }
}

}  // namespace

AttributedLabel::AttributedLabel(const QRectF& frame) : Label(frame) {}

AttributedLabel::~AttributedLabel() = default;

void AttributedLabel::setText(const QString& text) {
  ui::Label::setText(text);
  // Null and empty differ: an empty text still gets a styled text, of length 0, in which
  // addToRange rejects every range.
  if (text.isNull()) {
    attString_.reset();
    return;
  }
  gfx::ParagraphStyle paragraph;
  paragraph.lineBreakMode = gfx::LineBreakMode::WordWrap;
  paragraph.lineSpacing = 1.0;
  gfx::TextAttributes attributes;
  attributes.paragraphStyle = paragraph;
  attString_.emplace(text, attributes);
}

// With a text of length 5, start 3 and length 2 pass, start 3 and length 3 fail, and start 5 fails
// even with length 0. The narrowing to int comes after these checks, when both values are bounded
// by the text.
bool AttributedLabel::addToRange(const gfx::TextAttributes& attributes, long start, long length) {
  if (!attString_) return false;
  const long textLength = attString_->length();
  // Each test on its own, so no sum can overflow.
  if (start < 0 || length < 0 || start > textLength - 1 || length > textLength - start) {
    return false;
  }
  return attString_->addAttributes(attributes,
                                   gfx::Range{static_cast<int>(start), static_cast<int>(length)});
}

void AttributedLabel::setColor(const QColor& color, long start, long length) {
  gfx::TextAttributes attributes;
  attributes.foregroundColor = color;
  addToRange(attributes, start, length);
}

void AttributedLabel::setFont(const gfx::Font& font, long start, long length) {
  gfx::TextAttributes attributes;
  attributes.font = font;
  addToRange(attributes, start, length);
}

void AttributedLabel::setStyle(long underlineStyle, long start, long length) {
  gfx::TextAttributes attributes;
  attributes.underlineStyle = underlineFromNumber(underlineStyle);
  addToRange(attributes, start, length);
}

// Works on a copy while walking the stored runs, so attString_ keeps only what was set explicitly.
// The label's values go in first and the run's own are merged over them; the reverse order would
// hide the range styling.
gfx::AttributedString AttributedLabel::resolved() const {
  gfx::AttributedString text = *attString_;
  for (const auto& run : attString_->runs()) {
    gfx::TextAttributes attributes;
    attributes.font = font();
    attributes.foregroundColor = textColor();
    attributes.merge(run.attributes);
    text.setAttributes(attributes, run.range);
  }
  return text;
}

QSizeF AttributedLabel::sizeWithConstraints(QSizeF size) const {
  if (!attString_) return QSizeF(0, 0);
  return gfx::TextLayout::shared(resolved(), size)->usedSize();
}

// The passed rectangle is ignored: the layout always covers the full bounds.
void AttributedLabel::draw(QPainter& painter, const QRectF&) {
  if (!attString_ || attString_->isEmpty()) return;
  const QRectF area = bounds();
  gfx::TextLayout::shared(resolved(), area.size())->draw(painter, area.topLeft());
}
