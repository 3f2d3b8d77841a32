/*
 * Turns an entry's y value into a label, sizes a balloon around it and paints both. Refreshing
 * sets the label, which also fixes the text attributes and the balloon size that later drawing
 * reads. An entry must therefore be refreshed before it is drawn. Outline, offset and number
 * format come from MarkerGeometry.
 */
#include "chartengine/markers/BalloonMarker.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/markers/MarkerGeometry.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {

BalloonMarker::BalloonMarker(NSUIColor color, std::optional<NSUIFont> font, NSUIColor textColor,
                             ui::EdgeInsets insets)
    : color_(std::move(color)),
      font_(std::move(font)),
      textColor_(std::move(textColor)),
      insets_(insets) {}

// Font and text colour are read here, so changing them later shows only after the next setLabel;
// the fill colour is read at each draw.
void BalloonMarker::setLabel(std::optional<QString> label) {
  labelns_ = std::move(label);
  // Attributes that are not set keep the platform's defaults.
  drawAttributes_ = ChartTextAttributes();
  drawAttributes_.paragraphAlignment = NSTextAlignment::center;
  if (const auto labelFont = font()) drawAttributes_.font = *labelFont;
  if (const NSUIColor color = textColor()) drawAttributes_.foregroundColor = *color;
  labelSize_ = labelns_ ? ChartUtils::sizeOfText(*labelns_, drawAttributes_) : QSizeF(0, 0);

  const ui::EdgeInsets room = insets();
  const QSizeF minimum = minimumSize();
  // A 40 × 12 label with insets of 8 left, right and top and 20 at the bottom gives 56 × 40,
  // unless the minimum is larger. Without a label the insets and minimum still count.
  setSize(QSizeF(std::max(minimum.width(), labelSize_.width() + room.left + room.right),
                 std::max(minimum.height(), labelSize_.height() + room.top + room.bottom)));
}

QPointF BalloonMarker::offsetForDrawingAtPos(QPointF point) {
  const QSizeF balloon = size();
  return MarkerGeometry::keptInsideOffset(
      offset(), QPointF(point.x(), point.y() - balloon.height()), effectiveSize(), chartSize());
}

void BalloonMarker::refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                                            const std::shared_ptr<Highlight>&) {
  // A null entry clears the label, which makes drawWithContext paint nothing.
  setLabel(entry ? std::optional<QString>(MarkerGeometry::defaultNumberText(entry->y()))
                 : std::nullopt);
}

void BalloonMarker::drawBalloon(QPainter& context, double left, double top,
                                const NSUIColor& border) {
  const auto outline = MarkerGeometry::balloonOutline(left, top, size(), arrowSize());
  QPainterPath path;
  path.moveTo(outline[0]);
  for (size_t i = 1; i < outline.size(); ++i)
    path.lineTo(outline[i]);
  path.closeSubpath();
  path.setFillRule(Qt::WindingFill);
  // An unset colour skips the fill, and an unset border skips the stroke.
  if (const NSUIColor fill = color()) context.fillPath(path, *fill);
  if (border) context.strokePath(path, QPen(*border, 1.0));
}

void BalloonMarker::drawWithContext(QPainter* context, QPointF point) {
  const auto label = labelns();
  if (!context || !label) return;
  const QPointF offset = offsetForDrawingAtPos(point);
  const QSizeF balloon = size();
  // With a zero offset the balloon is centred on the point and its bottom edge, where the arrow
  // tip is, lies at the point's y.
  const double left = point.x() + offset.x() - balloon.width() / 2;
  const double top = point.y() + offset.y() - balloon.height();

  ChartPainting::SavedState saved(*context);
  drawBalloon(*context, left, top, nullptr);
  const ui::EdgeInsets room = insets();
  // Only the height is reduced by the insets; the text gets the full width and is centred by its
  // paragraph alignment.
  const QSizeF textBox(balloon.width(), balloon.height() - room.top - room.bottom);
  ChartUtils::drawMultilineTextWithSize(context, *label, textBox, QPointF(left, top + room.top),
                                        drawAttributes(), QPointF(0, 0), 0);
}

}  // namespace chartengine
