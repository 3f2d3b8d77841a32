#include "chartengine/rendering/LineChartRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/EntryStates.h"
#include "chartengine/data/IChartFillFormatter.h"
#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

// Receives the points of a fill outline: into a path as they come, or thinned per pixel column.
class LineChartRenderer::OutlineSink {
 public:
  explicit OutlineSink(QPainterPath* path) : path_(path) {}
  explicit OutlineSink(PixelColumnReducer* reducer) : reducer_(reducer) {}

  void add(QPointF point) {
    if (reducer_) {
      reducer_->addPoint(point);
    } else if (started_) {
      path_->lineTo(point);
    } else {
      path_->moveTo(point);
      started_ = true;
    }
  }

 private:
  QPainterPath* path_ = nullptr;
  PixelColumnReducer* reducer_ = nullptr;
  bool started_ = false;
};

namespace {

// A set's fill line: where its fill formatter puts it, else at 0.
double fillLinePosition(const ILineChartDataSet& dataSet, const LineChartDataProvider& provider) {
  const auto formatter = dataSet.fillFormatter();
  return formatter ? formatter->getFillLinePositionWithDataSet(dataSet, provider) : 0.0;
}

void strokePath(QPainter& context, const QPainterPath& path) {
  context.strokePath(path, context.pen());
}

}  // namespace

LineChartRenderer::LineChartRenderer(std::weak_ptr<LineChartDataProvider> dataProvider,
                                     std::shared_ptr<Animator> animator,
                                     std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineRadarRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

void LineChartRenderer::drawData(QPainter* context) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const auto lineData = provider->lineData();
  if (!lineData) return;
  for (const IChartDataSetPtr& set : lineData->dataSets()) {
    if (!set || !set->isVisible()) continue;
    const auto* lineSet = dynamic_cast<const ILineChartDataSet*>(set.get());
    if (!lineSet)
      chartFatalError("Datasets for LineChartRenderer must conform to ILineChartDataSet");
    drawDataSet(context, *lineSet);
  }
}

void LineChartRenderer::drawDataSet(QPainter* context, const ILineChartDataSet& dataSet) {
  if (!context || dataSet.entryCount() < 1) return;
  ChartPainting::SavedState saved(*context);
  ChartPainting::setLineWidth(*context, dataSet.lineWidth());
  ChartPainting::setLineDash(*context, dataSet.lineDashPhase(), dataSet.lineDashLengths());
  switch (dataSet.mode()) {
    case LineChartMode::cubicBezier:
      drawCubicBezier(context, dataSet);
      break;
    case LineChartMode::horizontalBezier:
      drawHorizontalBezier(context, dataSet);
      break;
    default:
      drawLinear(context, dataSet);
      break;
  }
}

void LineChartRenderer::drawCubicBezier(QPainter* context, const ILineChartDataSet& dataSet) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const ui::AffineTransform& matrix = pass->matrix;
  const double phaseY = pass->phaseY;
  const NSUIColor color = dataSet.colorAt(0);
  const double intensity = dataSet.cubicIntensity();

  QPainterPath cubic;
  if (xBounds_.range >= 1) {
    const ChartDataEntryPtr first = dataSet.entryForIndex(xBounds_.min);
    ChartDataEntryPtr current = dataSet.entryForIndex(xBounds_.min + 1);
    if (!first || !current) return;
    cubic.moveTo(mapValuePoint(matrix, first->x(), first->y() * phaseY));
    ChartDataEntryPtr prevPrev = first;
    ChartDataEntryPtr prev = first;
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min + 1; j <= last; ++j) {
      ChartDataEntryPtr next = current;
      if (j + 1 <= xBounds_.max) {
        next = dataSet.entryForIndex(j + 1);
        if (!next) break;
      }
      const double prevDx = (current->x() - prevPrev->x()) * intensity;
      const double prevDy = (current->y() - prevPrev->y()) * intensity;
      const double curDx = (next->x() - prev->x()) * intensity;
      const double curDy = (next->y() - prev->y()) * intensity;
      cubic.cubicTo(mapValuePoint(matrix, prev->x() + prevDx, (prev->y() + prevDy) * phaseY),
                    mapValuePoint(matrix, current->x() - curDx, (current->y() - curDy) * phaseY),
                    mapValuePoint(matrix, current->x(), current->y() * phaseY));
      prevPrev = prev;
      prev = current;
      current = next;
    }
  }

  ChartPainting::SavedState saved(*context);
  if (dataSet.isDrawFilledEnabled()) {
    QPainterPath spline = cubic;
    drawCubicFillArea(context, dataSet, spline, matrix, xBounds_);
  }
  ChartPainting::setStrokeColor(*context, color);
  strokePath(*context, cubic);
}

void LineChartRenderer::drawHorizontalBezier(QPainter* context, const ILineChartDataSet& dataSet) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const ui::AffineTransform& matrix = pass->matrix;
  const double phaseY = pass->phaseY;
  const NSUIColor color = dataSet.colorAt(0);

  QPainterPath cubic;
  if (xBounds_.range >= 1) {
    ChartDataEntryPtr prev = dataSet.entryForIndex(xBounds_.min);
    if (!prev) return;
    cubic.moveTo(mapValuePoint(matrix, prev->x(), prev->y() * phaseY));
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min + 1; j <= last; ++j) {
      ChartDataEntryPtr current = dataSet.entryForIndex(j);
      if (!current) break;
      const double cx = prev->x() + (current->x() - prev->x()) * 0.5;
      cubic.cubicTo(mapValuePoint(matrix, cx, prev->y() * phaseY),
                    mapValuePoint(matrix, cx, current->y() * phaseY),
                    mapValuePoint(matrix, current->x(), current->y() * phaseY));
      prev = std::move(current);
    }
  }

  ChartPainting::SavedState saved(*context);
  if (dataSet.isDrawFilledEnabled()) {
    QPainterPath spline = cubic;
    drawCubicFillArea(context, dataSet, spline, matrix, xBounds_);
  }
  ChartPainting::setStrokeColor(*context, color);
  strokePath(*context, cubic);
}

void LineChartRenderer::drawCubicFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                          QPainterPath& spline, const ui::AffineTransform& matrix,
                                          const XBounds& bounds) {
  const auto provider = dataProvider();
  if (!context || !provider || bounds.range < 1) return;
  const double fillMin = fillLinePosition(dataSet, *provider);
  const ChartDataEntryPtr lastEntry = dataSet.entryForIndex(bounds.min + bounds.range);
  const ChartDataEntryPtr firstEntry = dataSet.entryForIndex(bounds.min);
  spline.lineTo(mapValuePoint(matrix, lastEntry ? lastEntry->x() : 0.0, fillMin));
  spline.lineTo(mapValuePoint(matrix, firstEntry ? firstEntry->x() : 0.0, fillMin));
  spline.closeSubpath();
  if (const auto fill = dataSet.fill()) {
    drawFilledPath(context, spline, *fill, dataSet.fillAlpha());
  } else {
    drawFilledPath(context, spline, dataSet.fillColor(), dataSet.fillAlpha());
  }
}

void LineChartRenderer::drawLinear(QPainter* context, const ILineChartDataSet& dataSet) {
  const auto provider = dataProvider();
  if (!context || !provider || !viewPortHandler()) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const ui::AffineTransform& matrix = pass->matrix;
  const double phaseY = pass->phaseY;
  const bool stepped = dataSet.mode() == LineChartMode::stepped;

  if (dataSet.isDrawFilledEnabled() && dataSet.entryCount() >= 1) {
    drawLinearFillArea(context, dataSet, *pass->transformer, xBounds_);
  }

  ChartPainting::SavedState saved(*context);
  ChartPainting::setLineCap(*context, dataSet.lineCapType());
  if (dataSet.colors().size() > 1) {
    drawLinearInColors(*context, dataSet, matrix, phaseY, stepped);
  } else {
    drawLinearInOneColor(*context, dataSet, matrix, phaseY, stepped);
  }
}

void LineChartRenderer::drawLinearInColors(QPainter& context, const ILineChartDataSet& dataSet,
                                           const ui::AffineTransform& matrix, double phaseY,
                                           bool stepped) {
  const auto handler = viewPortHandler();
  const size_t pointsPerPair = stepped ? 4 : 2;
  if (lineSegments_.size() != pointsPerPair) lineSegments_.assign(pointsPerPair, QPointF());
  const qint64 last = xBounds_.min + xBounds_.range;
  for (qint64 j = xBounds_.min; j <= last; ++j) {
    const ChartDataEntryPtr entry = dataSet.entryForIndex(j);
    if (!entry) continue;
    const QPointF start(entry->x(), entry->y() * phaseY);
    if (j < last) {
      const ChartDataEntryPtr next = dataSet.entryForIndex(j + 1);
      if (!next) break;
      lineSegments_[0] = start;
      if (stepped) {
        lineSegments_[1] = QPointF(next->x(), start.y());
        lineSegments_[2] = lineSegments_[1];
        lineSegments_[3] = QPointF(next->x(), next->y() * phaseY);
      } else {
        lineSegments_[1] = QPointF(next->x(), next->y() * phaseY);
      }
    } else {
      std::fill(lineSegments_.begin(), lineSegments_.end(), start);
    }
    for (QPointF& point : lineSegments_)
      point = mapValuePoint(matrix, point.x(), point.y());

    if (!handler->isInBoundsRight(lineSegments_[0].x())) break;
    if (!handler->isInBoundsLeft(lineSegments_[1].x())) continue;
    // A group wholly above or wholly below the content area cannot be seen.
    const QPointF& first = lineSegments_.front();
    const QPointF& end = lineSegments_.back();
    if ((!handler->isInBoundsTop(first.y()) && !handler->isInBoundsTop(end.y())) ||
        (!handler->isInBoundsBottom(first.y()) && !handler->isInBoundsBottom(end.y()))) {
      continue;
    }
    ChartPainting::setStrokeColor(context, dataSet.colorAt(j));
    ChartPainting::strokeLineSegments(context, lineSegments_.data(),
                                      static_cast<qsizetype>(pointsPerPair));
  }
}

void LineChartRenderer::drawLinearInOneColor(QPainter& context, const ILineChartDataSet& dataSet,
                                             const ui::AffineTransform& matrix, double phaseY,
                                             bool stepped) {
  const qint64 pointsPerPair = stepped ? 4 : 2;
  const double thinning = thinningScale(context, xBounds_);
  if (thinning > 0) {
    thinnedPoints_.clear();
    reducer_.start(thinning, PixelColumnReducer::Output::segments, &thinnedPoints_);
  } else {
    const qint64 needed = std::max(pointsPerPair, dataSet.entryCount() * pointsPerPair);
    if (static_cast<qint64>(lineSegments_.size()) != needed) {
      lineSegments_.assign(static_cast<size_t>(needed), QPointF());
    }
  }
  if (!dataSet.entryForIndex(xBounds_.min)) return;

  size_t appended = 0;
  const qint64 last = xBounds_.min + xBounds_.range;
  // The entry before the window's first index (itself at index 0) starts the first segment.
  ChartDataEntryPtr previous = dataSet.entryForIndex(xBounds_.min > 0 ? xBounds_.min - 1 : 0);
  for (qint64 x = xBounds_.min; x <= last; ++x) {
    ChartDataEntryPtr entry = dataSet.entryForIndex(x);
    if (previous && entry) {
      const QString state = entry->state();
      if (state == EntryStates::nullClose()) break;
      if (state != EntryStates::nullOpen()) {
        const QPointF from = mapValuePoint(matrix, previous->x(), previous->y() * phaseY);
        const QPointF to = mapValuePoint(matrix, entry->x(), entry->y() * phaseY);
        if (stepped) {
          const QPointF corner = mapValuePoint(matrix, entry->x(), previous->y() * phaseY);
          if (thinning > 0) {
            reducer_.addSegment(from, corner);
            reducer_.addSegment(corner, to);
          } else {
            lineSegments_[appended] = from;
            lineSegments_[appended + 1] = corner;
            lineSegments_[appended + 2] = corner;
            lineSegments_[appended + 3] = to;
          }
        } else if (thinning > 0) {
          reducer_.addSegment(from, to);
        } else {
          lineSegments_[appended] = from;
          lineSegments_[appended + 1] = to;
        }
        appended += static_cast<size_t>(pointsPerPair);
      }
    }
    previous = std::move(entry);
  }

  if (thinning > 0) {
    reducer_.finish();
    if (thinnedPoints_.empty()) return;
    ChartPainting::setStrokeColor(context, dataSet.colorAt(0));
    ChartPainting::strokeLineSegments(context, thinnedPoints_.data(),
                                      static_cast<qsizetype>(thinnedPoints_.size()));
    return;
  }
  if (appended < 1) return;
  ChartPainting::setStrokeColor(context, dataSet.colorAt(0));
  ChartPainting::strokeLineSegments(context, lineSegments_.data(),
                                    static_cast<qsizetype>(appended));
}

void LineChartRenderer::drawLinearFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                           const Transformer& transformer, const XBounds& bounds) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const double fillMin = fillLinePosition(dataSet, *provider);
  const ui::AffineTransform matrix = transformer.valueToPixelMatrix();

  QPainterPath path;
  const double thinning = thinningScale(*context, bounds);
  if (thinning > 0) {
    thinnedPoints_.clear();
    reducer_.start(thinning, PixelColumnReducer::Output::fillOutline, &thinnedPoints_,
                   mapValuePoint(matrix, 0, fillMin).y());
    OutlineSink sink(&reducer_);
    appendLinearFillOutline(dataSet, fillMin, bounds, matrix, sink);
    reducer_.finish();
    if (!thinnedPoints_.empty()) {
      path.reserve(static_cast<int>(std::min<size_t>(thinnedPoints_.size() + 1, 1 << 24)));
      path.moveTo(thinnedPoints_.front());
      for (size_t i = 1; i < thinnedPoints_.size(); ++i)
        path.lineTo(thinnedPoints_[i]);
      path.closeSubpath();
    }
  } else {
    path = buildLinearFillPath(dataSet, fillMin, bounds, matrix);
  }

  ChartPainting::SavedState saved(*context);
  // A thinned outline's top edge lies under the line and its ends on single pixel columns:
  // edge smoothing would not show, and filling without it is many times faster.
  if (thinning > 0) context->setRenderHint(QPainter::Antialiasing, false);
  if (const auto fill = dataSet.fill()) {
    drawFilledPath(context, path, *fill, dataSet.fillAlpha());
  } else {
    drawFilledPath(context, path, dataSet.fillColor(), dataSet.fillAlpha());
  }
}

QPainterPath LineChartRenderer::buildLinearFillPath(const ILineChartDataSet& dataSet,
                                                    double fillMin, const XBounds& bounds,
                                                    const ui::AffineTransform& matrix) const {
  QPainterPath path;
  OutlineSink sink(&path);
  appendLinearFillOutline(dataSet, fillMin, bounds, matrix, sink);
  if (!path.isEmpty()) path.closeSubpath();
  return path;
}

void LineChartRenderer::appendLinearFillOutline(const ILineChartDataSet& dataSet, double fillMin,
                                                const XBounds& bounds,
                                                const ui::AffineTransform& matrix,
                                                OutlineSink& sink) const {
  if (bounds.range < 0) return;
  const auto currentAnimator = animator();
  const double phaseY = currentAnimator ? currentAnimator->phaseY() : 1.0;
  const bool stepped = dataSet.mode() == LineChartMode::stepped;
  const qint64 last = bounds.min + bounds.range;

  // The window's first "visible" entry, or the entry at its end when it holds none.
  qint64 startIndex = bounds.min;
  ChartDataEntryPtr start = dataSet.entryForIndex(startIndex);
  while (!(start && start->state() == EntryStates::visible()) && startIndex < last) {
    start = dataSet.entryForIndex(++startIndex);
  }
  if (!start) return;
  sink.add(mapValuePoint(matrix, start->x(), fillMin));
  sink.add(mapValuePoint(matrix, start->x(), start->y() * phaseY));

  ChartDataEntryPtr previous = dataSet.entryForIndex(bounds.min);
  for (qint64 x = bounds.min + 1; x <= last; ++x) {
    ChartDataEntryPtr entry = dataSet.entryForIndex(x);
    if (entry) {
      const QString state = entry->state();
      if (state == EntryStates::nullClose()) break;
      if (state != EntryStates::nullOpen() && !(stepped && !previous)) {
        if (stepped) sink.add(mapValuePoint(matrix, entry->x(), previous->y() * phaseY));
        sink.add(mapValuePoint(matrix, entry->x(), entry->y() * phaseY));
      }
    }
    previous = std::move(entry);
  }

  // The last "visible" entry at or before the window's end, wherever it lies; entry 0 when
  // there is none.
  qint64 closeIndex = last;
  ChartDataEntryPtr close = dataSet.entryForIndex(closeIndex);
  while (!(close && close->state() == EntryStates::visible()) && closeIndex > 0) {
    close = dataSet.entryForIndex(--closeIndex);
  }
  if (!close) return;
  sink.add(mapValuePoint(matrix, close->x(), fillMin));
}

double LineChartRenderer::thinningScale(const QPainter& context, const XBounds& bounds) const {
  const auto handler = viewPortHandler();
  if (!handler) return 0;
  const QTransform device = context.deviceTransform();
  double scale = std::hypot(device.m11(), device.m12());
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  const double columns = handler->contentWidth() * scale;
  const double entries = static_cast<double>(bounds.range) + 1.0;
  return entries > columns ? scale : 0;
}

}  // namespace chartengine
