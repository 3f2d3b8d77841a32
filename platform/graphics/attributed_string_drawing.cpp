#include <QPainter>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/text_layout.h"

namespace gfx {

QSizeF AttributedString::boundingSize(QSizeF maxSize, const TextDrawingOptions& options) const {
  return TextLayout(*this, maxSize, options).usedSize();
}

QSizeF AttributedString::size() const {
  return TextLayout(*this, QSizeF()).usedSize();
}

void AttributedString::draw(QPainter& painter, const QRectF& rect,
                            const TextDrawingOptions& options) const {
  TextLayout(*this, rect.size(), options).draw(painter, rect.topLeft());
}

void AttributedString::drawAtPoint(QPainter& painter, QPointF point) const {
  TextLayout(*this, QSizeF()).draw(painter, point);
}

}  // namespace gfx
