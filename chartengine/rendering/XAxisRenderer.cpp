/*
 * Turns the visible x range into axis entries and paints what belongs to them: labels, axis line,
 * vertical grid lines and limit lines. A range passes from computeAxisWithMin through
 * computeAxisValuesWithMin to computeSize, which writes the measured label sizes back into the
 * axis. Labels placed inside the content are positioned from those sizes, so the computation has
 * to run before the labels are drawn. The render methods fetch the axis, viewport and transformer
 * afresh on each call and return without drawing if one they need is missing.
 */
#include "chartengine/rendering/XAxisRenderer.h"

#include <QPainter>
#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

XAxisRenderer::XAxisRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler,
                             std::shared_ptr<XAxis> xAxis, std::shared_ptr<Transformer> transformer)
    : AxisRendererBase(std::move(viewPortHandler), std::move(transformer), std::move(xAxis)) {}

// The base keeps the axis under its general type. The cast gives null when there is no axis or it
// is not an XAxis, so each caller tests the result.
std::shared_ptr<XAxis> XAxisRenderer::xAxis() const {
  return std::dynamic_pointer_cast<XAxis>(axis());
}

void XAxisRenderer::computeAxisWithMin(double min, double max, bool inverted) {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  // When zoomed in, the values at the content's left and right edges replace the given range, so
  // entries are computed for what is on screen. With a content width of 10 or less, or fully
  // zoomed out, the range passes through unchanged.
  if (converter && handler && handler->contentWidth() > 10 && !handler->isFullyZoomedOutX()) {
    const QPointF left =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentTop()));
    const QPointF right =
        converter->valueForTouchPoint(QPointF(handler->contentRight(), handler->contentTop()));
    // On an inverted axis the larger value is at the left edge, so the ends are swapped to keep
    // min below max: with 90 at the left and 10 at the right, min is 10 and max 90.
    min = inverted ? right.x() : left.x();
    max = inverted ? left.x() : right.x();
  }
  computeAxisValuesWithMin(min, max);
}

void XAxisRenderer::computeAxisValuesWithMin(double min, double max) {
  AxisRendererBase::computeAxisValuesWithMin(min, max);
  // Measured last, so that the longest label is looked up after the base has handled the new
  // range.
  computeSize();
}

// Measures only the longest label and lets it stand for all of them. The rotated height stored
// here is what renderAxisLabels uses to keep inside labels clear of the content's edge.
void XAxisRenderer::computeSize() {
  const auto axis = xAxis();
  if (!axis) return;
  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const QSizeF size = ChartUtils::sizeOfText(axis->getLongestLabel(), attributes);
  const QSizeF rotated = ChartUtils::rotatedSizeDegrees(size, axis->labelRotationAngle());
  axis->setLabelWidth(size.width());
  axis->setLabelHeight(size.height());
  axis->setLabelRotatedWidth(rotated.width());
  axis->setLabelRotatedHeight(rotated.height());
}

void XAxisRenderer::renderAxisLabels(QPainter* context) {
  const auto axis = xAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawLabelsEnabled()) return;
  const double yOffset = axis->yOffset();
  // Anchors are fractions of the label's size: (0.5, 1.0) puts its bottom centre on the given
  // position, so the label stands above it, and (0.5, 0.0) puts its top centre there, so it hangs
  // below.
  const QPointF above(0.5, 1.0);
  const QPointF below(0.5, 0.0);
  switch (axis->labelPosition()) {
    case XAxis::LabelPosition::top:
      drawLabels(context, handler->contentTop() - yOffset, above);
      break;
    case XAxis::LabelPosition::topInside:
      // The label still stands on its position, so its height is added to bring it inside. With a
      // content top of 20, an offset of 4 and a height of 12 the position is 36, and the label
      // covers 24 to 36.
      drawLabels(context, handler->contentTop() + yOffset + axis->labelRotatedHeight(), above);
      break;
    case XAxis::LabelPosition::bottom:
      drawLabels(context, handler->contentBottom() + yOffset, below);
      break;
    case XAxis::LabelPosition::bottomInside:
      // The mirror case: with a content bottom of 300, an offset of 4 and a height of 12 the
      // position is 284, and the label covers 284 to 296.
      drawLabels(context, handler->contentBottom() - yOffset - axis->labelRotatedHeight(), below);
      break;
    case XAxis::LabelPosition::topAndBottom:
      drawLabels(context, handler->contentTop() - yOffset, above);
      drawLabels(context, handler->contentBottom() + yOffset, below);
      break;
  }
}

void XAxisRenderer::drawLabels(QPainter* context, double pos, QPointF anchor) {
  const auto axis = xAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter) return;

  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const NSUIColor textColor = axis->labelTextColor();
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  attributes.paragraphAlignment = NSTextAlignment::center;
  const double angle = axis->labelRotationAngle() * ChartUtils::Math::degreesToRadians;
  const bool centering = axis->isCenterAxisLabelsEnabled();
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  // With word wrap on, the width limit follows the zoom, as matrix.a is the number of pixels per x
  // unit: a share of 0.5 at 80 pixels per unit gives 40. With it off, both dimensions are 0.
  const QSizeF maximumSize(
      axis->isWordWrapEnabled() ? axis->wordWrapWidthPercent() * matrix.a : 0.0, 0.0);
  const bool avoidClipping = axis->isAvoidFirstLastClippingEnabled();
  const auto formatter = axis->valueFormatter();

  const std::vector<double>& entries = axis->entries();
  const std::vector<double>& centered = axis->centeredEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Centring changes only where a label is drawn; its text below is still made from the entry
    // itself. An entry without a centred counterpart falls back to its own position.
    const double value = centering && i < centered.size() ? centered[i] : entries[i];
    double x = mapValuePoint(matrix, value, 0).x();
    // Tested before the text is formatted, so labels outside the viewport cost no formatting or
    // measuring.
    if (!handler->isInBoundsX(x)) continue;

    const QString label = formatter ? formatter->stringForValue(entries[i], axis.get()) : QString();
    if (avoidClipping) {
      const qint64 count = axis->entryCount();
      const qint64 index = static_cast<qint64>(i);
      // First and last refer to the whole entry list, not to the labels in view. A single entry
      // fails the count test and is treated as the first one below.
      if (index == count - 1 && count > 1) {
        const double width = ChartUtils::boundingSizeOfText(label, maximumSize, attributes).width();
        // Example: with a right offset of 10, a chart width of 300 and a label 40 wide at x 285,
        // 40 exceeds 20 and 325 exceeds 300, so x becomes 265 and the centred label ends at 285.
        if (width > handler->offsetRight() * 2 && x + width > handler->chartWidth()) {
          x -= width / 2;
        }
      } else if (index == 0) {
        // The first label moves by half its width without any test, so that it starts at its
        // entry's x instead of being centred on it.
        x += ChartUtils::boundingSizeOfText(label, maximumSize, attributes).width() / 2;
      }
    }
    drawLabel(context, label, x, pos, attributes, maximumSize, anchor, angle);
  }
}

void XAxisRenderer::drawLabel(QPainter* context, const QString& formattedLabel, double x, double y,
                              const ChartTextAttributes& attributes, QSizeF constrainedToSize,
                              QPointF anchor, double angleRadians) {
  const QSizeF size = ChartUtils::boundingSizeOfText(formattedLabel, constrainedToSize, attributes);
  ChartUtils::drawMultilineTextWithSize(context, formattedLabel, size, QPointF(x, y), attributes,
                                        anchor, angleRadians);
}

void XAxisRenderer::renderAxisLine(QPainter* context) {
  const auto axis = xAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawAxisLineEnabled()) return;
  ChartPainting::SavedState saved(*context);
  applyAxisLineStyle(*context, *axis);
  beginLineBatch();
  const XAxis::LabelPosition position = axis->labelPosition();
  // topAndBottom satisfies both this test and the next, so it gets a line on each edge.
  if (position == XAxis::LabelPosition::top || position == XAxis::LabelPosition::topInside ||
      position == XAxis::LabelPosition::topAndBottom) {
    strokeLine(*context, QPointF(handler->contentLeft(), handler->contentTop()),
               QPointF(handler->contentRight(), handler->contentTop()));
  }
  if (position == XAxis::LabelPosition::bottom || position == XAxis::LabelPosition::bottomInside ||
      position == XAxis::LabelPosition::topAndBottom) {
    strokeLine(*context, QPointF(handler->contentLeft(), handler->contentBottom()),
               QPointF(handler->contentRight(), handler->contentBottom()));
  }
  strokeLineBatch(*context);
}

QRectF XAxisRenderer::gridClippingRect() const {
  const auto handler = viewPortHandler();
  if (!handler) return QRectF(0, 0, 0, 0);
  const auto currentAxis = axis();
  const double half = currentAxis ? currentAxis->gridLineWidth() / 2 : 0.0;
  return handler->contentRect().adjusted(-half, 0, half, 0);
}

void XAxisRenderer::renderGridLines(QPainter* context) {
  const auto axis = xAxis();
  const auto converter = transformer();
  if (!context || !axis || !converter || !axis->isDrawGridLinesEnabled() || !axis->isEnabled()) {
    return;
  }
  ChartPainting::SavedState saved(*context);
  applyGridLineStyle(*context, *axis, gridClippingRect());
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  beginLineBatch();
  for (const double entry : axis->entries()) {
    const QPointF point = mapValuePoint(matrix, entry, entry);
    drawGridLine(context, point.x(), point.y());
  }
  strokeLineBatch(*context);
}

// The y is ignored: a vertical grid line spans the full content height whatever value was mapped.
void XAxisRenderer::drawGridLine(QPainter* context, double x, double) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  if (x >= handler->contentLeft() && x <= handler->chartWidth()) {
    strokeLine(*context, QPointF(x, handler->contentTop()), QPointF(x, handler->contentBottom()));
  }
}

// Does not ask whether the axis is enabled, so limit lines are drawn even on a disabled axis.
void XAxisRenderer::renderLimitLines(QPainter* context) {
  const auto axis = xAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter || axis->limitLines().empty()) return;
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  // A copy: drawing must not be disturbed by changes to the axis's list.
  const AxisBase::LimitLines lines = axis->limitLines();
  for (const auto& line : lines) {
    if (!line || !line->isEnabled()) continue;
    // Saved anew for each line because IntersectClip can only shrink the clip. Without a restore
    // between lines, each line would be cut by the clips of those before it.
    ChartPainting::SavedState saved(*context);
    const double half = line->lineWidth() / 2;
    context->setClipRect(handler->contentRect().adjusted(-half, 0, half, 0), Qt::IntersectClip);
    // Only x matters here; neither of the two drawing methods below reads the y.
    const QPointF position = mapValuePoint(matrix, line->limit(), 0);
    renderLimitLineLine(context, *line, position);
    renderLimitLineLabel(context, *line, position, line->yOffset() + 2);
  }
}

void XAxisRenderer::renderLimitLineLine(QPainter* context, const ChartLimitLine& limitLine,
                                        QPointF position) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  ChartPainting::setStrokeColor(*context, limitLine.lineColor());
  ChartPainting::setLineWidth(*context, limitLine.lineWidth());
  ChartPainting::setLineDash(*context, limitLine.lineDashPhase(), limitLine.lineDashLengths());
  // The member array is overwritten for each line, so it has to be stroked before the next line is
  // prepared.
  limitLineSegmentsBuffer_ = {QPointF(position.x(), handler->contentTop()),
                              QPointF(position.x(), handler->contentBottom())};
  ChartPainting::strokeLineSegments(*context, limitLineSegmentsBuffer_.data(), 2);
}

void XAxisRenderer::renderLimitLineLabel(QPainter* context, const ChartLimitLine& limitLine,
                                         QPointF position, double yOffset) {
  const auto handler = viewPortHandler();
  const QString label = limitLine.label();
  if (!context || !handler || !limitLine.isDrawLabelEnabled() || label.isEmpty()) return;
  ChartTextAttributes attributes;
  attributes.font = limitLine.valueFont();
  const NSUIColor textColor = limitLine.valueTextColor();
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  const double lineHeight = ChartPainting::lineHeight(attributes.font);
  const double xOffset = limitLine.lineWidth() + limitLine.xOffset();

  QPointF topLeft;
  switch (limitLine.labelPosition()) {
    case ChartLimitLine::LabelPosition::rightTop:
      topLeft = QPointF(position.x() + xOffset, handler->contentTop() + yOffset);
      break;
    case ChartLimitLine::LabelPosition::rightBottom:
      topLeft = QPointF(position.x() + xOffset, handler->contentBottom() - lineHeight - yOffset);
      break;
    case ChartLimitLine::LabelPosition::leftTop: {
      const double width = ChartUtils::sizeOfText(label, attributes).width();
      // The text is drawn left-aligned from its top left corner, so left positions subtract its
      // width: at x 100 with an offset of 7 and a width of 40 it starts at 53 and ends at 93.
      topLeft = QPointF(position.x() - xOffset - width, handler->contentTop() + yOffset);
      break;
    }
    case ChartLimitLine::LabelPosition::leftBottom: {
      const double width = ChartUtils::sizeOfText(label, attributes).width();
      topLeft =
          QPointF(position.x() - xOffset - width, handler->contentBottom() - lineHeight - yOffset);
      break;
    }
  }
  ChartUtils::drawAlignedText(context, label, topLeft, NSTextAlignment::left, attributes);
}

}  // namespace chartengine
