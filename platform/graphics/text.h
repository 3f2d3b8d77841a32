#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/graphics/text_attributes.h"

class QPainter;

namespace gfx {

class AttributedString;

// Plain text in one set of attributes: measuring and drawing. Sizes are in points and not
// rounded; a width or height of 0, infinity or NaN does not limit.

// The size of the text on its own lines, unwrapped.
QSizeF textSize(const QString& text, const TextAttributes& attributes);
QSizeF textBoundingSize(const QString& text, const TextAttributes& attributes, QSizeF maxSize,
                        const TextDrawingOptions& options = {});
void drawText(QPainter& painter, const QString& text, const TextAttributes& attributes,
              const QRectF& rect, const TextDrawingOptions& options = {});
void drawTextAtPoint(QPainter& painter, const QString& text, const TextAttributes& attributes,
                     QPointF point);

// The number of lines the text takes within the size.
int numberOfLines(const AttributedString& text, QSizeF maxSize,
                  const TextDrawingOptions& options = {});

// Attributes of one font and colour, with a paragraph style when one differs from the
// default.
TextAttributes textAttributes(const Font& font, const QColor& color,
                              TextAlignment alignment = TextAlignment::Natural,
                              LineBreakMode lineBreakMode = LineBreakMode::WordWrap,
                              double lineSpacing = 0);

}  // namespace gfx
