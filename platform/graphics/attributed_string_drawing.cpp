/*
 * Measures and draws through the layout that TextLayout::shared gives for the text, size limit and
 * options.
 */
#include <QPainter>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/text_layout.h"

namespace gfx {

QSizeF AttributedString::boundingSize(QSizeF maxSize, const TextDrawingOptions& options) const {
  return TextLayout::shared(*this, maxSize, options)->usedSize();
}

QSizeF AttributedString::size() const {
  // A default QSizeF has width and height -1, which stands for no limit here.
  return TextLayout::shared(*this, QSizeF())->usedSize();
}

void AttributedString::draw(QPainter& painter, const QRectF& rect,
                            const TextDrawingOptions& options) const {
  // The rectangle's size limits the layout; its corner only places it.
  TextLayout::shared(*this, rect.size(), options)->draw(painter, rect.topLeft());
}

void AttributedString::drawAtPoint(QPainter& painter, QPointF point) const {
  TextLayout::shared(*this, QSizeF())->draw(painter, point);
}

}  // namespace gfx
