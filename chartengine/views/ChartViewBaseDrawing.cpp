/*
 * Paints the parts of a chart view that do not depend on the chart kind: the no-data texts, the
 * description and the markers of highlighted entries. Painting enters through draw(), which
 * publishes the painter as the current graphics context, and drawRect() fetches it from there.
 * With data present, drawRect() only makes sure the offsets exist; without data it paints the
 * centred texts. The description and marker passes are not called here and take their context as
 * an argument.
 */
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ChartViewBase.h"
#include "chartengine/views/IChartMarker.h"

namespace chartengine {
namespace {

double lineHeight(const NSUIFont& font) {
  return QFontMetricsF(font).lineSpacing();
}

ChartTextAttributes attributesWith(const NSUIFont& font, const NSUIColor& color) {
  ChartTextAttributes attributes;
  attributes.font = font;
  // An unset colour leaves the attributes' own default foreground in place.
  if (color) attributes.foregroundColor = *color;
  return attributes;
}

}  // namespace

void ChartViewBase::draw(QPainter& painter, const QRectF& rect) {
  // A chart's context starts as a fresh graphics context does: strokes end flat at their ends
  // (Qt's default square cap lengthens every line and turns the empty dashes of a pattern
  // such as 5, 5, 0 into dots).
  painter.save();
  QPen pen = painter.pen();
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  // The push must be matched by the pop below, before restore(), so that the current context is
  // this painter only while drawRect() runs.
  NSUIGraphicsPushContext(&painter);
  drawRect(rect);
  NSUIGraphicsPopContext();
  painter.restore();
}

void ChartViewBase::drawRect(const QRectF&) {
  QPainter* context = NSUIGraphicsGetCurrentContext();
  if (!context) return;
  if (data()) {
    // The flag limits the offset calculation to one run until something resets it, so repaints
    // with unchanged data skip that work.
    if (!offsetsCalculated_) {
      calculateOffsets();
      offsetsCalculated_ = true;
    }
    return;
  }
  drawNoDataTexts(context);
}

void ChartViewBase::drawNoDataTexts(QPainter* context) {
  const QSizeF size = bounds().size();
  context->save();
  const QString text = noDataText();
  const std::optional<QString> description = noDataTextDescription();
  const bool hasText = !text.isEmpty();
  const bool hasDescription = description && !description->isEmpty();
  const NSUIFont font = infoFont();
  const double line = lineHeight(font);
  // An empty text takes no height, so a single remaining line is still centred. With a view height
  // of 200 and a line height of 20, two texts start at y = 80 and 100, one text at y = 90.
  const double textHeight = (hasText ? line : 0.0) + (hasDescription ? line : 0.0);
  double y = (size.height() - textHeight) * 0.5;
  const ChartTextAttributes attributes = attributesWith(font, infoTextColor());

  for (const QString* lineText :
       {hasText ? &text : nullptr, hasDescription ? &*description : nullptr}) {
    if (!lineText) continue;
    const double width = ChartUtils::sizeOfText(*lineText, attributes).width();
    ChartUtils::drawAlignedText(context, *lineText, QPointF(size.width() * 0.5 - width * 0.5, y),
                                NSTextAlignment::left, attributes);
    y += line;
  }
  context->restore();
}

void ChartViewBase::drawDescriptionWithContext(QPainter* context) {
  const QString text = descriptionText();
  if (text.isEmpty()) return;
  const QSizeF size = bounds().size();
  ChartTextAttributes attributes;
  if (const auto font = descriptionFont()) attributes.font = *font;
  if (const auto color = descriptionTextColor()) attributes.foregroundColor = *color;

  QPointF anchor;
  if (const auto position = descriptionTextPosition()) {
    anchor = *position;
  } else {
    const auto handler = viewPortHandler();
    // Without an explicit position a viewport handler must be set. With width 300 and a right
    // offset of 20 the anchor's x is 270; the line height is taken off y to leave room for one
    // line of text.
    anchor = QPointF(size.width() - handler->offsetRight() - 10,
                     size.height() - handler->offsetBottom() - 10 - lineHeight(attributes.font));
  }
  const NSTextAlignment align = descriptionTextAlign();
  // Alignment is relative to the anchor and is applied by shifting x, which is why the text is
  // then drawn left-aligned. A right-aligned text 80 wide anchored at 270 starts at 190.
  if (align == NSTextAlignment::center) {
    anchor.rx() -= ChartUtils::sizeOfText(text, attributes).width() * 0.5;
  } else if (align == NSTextAlignment::right) {
    anchor.rx() -= ChartUtils::sizeOfText(text, attributes).width();
  }
  ChartUtils::drawAlignedText(context, text, anchor, NSTextAlignment::left, attributes);
}

void ChartViewBase::setDescriptionTextPositionWithX(double x, double y) {
  setDescriptionTextPosition(QPointF(x, y));
}

void ChartViewBase::drawMarkersWithContext(QPainter* context) {
  const auto chartMarker = marker();
  if (!chartMarker || !isDrawMarkersEnabled() || !valuesToHighlight()) return;

  // Iterating over a copy keeps the loop valid if marker code replaces the stored highlights while
  // drawing.
  const Highlights highlights = indicesToHighlight_;
  for (const auto& highlight : highlights) {
    const auto current = data();
    if (!highlight || !current) continue;
    const auto set = current->getDataSetByIndex(highlight->dataSetIndex());
    if (!set) continue;
    const auto entry = current->entryForHighlight(*highlight);
    if (!entry) continue;

    // While an x animation reveals the data, only entries already revealed get a marker. The
    // count is compared as a double: a phase of any size needs no integer conversion.
    const double entryIndex = static_cast<double>(set->entryIndexWithEntry(entry));
    // With 10 entries and a phase of 0.55 this gives 5, so index 5 passes and index 6 is skipped.
    const double revealed =
        std::trunc(static_cast<double>(set->entryCount()) * chartAnimator()->phaseX());
    if (std::isnan(revealed) || entryIndex > revealed) continue;

    const QPointF position = getMarkerPositionWithHighlight(*highlight);
    if (!viewPortHandler()->isInBoundsWithX(position.x(), position.y())) continue;
    // The marker is one object shared by all highlights, so its content must be refreshed before
    // each draw.
    chartMarker->refreshContentWithEntry(entry, highlight);
    chartMarker->drawWithContext(context, position);
  }
}

// Relies on the draw coordinates already stored in the highlight; nothing is computed from the
// entry's values here.
QPointF ChartViewBase::getMarkerPositionWithHighlight(const Highlight& highlight) {
  return QPointF(highlight.drawX(), highlight.drawY());
}

}  // namespace chartengine
