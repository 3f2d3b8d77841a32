// The dense line of the line chart renderer: a window with more entries than the content has
// device pixel columns, summed up per column and drawn as what it covers.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chartengine/data/CGLineCap.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "chartengine/rendering/LineWalk.h"
#include "chartengine/viewport/Animator.h"

namespace chartengine {

bool LineChartRenderer::hidesColumnsUnderLine(const ILineChartDataSet& dataSet) {
  const std::vector<NSUIColor> colors = dataSet.colors();
  if (colors.size() != 1 || !colors.front() || colors.front()->alpha() != 255) return false;
  const auto dashes = dataSet.lineDashLengths();
  return !dashes || dashes->empty();
}

bool LineChartRenderer::summarizeDenseLine(const EntryColumns& columns,
                                           const ui::AffineTransform& matrix, double phaseY,
                                           bool stepped, double thinning) {
  const qint64 first = xBounds_.min;
  const qint64 last = std::min(xBounds_.min + xBounds_.range, columns.count() - 1);
  if (first > last || !columns.isPresent(first)) return false;
  denseLine_.start(thinning);
  const std::optional<EntryState> state = columns.sharedState();
  if (!stepped && (state == EntryState::visible || state == EntryState::other) &&
      columns.isXAscending() && matrix.a > 0 && matrix.b == 0 && matrix.c == 0) {
    summarizeSortedRun(columns, first, last, matrix, phaseY, thinning);
    return true;
  }
  walkOneColorLine(columns, first, last, matrix, phaseY, stepped, denseLine_);
  return true;
}

void LineChartRenderer::summarizeSortedRun(const EntryColumns& columns, qint64 first, qint64 last,
                                           const ui::AffineTransform& matrix, double phaseY,
                                           double thinning) {
  // Every entry is drawn and x only grows, so the entries of a device column are a stretch of
  // indexes: found by a search over x, their y extremes by a scan over the y column. One run
  // from the entry before the window (the first one at index 0, joined to itself).
  const auto columnOf = [&](qint64 i) {
    return std::floor((matrix.a * columns.x(i) + matrix.tx) * thinning);
  };
  const auto pointOf = [&](qint64 i) {
    return mapValuePoint(matrix, columns.x(i), columns.y(i) * phaseY);
  };
  denseLine_.endRun();
  for (qint64 start = std::max<qint64>(first - 1, 0); start <= last;) {
    const double column = columnOf(start);
    // The last entry of the column: strides that double, then halve.
    qint64 end = start;
    qint64 stride = 1;
    while (end + stride <= last && columnOf(end + stride) == column) {
      end += stride;
      stride *= 2;
    }
    for (stride /= 2; stride > 0; stride /= 2) {
      if (end + stride <= last && columnOf(end + stride) == column) end += stride;
    }
    double least = std::numeric_limits<double>::max();
    double greatest = -std::numeric_limits<double>::max();
    columns.widenYExtremes(start, end + 1, least, greatest);
    const QPointF firstPoint = pointOf(start);
    const QPointF lastPoint = pointOf(end);
    QRectF bounds(firstPoint, lastPoint);
    if (least <= greatest) {
      const double a = mapValuePoint(matrix, 0, least * phaseY).y();
      const double b = mapValuePoint(matrix, 0, greatest * phaseY).y();
      bounds.setTop(std::min(a, b));
      bounds.setBottom(std::max(a, b));
    }
    const bool joinsItself = start == 0 && first == 0;
    denseLine_.addColumn(
        column, firstPoint, lastPoint, bounds,
        static_cast<int>(std::min<qint64>(end - start + 1, 1 << 30)) + (joinsItself ? 1 : 0));
    start = end + 1;
  }
}

void LineChartRenderer::drawDenseLine(QPainter& context, const ILineChartDataSet& dataSet,
                                      double thinning) {
  // The pen's half width: Qt draws a width of 0 one device pixel wide. Butt caps end at the
  // points, so the spans grow up and down only for other caps.
  const double width = dataSet.lineWidth() > 0 ? dataSet.lineWidth() : 1 / thinning;
  const double halfWidthY = dataSet.lineCapType() == CGLineCap::butt ? 0 : width / 2;
  denseLine_.traceLine(width / 2, halfWidthY, denseSpans_, thinnedPoints_);
  ChartPainting::setStrokeColor(context, dataSet.colorAt(0));
  const QColor color = context.pen().color();
  if (densePictureReady_) {
    densePicture_.paint(denseSpans_, color);
    densePicture_.draw(context);
  } else if (!denseSpans_.empty()) {
    const QPen pen = context.pen();
    context.setPen(Qt::NoPen);
    context.setBrush(color);
    context.drawRects(denseSpans_.data(), static_cast<int>(denseSpans_.size()));
    context.setPen(pen);
  }
  ChartPainting::strokeLineSegments(context, thinnedPoints_.data(),
                                    static_cast<qsizetype>(thinnedPoints_.size()));
}

void LineChartRenderer::traceFillUnderDenseLine(const EntryColumns& columns, const XBounds& bounds,
                                                const ui::AffineTransform& matrix) {
  // Every entry is "visible": the fill spans the window's entries, as the line does.
  const auto currentAnimator = animator();
  const double phaseY = currentAnimator ? currentAnimator->phaseY() : 1.0;
  const qint64 first = bounds.min;
  const qint64 last = std::min(bounds.min + bounds.range, columns.count() - 1);
  thinnedPoints_.clear();
  if (first > last) return;
  const QPointF start = mapValuePoint(matrix, columns.x(first), columns.y(first) * phaseY);
  const QPointF end = mapValuePoint(matrix, columns.x(last), columns.y(last) * phaseY);
  thinnedPoints_.push_back(start);
  denseLine_.traceFillTop(start, end, thinnedPoints_);
  thinnedPoints_.push_back(end);
}

}  // namespace chartengine
