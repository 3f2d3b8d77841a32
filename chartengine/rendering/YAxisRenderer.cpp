/*
 * Paints a vertical axis: its line, horizontal grid lines, zero line, limit lines and labels. Grid
 * lines and labels both start from entryPixelPositions, which maps the axis's entries to pixels in
 * entry order, so a position and a label text belong together by index. Limit lines and the zero
 * line are mapped separately from their own values. Nothing is computed about the range here; the
 * entries are read from the axis as they stand when a render method runs.
 */
#include "chartengine/rendering/YAxisRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// Horizontal gap between a limit line's label and the content's edge, added to the line's own x
// offset.
constexpr double kLimitLabelInset = 4.0;
// Labels stand this share of a line above their value's line.
constexpr double kLabelRaise = 2.5;

}  // namespace

YAxisRenderer::YAxisRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler,
                             std::shared_ptr<YAxis> yAxis, std::shared_ptr<Transformer> transformer)
    : AxisRendererBase(std::move(viewPortHandler), std::move(transformer), std::move(yAxis)) {}

// Null when the axis is missing or is not a YAxis; callers test for that.
std::shared_ptr<YAxis> YAxisRenderer::yAxis() const {
  return std::dynamic_pointer_cast<YAxis>(axis());
}

void YAxisRenderer::renderAxisLine(QPainter* context) {
  const auto axis = yAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawAxisLineEnabled()) return;
  ChartPainting::SavedState saved(*context);
  applyAxisLineStyle(*context, *axis);
  // Any side other than right counts as left, here and in renderAxisLabels.
  const double x = axis->axisDependency() == AxisDependency::right ? handler->contentRight()
                                                                   : handler->contentLeft();
  strokeLine(*context, QPointF(x, handler->contentTop()), QPointF(x, handler->contentBottom()));
}

// Returns one point per entry, in the same order, which drawYAxisLabels relies on. Only the y is
// of use, as the x fed into the mapping is a constant 0. Without an axis or a transformer the list
// is empty, and no grid lines or labels are drawn.
std::vector<QPointF> YAxisRenderer::entryPixelPositions() const {
  const auto axis = yAxis();
  const auto converter = transformer();
  if (!axis || !converter) return {};
  const std::vector<double>& entries = axis->entries();
  std::vector<QPointF> positions;
  positions.reserve(entries.size());
  for (const double entry : entries)
    positions.emplace_back(0, entry);
  converter->convertValuePointsToPixels(positions);
  return positions;
}

QRectF YAxisRenderer::gridClippingRect() const {
  const auto handler = viewPortHandler();
  if (!handler) return QRectF(0, 0, 0, 0);
  const auto currentAxis = axis();
  // The extra half line above and below keeps a grid line on the top or bottom edge at its full
  // thickness.
  const double half = currentAxis ? currentAxis->gridLineWidth() / 2 : 0.0;
  return handler->contentRect().adjusted(0, -half, 0, half);
}

void YAxisRenderer::renderGridLines(QPainter* context) {
  const auto axis = yAxis();
  if (!context || !axis || !axis->isEnabled()) return;
  // The block limits how long the saved painter state lives, so the grid's style and clip are gone
  // before the zero line is drawn.
  if (axis->isDrawGridLinesEnabled()) {
    const std::vector<QPointF> positions = entryPixelPositions();
    ChartPainting::SavedState saved(*context);
    applyGridLineStyle(*context, *axis, gridClippingRect());
    beginLineBatch();
    for (const QPointF& position : positions)
      drawGridLine(context, position);
    strokeLineBatch(*context);
  }
  // Independent of the grid switch: the zero line appears even with grid lines turned off, as long
  // as the axis is enabled.
  if (axis->drawZeroLineEnabled()) drawZeroLine(context);
}

void YAxisRenderer::drawGridLine(QPainter* context, QPointF position) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  strokeLine(*context, QPointF(handler->contentLeft(), position.y()),
             QPointF(handler->contentRight(), position.y()));
}

// Does not look at the axis's enabled or zero line switches itself; renderGridLines tests both
// before calling.
void YAxisRenderer::drawZeroLine(QPainter* context) {
  const auto axis = yAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter) return;
  const NSUIColor color = axis->zeroLineColor();
  if (!color) return;
  ChartPainting::SavedState saved(*context);
  const double half = axis->zeroLineWidth() / 2;
  context->setClipRect(handler->contentRect().adjusted(0, half, 0, -half), Qt::IntersectClip);
  ChartPainting::setStrokeColor(*context, color);
  ChartPainting::setLineWidth(*context, axis->zeroLineWidth());
  ChartPainting::setLineDash(*context, axis->zeroLineDashPhase(), axis->zeroLineDashLengths());
  const double y = converter->pixelForValuesWithX(0, 0).y() - 1;
  QPainterPath path;
  path.moveTo(handler->contentLeft(), y);
  path.lineTo(handler->contentRight(), y);
  context->strokePath(path, context->pen());
}

void YAxisRenderer::renderLimitLines(QPainter* context) {
  const auto axis = yAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter || axis->limitLines().empty()) return;
  ChartPainting::SavedState savedAll(*context);
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  // A copy: drawing must not be disturbed by changes to the axis's list.
  const AxisBase::LimitLines lines = axis->limitLines();
  for (const auto& line : lines) {
    if (!line || !line->isEnabled()) continue;
    // Restored at the end of each pass, including the early continue for lines without a label.
    // Otherwise the intersected clips would add up from line to line.
    ChartPainting::SavedState saved(*context);
    const double half = line->lineWidth() / 2;
    // The clip stays in force for the label too, so label text reaching past the content rectangle
    // is cut off.
    context->setClipRect(handler->contentRect().adjusted(0, -half, 0, half), Qt::IntersectClip);

    const double y = mapValuePoint(matrix, 0, line->limit()).y();
    limitLineSegmentsBuffer_ = {QPointF(handler->contentLeft(), y),
                                QPointF(handler->contentRight(), y)};
    ChartPainting::setStrokeColor(*context, line->lineColor());
    ChartPainting::setLineWidth(*context, line->lineWidth());
    ChartPainting::setLineDash(*context, line->lineDashPhase(), line->lineDashLengths());
    ChartPainting::strokeLineSegments(*context, limitLineSegmentsBuffer_.data(), 2);

    const QString label = line->label();
    if (!line->isDrawLabelEnabled() || label.isEmpty()) continue;
    ChartTextAttributes attributes;
    attributes.font = line->valueFont();
    const NSUIColor textColor = line->valueTextColor();
    attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    const double xOffset = kLimitLabelInset + line->xOffset();
    const double yOffset = line->lineWidth() + lineHeight + line->yOffset();
    // Needed for the right positions, where the left-aligned text has to start its full width
    // before the inset edge.
    const double width = ChartUtils::sizeOfText(label, attributes).width();
    QPointF topLeft;
    switch (line->labelPosition()) {
      case ChartLimitLine::LabelPosition::rightTop:
        topLeft = QPointF(handler->contentRight() - xOffset - width, y - yOffset);
        break;
      case ChartLimitLine::LabelPosition::rightBottom:
        topLeft = QPointF(handler->contentRight() - xOffset - width, y + yOffset - lineHeight);
        break;
      case ChartLimitLine::LabelPosition::leftTop:
        topLeft = QPointF(handler->contentLeft() + xOffset, y - yOffset);
        break;
      case ChartLimitLine::LabelPosition::leftBottom:
        topLeft = QPointF(handler->contentLeft() + xOffset, y + yOffset - lineHeight);
        break;
    }
    ChartUtils::drawAlignedText(context, label, topLeft, NSTextAlignment::left, attributes);
  }
}

void YAxisRenderer::renderAxisLabels(QPainter* context) {
  const auto axis = yAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawLabelsEnabled()) return;
  const double xOffset = axis->xOffset();
  const double lineHeight = ChartPainting::lineHeight(axis->labelFont());
  const bool left = axis->axisDependency() != AxisDependency::right;
  const bool outside = axis->labelPosition() == YAxis::LabelPosition::outsideChart;
  double x = 0;
  NSTextAlignment alignment = NSTextAlignment::left;
  if (left) {
    // The alignment is chosen with x so that text grows away from the axis line: outside labels on
    // the left end at x, inside ones start there.
    x = outside ? handler->contentLeft() - xOffset : handler->contentLeft() + xOffset;
    alignment = outside ? NSTextAlignment::right : NSTextAlignment::left;
  } else {
    x = outside ? handler->contentRight() + xOffset : handler->contentRight() - xOffset;
    alignment = outside ? NSTextAlignment::left : NSTextAlignment::right;
  }
  // Subtracting a full line height when passing this on turns it into the offset of the text's
  // top. With a line height of 20 and no y offset it is 8 - 20 = -12, so the text covers from 12
  // above the value to 8 below it.
  const double yOffset = lineHeight / kLabelRaise + axis->yOffset();
  drawYAxisLabels(context, x, entryPixelPositions(), yOffset - lineHeight, alignment);
}

void YAxisRenderer::drawYAxisLabels(QPainter* context, double fixedX,
                                    const std::vector<QPointF>& positions, double offset,
                                    NSTextAlignment alignment) {
  const auto axis = yAxis();
  if (!context || !axis) return;
  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const NSUIColor textColor = axis->labelTextColor();
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  const qint64 count = axis->entryCount();
  for (qint64 i = 0; i < count; ++i) {
    const QString text = axis->getFormattedLabel(i);
    // Entries are drawn in index order, so stopping at the last one drops just that label. With a
    // single entry and the switch off, no label is drawn.
    if (!axis->isDrawTopYLabelEntryEnabled() && i >= count - 1) break;
    // Guards the lookup below: the positions may be fewer than the entries, for instance empty
    // when there was no transformer to map them.
    if (i >= static_cast<qint64>(positions.size())) break;
    const double y = positions[static_cast<size_t>(i)].y() + offset;
    ChartUtils::drawAlignedText(context, text, QPointF(fixedX, y), alignment, attributes);
  }
}

}  // namespace chartengine
