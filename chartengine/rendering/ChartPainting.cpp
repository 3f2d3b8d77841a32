#include "chartengine/rendering/ChartPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/layers/shape_layer.h"

namespace chartengine {
namespace ChartPainting {

namespace {

// Qt draws a pen of width 0 one device pixel wide; dashes are measured against that.
double effectiveWidth(const QPen& pen) {
  const double width = pen.widthF();
  return width > 0 ? width : 1.0;
}

}  // namespace

void setStrokeColor(QPainter& context, const NSUIColor& color) {
  setStrokeColor(context, color ? *color : QColor(Qt::transparent));
}

void setStrokeColor(QPainter& context, const QColor& color) {
  QPen pen = context.pen();
  pen.setColor(color);
  context.setPen(pen);
}

void setLineWidth(QPainter& context, double width) {
  QPen pen = context.pen();
  const double safeWidth = std::isfinite(width) && width > 0 ? width : 0.0;
  if (pen.style() == Qt::CustomDashLine) {
    // Keep the dash's lengths in points.
    const double ratio = effectiveWidth(pen) / (safeWidth > 0 ? safeWidth : 1.0);
    QVector<qreal> pattern = pen.dashPattern();
    for (qreal& length : pattern)
      length *= ratio;
    const double offset = pen.dashOffset() * ratio;
    pen.setWidthF(safeWidth);
    pen.setDashPattern(pattern);
    pen.setDashOffset(offset);
  } else {
    pen.setWidthF(safeWidth);
  }
  context.setPen(pen);
}

void setLineDash(QPainter& context, double phase,
                 const std::optional<std::vector<double>>& lengths) {
  if (!lengths || lengths->empty()) {
    clearLineDash(context);
    return;
  }
  double total = 0;
  for (double length : *lengths) {
    if (!std::isfinite(length) || length < 0) {
      clearLineDash(context);
      return;
    }
    total += length;
  }
  if (total <= 0) {
    clearLineDash(context);
    return;
  }
  QPen pen = context.pen();
  const double width = effectiveWidth(pen);
  pen.setDashPattern(ui::dashPatternInPenWidths(*lengths, pen.widthF()));
  pen.setDashOffset(std::isfinite(phase) ? phase / width : 0.0);
  context.setPen(pen);
}

void clearLineDash(QPainter& context) {
  QPen pen = context.pen();
  if (pen.style() == Qt::SolidLine) return;
  pen.setStyle(Qt::SolidLine);
  pen.setDashOffset(0);
  context.setPen(pen);
}

void setLineCap(QPainter& context, CGLineCap cap) {
  QPen pen = context.pen();
  pen.setCapStyle(toPenCapStyle(cap));
  context.setPen(pen);
}

void strokeLineSegments(QPainter& context, const QPointF* points, qsizetype count) {
  const qsizetype lines = count / 2;
  if (!points || lines < 1) return;
  // Qt takes the count as an int; draw very long buffers in slices.
  constexpr qsizetype kSlice = 1 << 20;
  for (qsizetype first = 0; first < lines; first += kSlice) {
    const qsizetype slice = std::min(kSlice, lines - first);
    context.drawLines(points + first * 2, static_cast<int>(slice));
  }
}

double lineHeight(const NSUIFont& font) {
  return QFontMetricsF(font).height();
}

SavedState::SavedState(QPainter& context) : context_(context) {
  context_.save();
}

SavedState::~SavedState() {
  context_.restore();
}

}  // namespace ChartPainting
}  // namespace chartengine
