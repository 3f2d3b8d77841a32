/*
 * Draws the x axis of a horizontal bar chart, whose labels form a column beside the content and
 * whose grid and limit lines run across it. computeAxisWithMin picks the value range for the
 * entries and computeSize measures the label column, whose width the view then reserves in its
 * offsets. The drawing methods turn an x value into a pixel y through the transformer's matrix and
 * take their horizontal positions from the content edges. The methods return without drawing when
 * an object they need is gone.
 */
#include "chartengine/kinds/bar/XAxisRendererHorizontalBarChart.h"

#include <QPainter>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/kinds/bar/LimitLinePainting.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// Label columns are padded by this many x offsets.
constexpr double kLabelPadding = 3.5;
// Added to a limit line's own x offset to keep its label off the content edge.
constexpr double kLimitLabelInset = 4.0;

}  // namespace

XAxisRendererHorizontalBarChart::XAxisRendererHorizontalBarChart(
    std::shared_ptr<ViewPortHandler> viewPortHandler, std::shared_ptr<XAxis> xAxis,
    std::shared_ptr<Transformer> transformer, std::weak_ptr<BarChartDataProvider> chart)
    : XAxisRenderer(std::move(viewPortHandler), std::move(xAxis), std::move(transformer)),
      chart_(std::move(chart)) {}

std::shared_ptr<XAxis> XAxisRendererHorizontalBarChart::horizontalXAxis() const {
  // Gives null when the stored axis is not an XAxis, so each caller tests the result.
  return std::dynamic_pointer_cast<XAxis>(axis());
}

void XAxisRendererHorizontalBarChart::computeAxisWithMin(double min, double max, bool inverted) {
  const auto handler = viewPortHandler();
  if (!handler) return;
  const auto converter = transformer();
  if (converter && handler->contentWidth() > 10 && !handler->isFullyZoomedOutX()) {
    // Both edges are converted at the same horizontal position, since only the vertical coordinate
    // carries an x value.
    const QPointF bottom =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentBottom()));
    const QPointF top =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentTop()));
    // Entry x normally grows upward, so the bottom edge gives the minimum; an inverted axis takes
    // it from the top edge.
    min = inverted ? top.y() : bottom.y();
    max = inverted ? bottom.y() : top.y();
  }
  computeAxisValuesWithMin(min, max);
}

void XAxisRendererHorizontalBarChart::computeSize() {
  const auto axis = horizontalXAxis();
  if (!axis) return;
  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const QSizeF size = ChartUtils::sizeOfText(axis->getLongestLabel(), attributes);
  const double w = size.width();
  const double h = size.height();
  // The padding widens the column only. With an x offset of 5 it is 17.5, while the heights stay
  // as measured.
  const double padding = axis->xOffset() * kLabelPadding;
  const double angle = axis->labelRotationAngle() * ChartUtils::Math::degreesToRadians;
  // These are the sides of the upright box around the turned label. A label of 40 by 10 turned by
  // 90 degrees needs 10 by 40, and with a padding of 17.5 its stored rotated width is 28.
  const double rotatedWidth = std::fabs(w * std::cos(angle)) + std::fabs(h * std::sin(angle));
  const double rotatedHeight = std::fabs(w * std::sin(angle)) + std::fabs(h * std::cos(angle));
  axis->setLabelWidth(std::floor(w + padding));
  axis->setLabelHeight(h);
  axis->setLabelRotatedWidth(std::round(rotatedWidth + padding));
  axis->setLabelRotatedHeight(std::round(rotatedHeight));
}

void XAxisRendererHorizontalBarChart::renderAxisLabels(QPainter* context) {
  const auto axis = horizontalXAxis();
  const auto handler = viewPortHandler();
  const auto owner = chart();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawLabelsEnabled()) return;
  if (!owner || !owner->data()) return;
  const double xOffset = axis->xOffset();
  // Anchors are fractions of the label's size: (0, 0.5) puts the middle of its left edge on the
  // point, (1, 0.5) the middle of its right edge.
  const QPointF leftEdgeAt(0, 0.5);
  const QPointF rightEdgeAt(1, 0.5);
  // The anchor decides which way the text extends from its position. With the content's right edge
  // at 300 and an offset of 5, top labels start at 305 and run outward, while topInside labels end
  // at 295 and run inward.
  switch (axis->labelPosition()) {
    case XAxis::LabelPosition::top:
      drawLabels(context, handler->contentRight() + xOffset, leftEdgeAt);
      break;
    case XAxis::LabelPosition::topInside:
      drawLabels(context, handler->contentRight() - xOffset, rightEdgeAt);
      break;
    case XAxis::LabelPosition::bottom:
      drawLabels(context, handler->contentLeft() - xOffset, rightEdgeAt);
      break;
    case XAxis::LabelPosition::bottomInside:
      drawLabels(context, handler->contentLeft() + xOffset, leftEdgeAt);
      break;
    case XAxis::LabelPosition::topAndBottom:
      drawLabels(context, handler->contentRight() + xOffset, leftEdgeAt);
      drawLabels(context, handler->contentLeft() - xOffset, rightEdgeAt);
      break;
  }
}

void XAxisRendererHorizontalBarChart::drawLabels(QPainter* context, double pos, QPointF anchor) {
  const auto axis = horizontalXAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter) return;

  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const NSUIColor textColor = axis->labelTextColor();
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  const double angle = axis->labelRotationAngle() * ChartUtils::Math::degreesToRadians;
  const bool centering = axis->isCenterAxisLabelsEnabled();
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  const auto formatter = axis->valueFormatter();

  const std::vector<double>& entries = axis->entries();
  const std::vector<double>& centered = axis->centeredEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Centring moves only the position; the text below is still made from entries[i]. An index
    // without a centred entry falls back to the entry itself.
    const double value = centering && i < centered.size() ? centered[i] : entries[i];
    // The first coordinate can be 0 because only the y of the mapped point is used.
    const double y = mapValuePoint(matrix, 0, value).y();
    if (!handler->isInBoundsY(y) || !formatter) continue;
    drawLabel(context, formatter->stringForValue(entries[i], axis.get()), pos, y, attributes,
              anchor, angle);
  }
}

void XAxisRendererHorizontalBarChart::drawLabel(QPainter* context, const QString& formattedLabel,
                                                double x, double y,
                                                const ChartTextAttributes& attributes,
                                                QPointF anchor, double angleRadians) {
  ChartUtils::drawAnchoredText(context, formattedLabel, QPointF(x, y), attributes, anchor,
                               angleRadians);
}

QRectF XAxisRendererHorizontalBarChart::gridClippingRect() const {
  const auto handler = viewPortHandler();
  if (!handler) return QRectF(0, 0, 0, 0);
  const auto currentAxis = axis();
  const double half = currentAxis ? currentAxis->gridLineWidth() / 2 : 0.0;
  // Widened by half a line above and below, so that a grid line lying exactly on the content's
  // edge keeps its full thickness.
  return handler->contentRect().adjusted(0, -half, 0, half);
}

void XAxisRendererHorizontalBarChart::drawGridLine(QPainter* context, double, double y) {
  const auto handler = viewPortHandler();
  if (!context || !handler || !handler->isInBoundsY(y)) return;
  // The given x is unused, as a grid line spans the whole content width at its y.
  strokeLine(*context, QPointF(handler->contentLeft(), y), QPointF(handler->contentRight(), y));
}

void XAxisRendererHorizontalBarChart::renderAxisLine(QPainter* context) {
  const auto axis = horizontalXAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawAxisLineEnabled()) return;
  ChartPainting::SavedState saved(*context);
  applyAxisLineStyle(*context, *axis);
  beginLineBatch();
  const XAxis::LabelPosition position = axis->labelPosition();
  // Two separate tests rather than an either-or, so that topAndBottom draws a line at both edges.
  if (position == XAxis::LabelPosition::top || position == XAxis::LabelPosition::topInside ||
      position == XAxis::LabelPosition::topAndBottom) {
    strokeLine(*context, QPointF(handler->contentRight(), handler->contentTop()),
               QPointF(handler->contentRight(), handler->contentBottom()));
  }
  if (position == XAxis::LabelPosition::bottom || position == XAxis::LabelPosition::bottomInside ||
      position == XAxis::LabelPosition::topAndBottom) {
    strokeLine(*context, QPointF(handler->contentLeft(), handler->contentTop()),
               QPointF(handler->contentLeft(), handler->contentBottom()));
  }
  strokeLineBatch(*context);
}

void XAxisRendererHorizontalBarChart::renderLimitLines(QPainter* context) {
  const auto axis = horizontalXAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter || axis->limitLines().empty()) return;
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  // A copy: drawing must not be disturbed by changes to the axis's list.
  const AxisBase::LimitLines lines = axis->limitLines();
  for (const auto& line : lines) {
    if (!line || !line->isEnabled()) continue;
    // Saved anew for each line, so that its pen and clip end with the iteration. Clips are
    // intersected, and without this a thin line's clip would also cut the thicker lines after it.
    ChartPainting::SavedState saved(*context);
    const double half = line->lineWidth() / 2;
    context->setClipRect(handler->contentRect().adjusted(0, -half, 0, half), Qt::IntersectClip);
    const double y = mapValuePoint(matrix, 0, line->limit()).y();
    // The buffer is overwritten for each line and has to be filled before the stroke that reads
    // it.
    limitLineSegmentsBuffer_ = {QPointF(handler->contentLeft(), y),
                                QPointF(handler->contentRight(), y)};
    LimitLinePainting::strokeLine(*context, *line, limitLineSegmentsBuffer_);

    const QString label = line->label();
    if (!line->isDrawLabelEnabled() || label.isEmpty()) continue;
    const ChartTextAttributes attributes = LimitLinePainting::labelAttributes(*line);
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    // The offsets keep the label clear of the edge and of the line. With a line height of 12, a
    // width of 2 and a y offset of 5, yOffset is 19.
    const double xOffset = kLimitLabelInset + line->xOffset();
    const double yOffset = lineHeight + line->lineWidth() + line->yOffset();
    QPointF point;
    NSTextAlignment alignment = NSTextAlignment::left;
    // For a line at y = 100 and a yOffset of 19, the top positions put the label at 81. The bottom
    // ones take the line height off again, as the text hangs down from its point, and put it at
    // 107. On the right, right alignment makes the text end at the point instead of running out of
    // the content.
    switch (line->labelPosition()) {
      case ChartLimitLine::LabelPosition::rightTop:
        point = QPointF(handler->contentRight() - xOffset, y - yOffset);
        alignment = NSTextAlignment::right;
        break;
      case ChartLimitLine::LabelPosition::rightBottom:
        point = QPointF(handler->contentRight() - xOffset, y + yOffset - lineHeight);
        alignment = NSTextAlignment::right;
        break;
      case ChartLimitLine::LabelPosition::leftTop:
        point = QPointF(handler->contentLeft() + xOffset, y - yOffset);
        break;
      case ChartLimitLine::LabelPosition::leftBottom:
        point = QPointF(handler->contentLeft() + xOffset, y + yOffset - lineHeight);
        break;
    }
    ChartUtils::drawAlignedText(context, label, point, alignment, attributes);
  }
}

}  // namespace chartengine
