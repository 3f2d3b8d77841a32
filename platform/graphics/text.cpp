/*
 * Measures and draws plain text by wrapping it, with its attributes, in a temporary
 * AttributedString and forwarding the call, so plain and attributed text go through the same code.
 * Line counts instead come from a TextLayout built with the caller's size and options, and one
 * helper assembles the attributes these calls take.
 */
#include "platform/graphics/text.h"

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/text_layout.h"

namespace gfx {

QSizeF textSize(const QString& text, const TextAttributes& attributes) {
  return AttributedString(text, attributes).size();
}

QSizeF textBoundingSize(const QString& text, const TextAttributes& attributes, QSizeF maxSize,
                        const TextDrawingOptions& options) {
  return AttributedString(text, attributes).boundingSize(maxSize, options);
}

void drawText(QPainter& painter, const QString& text, const TextAttributes& attributes,
              const QRectF& rect, const TextDrawingOptions& options) {
  AttributedString(text, attributes).draw(painter, rect, options);
}

void drawTextAtPoint(QPainter& painter, const QString& text, const TextAttributes& attributes,
                     QPointF point) {
  AttributedString(text, attributes).drawAtPoint(painter, point);
}

int numberOfLines(const AttributedString& text, QSizeF maxSize, const TextDrawingOptions& options) {
  return TextLayout::shared(text, maxSize, options)->lineCount();
}

TextAttributes textAttributes(const Font& font, const QColor& color, TextAlignment alignment,
                              LineBreakMode lineBreakMode, double lineSpacing) {
  TextAttributes attributes{.font = font, .foregroundColor = color};
  ParagraphStyle style;
  style.alignment = alignment;
  style.lineBreakMode = lineBreakMode;
  style.lineSpacing = lineSpacing;
  // A style equal to the default stays absent, so merging these attributes into others leaves
  // their paragraph style alone. A line spacing of 4 alone is enough to store a whole style.
  if (style != ParagraphStyle{}) attributes.paragraphStyle = style;
  return attributes;
}

}  // namespace gfx
