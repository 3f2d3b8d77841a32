/*
 * Draws the value axis of a horizontal bar chart, where values run along x instead of y. An entry,
 * the zero or a limit goes through the transformer as the pair (value, 0), and only the x of the
 * result is used; y comes from the content's top or bottom edge. computeAxisWithMin picks the
 * visible range, entryPixelPositions places the entries the axis then holds, and renderAxisLabels
 * hands those places to drawYLabels. The three methods that change clip or pen do so inside a
 * saved painter state, so their settings end with them.
 */
#include "chartengine/kinds/bar/YAxisRendererHorizontalBarChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/bar/LimitLinePainting.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// The room between the content's edge and the label row.
constexpr double kLabelGap = 2.5;
// Room between a limit line's label and the content's top or bottom edge, added to the line's own
// yOffset.
constexpr double kLimitLabelGap = 2.0;

}  // namespace

YAxisRendererHorizontalBarChart::YAxisRendererHorizontalBarChart(
    std::shared_ptr<ViewPortHandler> viewPortHandler, std::shared_ptr<YAxis> yAxis,
    std::shared_ptr<Transformer> transformer)
    : YAxisRenderer(std::move(viewPortHandler), std::move(yAxis), std::move(transformer)) {}

std::shared_ptr<YAxis> YAxisRendererHorizontalBarChart::horizontalYAxis() const {
  // Gives null when there is no axis or when it is not a YAxis, so each caller checks the result
  // before using it.
  return std::dynamic_pointer_cast<YAxis>(axis());
}

void YAxisRendererHorizontalBarChart::computeAxisWithMin(double min, double max, bool inverted) {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!handler || !converter) return;
  // When this test fails, the caller's min and max go on unchanged.
  if (handler->contentHeight() > 10 && !handler->isFullyZoomedOutX()) {
    const QPointF left =
        converter->valueForTouchPoint(QPointF(handler->contentLeft(), handler->contentTop()));
    const QPointF right =
        converter->valueForTouchPoint(QPointF(handler->contentRight(), handler->contentTop()));
    // On an inverted axis the left edge holds the larger value, so the edges swap roles to keep
    // min below max. If the left edge reads 80 and the right 20, min becomes 20 and max 80.
    min = inverted ? right.x() : left.x();
    max = inverted ? left.x() : right.x();
  }
  computeAxisValuesWithMin(min, max);
}

void YAxisRendererHorizontalBarChart::renderAxisLabels(QPainter* context) {
  const auto axis = horizontalYAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawLabelsEnabled()) return;
  const double lineHeight = ChartPainting::lineHeight(axis->labelFont());
  // yPos is the bottom of the label row, and the call below takes off one line height to get its
  // top. With a line height of 12, a content top of 50 gives 47.5 and a row top of 35.5; a content
  // bottom of 200 gives 214.5 and a row top of 202.5.
  const double yPos = axis->axisDependency() == AxisDependency::left
                          ? handler->contentTop() - kLabelGap
                          : handler->contentBottom() + lineHeight + kLabelGap;
  drawYLabels(context, yPos - lineHeight, entryPixelPositions(), axis->yOffset());
}

void YAxisRendererHorizontalBarChart::drawYLabels(QPainter* context, double fixedPosition,
                                                  const std::vector<QPointF>& positions,
                                                  double offset) {
  const auto axis = horizontalYAxis();
  if (!context || !axis) return;
  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const NSUIColor textColor = axis->labelTextColor();
  // An axis without a label colour gets black text.
  attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
  const qint64 entries = axis->entryCount();
  // Stops at the shorter of the two lists, so a caller may pass fewer positions than there are
  // entries without an index running past the end.
  const qint64 count = std::min(entries, static_cast<qint64>(positions.size()));
  for (qint64 i = 0; i < count; ++i) {
    // Compares with the axis's entry count, not with the loop's limit: of 5 entries, index 4 is
    // the one left out, even if fewer positions were passed.
    if (!axis->isDrawTopYLabelEntryEnabled() && i == entries - 1) break;
    const QString text = axis->getFormattedLabel(i);
    ChartUtils::drawAlignedText(
        context, text, QPointF(positions[static_cast<size_t>(i)].x(), fixedPosition - offset),
        NSTextAlignment::center, attributes);
  }
}

std::vector<QPointF> YAxisRendererHorizontalBarChart::entryPixelPositions() const {
  const auto axis = horizontalYAxis();
  const auto converter = transformer();
  if (!axis || !converter) return {};
  // The result keeps the order of the entries, because drawYLabels pairs position i with the label
  // of entry i. The conversion below overwrites the value pairs in place with pixels.
  const std::vector<double>& entries = axis->entries();
  std::vector<QPointF> positions;
  positions.reserve(entries.size());
  for (const double entry : entries)
    positions.emplace_back(entry, 0);
  converter->convertValuePointsToPixels(positions);
  return positions;
}

QRectF YAxisRendererHorizontalBarChart::gridClippingRect() const {
  const auto handler = viewPortHandler();
  if (!handler) return QRectF(0, 0, 0, 0);
  const auto currentAxis = axis();
  // Half the line's width on each side lets a grid line lying exactly on the left or right edge
  // keep its full thickness. A width of 2 widens the rectangle by 1 on either side; without an
  // axis it stays as it is.
  const double half = currentAxis ? currentAxis->gridLineWidth() / 2 : 0.0;
  return handler->contentRect().adjusted(-half, 0, half, 0);
}

// Sets no colour, width or dash of its own, so the painter must already carry the grid style.
void YAxisRendererHorizontalBarChart::drawGridLine(QPainter* context, QPointF position) {
  const auto handler = viewPortHandler();
  if (!context || !handler) return;
  strokeLine(*context, QPointF(position.x(), handler->contentTop()),
             QPointF(position.x(), handler->contentBottom()));
}

void YAxisRendererHorizontalBarChart::drawZeroLine(QPainter* context) {
  const auto axis = horizontalYAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter) return;
  const NSUIColor color = axis->zeroLineColor();
  if (!color) return;
  ChartPainting::SavedState saved(*context);
  const double half = axis->zeroLineWidth() / 2;
  // Intersecting keeps a clip that is already set. With a line width of 2, a content from 40 to
  // 240 is clipped to 41 to 239, and a zero that maps well outside the content leaves nothing
  // visible.
  context->setClipRect(handler->contentRect().adjusted(half, 0, -half, 0), Qt::IntersectClip);
  ChartPainting::setStrokeColor(*context, color);
  ChartPainting::setLineWidth(*context, axis->zeroLineWidth());
  const double x = converter->pixelForValuesWithX(0, 0).x() - 1;
  ChartPainting::setLineDash(*context, axis->zeroLineDashPhase(), axis->zeroLineDashLengths());
  QPainterPath path;
  path.moveTo(x, handler->contentTop());
  path.lineTo(x, handler->contentBottom());
  context->strokePath(path, context->pen());
}

void YAxisRendererHorizontalBarChart::renderAxisLine(QPainter* context) {
  const auto axis = horizontalYAxis();
  const auto handler = viewPortHandler();
  if (!context || !axis || !handler || !axis->isEnabled() || !axis->isDrawAxisLineEnabled()) return;
  ChartPainting::SavedState saved(*context);
  applyAxisLineStyle(*context, *axis);
  // The same choice of edge as in renderAxisLabels, so line and labels stay on the same side;
  // change both together.
  const double y = axis->axisDependency() == AxisDependency::left ? handler->contentTop()
                                                                  : handler->contentBottom();
  strokeLine(*context, QPointF(handler->contentLeft(), y), QPointF(handler->contentRight(), y));
}

void YAxisRendererHorizontalBarChart::renderLimitLines(QPainter* context) {
  const auto axis = horizontalYAxis();
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  if (!context || !axis || !handler || !converter || axis->limitLines().empty()) return;
  ChartPainting::SavedState savedAll(*context);
  // Read once, so all the lines in this pass are placed by the same mapping.
  const ui::AffineTransform matrix = converter->valueToPixelMatrix();
  // A copy: drawing must not be disturbed by changes to the axis's list.
  const AxisBase::LimitLines lines = axis->limitLines();
  for (const auto& line : lines) {
    if (!line || !line->isEnabled()) continue;
    // Saved anew for each line because an intersected clip can only shrink. Without it, a line of
    // width 2 would leave its narrow clip behind and trim a following line of width 6 at the
    // content's edge.
    ChartPainting::SavedState saved(*context);
    const double half = line->lineWidth() / 2;
    // The clip stays in force for the label too, so text reaching beyond the widened content is
    // cut off.
    context->setClipRect(handler->contentRect().adjusted(-half, 0, half, 0), Qt::IntersectClip);
    const double x = mapValuePoint(matrix, line->limit(), 0).x();
    limitLineSegmentsBuffer_ = {QPointF(x, handler->contentTop()),
                                QPointF(x, handler->contentBottom())};
    LimitLinePainting::strokeLine(*context, *line, limitLineSegmentsBuffer_);

    const QString label = line->label();
    // The line itself is already painted here; only its label is left out.
    if (!line->isDrawLabelEnabled() || label.isEmpty()) continue;
    const ChartTextAttributes attributes = LimitLinePainting::labelAttributes(*line);
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    // Measured from the line's centre: a width of 2 and an xOffset of 5 put the near end of the
    // text 7 away from x.
    const double xOffset = line->lineWidth() + line->xOffset();
    const double yOffset = kLimitLabelGap + line->yOffset();
    const double top = handler->contentTop() + yOffset;
    // The point is the top of the text, so a full line height comes off as well. With a content
    // bottom of 300, a line height of 12 and a yOffset of 5, the text starts at 300 - 12 - 7 = 281
    // and ends 7 above the edge.
    const double bottom = handler->contentBottom() - lineHeight - yOffset;
    QPointF point;
    NSTextAlignment alignment = NSTextAlignment::left;
    switch (line->labelPosition()) {
      case ChartLimitLine::LabelPosition::rightTop:
        point = QPointF(x + xOffset, top);
        break;
      case ChartLimitLine::LabelPosition::rightBottom:
        point = QPointF(x + xOffset, bottom);
        break;
      case ChartLimitLine::LabelPosition::leftTop:
        point = QPointF(x - xOffset, top);
        // Right alignment makes the text end at the point and grow away from the line; left
        // alignment would run it across the line.
        alignment = NSTextAlignment::right;
        break;
      case ChartLimitLine::LabelPosition::leftBottom:
        point = QPointF(x - xOffset, bottom);
        alignment = NSTextAlignment::right;
        break;
    }
    ChartUtils::drawAlignedText(context, label, point, alignment, attributes);
  }
}

}  // namespace chartengine
