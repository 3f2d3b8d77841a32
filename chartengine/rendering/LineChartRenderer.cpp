/*
 * Paints line data sets with a QPainter, as bezier curves or as linear and stepped lines, with the
 * area under a line filled first so that the line lies on top. Control runs from drawData over the
 * visible sets to drawDataSet, which picks a shape method; each of these calls beginDataSetPass
 * for its matrix and phase and then reads the entries in the window xBounds_. drawLinear also
 * decides how a window is drawn: segment by segment, thinned per pixel column, or summed up once
 * as a dense line. Fill and line share thinnedPoints_, reducer_ and densePicture_, so their order
 * matters, and the two dense flags hold only while drawLinear runs.
 */
#include "chartengine/rendering/LineChartRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartengine/data/CGLineCap.h"
#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/data/EntryStates.h"
#include "chartengine/data/IChartFillFormatter.h"
#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/LineWalk.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

// Receives the points of a fill outline: into a path as they come, or thinned per pixel column.
// The corners on the fill line are no points of the line; a fill thinned under the line takes
// them as they are.
class LineChartRenderer::OutlineSink {
 public:
  explicit OutlineSink(QPainterPath* path) : path_(path) {}
  // `points` must be the vector the reducer writes to, because corners kept apart are appended to
  // it directly.
  OutlineSink(PixelColumnReducer* reducer, std::vector<QPointF>* points, bool cornersApart)
      : reducer_(reducer), points_(points), cornersApart_(cornersApart) {}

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

  void addCorner(QPointF point) {
    if (reducer_ && cornersApart_) {
      // The corner bypasses the reducer but lands in the same vector, so the open run is ended
      // first; otherwise the corner could come before line points the reducer still holds.
      reducer_->endRun();
      points_->push_back(point);
    } else {
      add(point);
    }
  }

 private:
  QPainterPath* path_ = nullptr;
  PixelColumnReducer* reducer_ = nullptr;
  std::vector<QPointF>* points_ = nullptr;
  bool cornersApart_ = false;
  bool started_ = false;
};

namespace {

// A set's fill line: where its fill formatter puts it, else at 0.
double fillLinePosition(const ILineChartDataSet& dataSet, const LineChartDataProvider& provider) {
  // The position is a value on the y axis, not a pixel; callers map it through the matrix.
  const auto formatter = dataSet.fillFormatter();
  return formatter ? formatter->getFillLinePositionWithDataSet(dataSet, provider) : 0.0;
}

// Strokes with the pen the painter holds at that moment, so colour, width, dash and cap must be
// set before the call.
void strokePath(QPainter& context, const QPainterPath& path) {
  context.strokePath(path, context.pen());
}

// Where the one-colour walk puts its segments when they are stroked as they are.
class SegmentBuffer {
 public:
  explicit SegmentBuffer(std::vector<QPointF>& points) : points_(points) {}
  // Writes by index without growing the vector, so the caller must size it beforehand for the
  // longest possible walk.
  void addSegment(QPointF from, QPointF to) {
    points_[count_] = from;
    points_[count_ + 1] = to;
    count_ += 2;
  }
  // Counts points, not segments: three segments give 6. The vector may be longer and hold points
  // of an earlier pass beyond this count.
  size_t count() const { return count_; }

 private:
  std::vector<QPointF>& points_;
  size_t count_ = 0;
};

}  // namespace

// The provider is held weakly, so the renderer does not keep it alive; the draw methods lock it
// anew and return when it is gone.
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
    // Hidden sets are passed over before the type check, so a hidden set of another kind raises no
    // error.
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
  // Width and dashes are set here once for every mode; the shape methods add only the stroke
  // colour and, for linear lines, the cap.
  ChartPainting::setLineWidth(*context, dataSet.lineWidth());
  ChartPainting::setLineDash(*context, dataSet.lineDashPhase(), dataSet.lineDashLengths());
  switch (dataSet.mode()) {
    case LineChartMode::cubicBezier:
      drawCubicBezier(context, dataSet);
      break;
    case LineChartMode::horizontalBezier:
      drawHorizontalBezier(context, dataSet);
      break;
    // Linear and stepped lines share drawLinear, which reads the mode again to tell them apart.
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
  // A bezier curve is one path with one stroke, so it takes the set's first colour however many
  // colours the set has.
  const NSUIColor color = dataSet.colorAt(0);
  const double intensity = dataSet.cubicIntensity();
  const EntryColumns& columns = columnsOf(dataSet);
  // The index is checked against the columns first, as the loop looks one entry ahead and the
  // window may reach past the data.
  const auto present = [&columns](qint64 index) {
    return index >= 0 && index < columns.count() && columns.isPresent(index);
  };

  QPainterPath cubic;
  // With fewer than two entries in the window the path stays empty, and neither the fill nor the
  // stroke below has anything to paint.
  if (xBounds_.range >= 1) {
    if (!present(xBounds_.min) || !present(xBounds_.min + 1)) return;
    const auto x = [&columns](qint64 index) { return columns.x(index); };
    const auto y = [&columns](qint64 index) { return columns.y(index); };
    cubic.moveTo(mapValuePoint(matrix, x(xBounds_.min), y(xBounds_.min) * phaseY));
    // Each segment runs from prev to current; prevPrev and next serve only to set the slopes at
    // its two ends. At the first segment prevPrev equals prev, so the slope there comes from the
    // segment itself.
    qint64 prevPrev = xBounds_.min;
    qint64 prev = xBounds_.min;
    qint64 current = xBounds_.min + 1;
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min + 1; j <= last; ++j) {
      qint64 next = current;
      // The look-ahead is limited by the window's max, not by `last`, so the final segment can
      // still take its end slope from an entry that is not drawn itself. At max, next stays equal
      // to current.
      if (j + 1 <= xBounds_.max) {
        next = j + 1;
        if (!present(next)) break;
      }
      // The control points lie along the line through each end's neighbours, scaled by the
      // intensity. For x values 0, 1, 2 and intensity 0.2, the first segment gets controls at 0 +
      // (1 - 0) * 0.2 = 0.2 and 1 - (2 - 0) * 0.2 = 0.6. An intensity of 0 puts them on the
      // entries, which gives straight segments.
      const double prevDx = (x(current) - x(prevPrev)) * intensity;
      const double prevDy = (y(current) - y(prevPrev)) * intensity;
      const double curDx = (x(next) - x(prev)) * intensity;
      const double curDy = (y(next) - y(prev)) * intensity;
      // The phase scales y after the offset is added, so the whole curve, bends included, grows
      // evenly during the animation.
      cubic.cubicTo(mapValuePoint(matrix, x(prev) + prevDx, (y(prev) + prevDy) * phaseY),
                    mapValuePoint(matrix, x(current) - curDx, (y(current) - curDy) * phaseY),
                    mapValuePoint(matrix, x(current), y(current) * phaseY));
      prevPrev = prev;
      prev = current;
      current = next;
    }
  }

  ChartPainting::SavedState saved(*context);
  if (dataSet.isDrawFilledEnabled()) {
    // drawCubicFillArea adds the fill line to the path it is given, so it works on a copy; with
    // `cubic` itself the stroke below would also trace the fill's sides and bottom.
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
  const EntryColumns& columns = columnsOf(dataSet);
  const auto present = [&columns](qint64 index) {
    return index >= 0 && index < columns.count() && columns.isPresent(index);
  };

  QPainterPath cubic;
  if (xBounds_.range >= 1) {
    qint64 prev = xBounds_.min;
    // Without a first entry there is no starting point, so neither fill nor line is drawn.
    if (!present(prev)) return;
    cubic.moveTo(mapValuePoint(matrix, columns.x(prev), columns.y(prev) * phaseY));
    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min + 1; j <= last; ++j) {
      if (!present(j)) break;
      // Both control points share the x halfway between the entries, one at each entry's height,
      // so the curve leaves and arrives horizontally and does not overshoot either value. Between
      // x = 2 and x = 4 they lie at x = 3.
      const double cx = columns.x(prev) + (columns.x(j) - columns.x(prev)) * 0.5;
      cubic.cubicTo(mapValuePoint(matrix, cx, columns.y(prev) * phaseY),
                    mapValuePoint(matrix, cx, columns.y(j) * phaseY),
                    mapValuePoint(matrix, columns.x(j), columns.y(j) * phaseY));
      prev = j;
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
  // The spline ends at the right, so the outline goes to the last entry's corner first and then
  // back to the first one; the reverse order would make the sides cross. fillMin is not scaled by
  // the phase, so the base stays put while the curve grows.
  spline.lineTo(mapValuePoint(matrix, lastEntry ? lastEntry->x() : 0.0, fillMin));
  spline.lineTo(mapValuePoint(matrix, firstEntry ? firstEntry->x() : 0.0, fillMin));
  spline.closeSubpath();
  if (const auto fill = dataSet.fill()) {
    drawFilledPath(context, spline, *fill, dataSet.fillAlpha());
  } else {
    drawFilledPath(context, spline, dataSet.fillColor(), dataSet.fillAlpha());
  }
}

// Works in a fixed order: sum up the line if it is dense, open the picture, draw the fill, then
// draw the line. The fill needs the summary and the line must cover the fill, so these steps
// cannot be swapped.
void LineChartRenderer::drawLinear(QPainter* context, const ILineChartDataSet& dataSet) {
  const auto provider = dataProvider();
  if (!context || !provider || !viewPortHandler()) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const ui::AffineTransform& matrix = pass->matrix;
  const double phaseY = pass->phaseY;
  const bool stepped = dataSet.mode() == LineChartMode::stepped;
  const EntryColumns& columns = columnsOf(dataSet);
  const bool oneColor = dataSet.colors().size() <= 1;

  // A dense line in one solid colour is summed up per pixel column in one pass, which the
  // fill under it shares when every entry is "visible" (it then spans the same entries). A
  // column is painted as the span it covers, which is only the line's own look where several
  // entries share every column: a line of a few per column (a day of minutes across a phone)
  // is stroked segment by segment.
  constexpr double kDenseEntriesPerColumn = 4;
  const double thinning = pixelColumnScale(*context, xBounds_, kDenseEntriesPerColumn);
  // The cheap tests come first because summarizeDenseLine walks the window and leaves its result
  // in denseLine_. If it finds nothing to draw, the set goes on through the one-colour path.
  const bool denseLine = thinning > 0 && oneColor && hidesColumnsUnderLine(dataSet) &&
                         summarizeDenseLine(columns, matrix, phaseY, stepped, thinning);
  fillSharesDenseLine_ = denseLine && columns.sharedState() == EntryState::visible;
  // The picture is opened only for a dense line; otherwise it stays free for fillInPicture, which
  // tests this flag.
  densePictureReady_ = denseLine && densePicture_.begin(*context, viewPortHandler()->contentRect());

  if (dataSet.isDrawFilledEnabled() && dataSet.entryCount() >= 1) {
    drawLinearFillArea(context, dataSet, *pass->transformer, xBounds_);
  }
  // The flag is valid for the fill call above only; a later direct call of drawLinearFillArea must
  // not take this set's summary for its own.
  fillSharesDenseLine_ = false;

  ChartPainting::SavedState saved(*context);
  ChartPainting::setLineCap(*context, dataSet.lineCapType());
  // With several colours each pair of entries is stroked on its own, without thinning, as a pixel
  // column could hold more than one colour.
  if (!oneColor) {
    drawLinearInColors(*context, dataSet, columns, matrix, phaseY, stepped);
  } else if (denseLine) {
    drawDenseLine(*context, dataSet, thinning);
  } else {
    drawLinearInOneColor(*context, dataSet, columns, matrix, phaseY, stepped);
  }
  // Releases the picture, so that the next set's fill can use it.
  densePictureReady_ = false;
}

void LineChartRenderer::drawLinearInColors(QPainter& context, const ILineChartDataSet& dataSet,
                                           const EntryColumns& columns,
                                           const ui::AffineTransform& matrix, double phaseY,
                                           bool stepped) {
  const auto handler = viewPortHandler();
  const size_t pointsPerPair = stepped ? 4 : 2;
  // The buffer must hold exactly one pair, since the loops below and back() take all of it, and
  // drawLinearInOneColor may have left it much larger.
  if (lineSegments_.size() != pointsPerPair) lineSegments_.assign(pointsPerPair, QPointF());
  const qint64 last = std::min(xBounds_.min + xBounds_.range, columns.count() - 1);
  for (qint64 j = xBounds_.min; j <= last; ++j) {
    // Missing entries at the window's start are skipped, but once the line has begun a missing
    // next entry ends it.
    if (!columns.isPresent(j)) continue;
    const QPointF start(columns.x(j), columns.y(j) * phaseY);
    if (j < last) {
      if (!columns.isPresent(j + 1)) break;
      const QPointF next(columns.x(j + 1), columns.y(j + 1) * phaseY);
      lineSegments_[0] = start;
      if (stepped) {
        // A step goes across at the old height, then up or down at the new x: from (1, 10) to (2,
        // 30) the segments are (1, 10)-(2, 10) and (2, 10)-(2, 30).
        lineSegments_[1] = QPointF(next.x(), start.y());
        lineSegments_[2] = lineSegments_[1];
        lineSegments_[3] = next;
      } else {
        lineSegments_[1] = next;
      }
    } else {
      // The last entry has no successor, so its points all coincide; such a segment has no length
      // and shows at most as a dot, depending on the cap.
      std::fill(lineSegments_.begin(), lineSegments_.end(), start);
    }
    for (QPointF& point : lineSegments_)
      point = mapValuePoint(matrix, point.x(), point.y());

    // Leaving the loop here relies on x not decreasing: once a pair starts right of the content,
    // the later ones do too. Point 1 has the next entry's x in both shapes, so the left test skips
    // pairs that end before the content.
    if (!handler->isInBoundsRight(lineSegments_[0].x())) break;
    if (!handler->isInBoundsLeft(lineSegments_[1].x())) continue;
    // A group wholly above or wholly below the content area cannot be seen.
    const QPointF& first = lineSegments_.front();
    // The corner of a step lies at the first point's height, so the first and last points span the
    // whole group vertically.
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

// One walk, walkOneColorLine, feeds either the reducer or the plain segment buffer, so both
// outputs follow the same rules about which entries are joined.
void LineChartRenderer::drawLinearInOneColor(QPainter& context, const ILineChartDataSet& dataSet,
                                             const EntryColumns& columns,
                                             const ui::AffineTransform& matrix, double phaseY,
                                             bool stepped) {
  const qint64 first = xBounds_.min;
  const qint64 last = std::min(xBounds_.min + xBounds_.range, columns.count() - 1);
  if (first > last || !columns.isPresent(first)) return;

  const double thinning = pixelColumnScale(context, xBounds_);
  if (thinning > 0) {
    // thinnedPoints_ may still hold the fill's outline; it can be dropped because drawLinear has
    // painted the fill by now.
    thinnedPoints_.clear();
    reducer_.start(thinning, PixelColumnReducer::Output::segments, &thinnedPoints_);
    walkOneColorLine(columns, first, last, matrix, phaseY, stepped, reducer_);
    reducer_.finish();
    if (thinnedPoints_.empty()) return;
    ChartPainting::setStrokeColor(context, dataSet.colorAt(0));
    ChartPainting::strokeLineSegments(context, thinnedPoints_.data(),
                                      static_cast<qsizetype>(thinnedPoints_.size()));
    return;
  }

  // Two points per segment, one segment per entry (two when stepped).
  const size_t needed = static_cast<size_t>(last - first + 1) * (stepped ? 4 : 2);
  // Grows but does not shrink, to spare allocations between passes. A stepped window from entry 10
  // to 14 needs (14 - 10 + 1) * 4 = 20 points.
  if (lineSegments_.size() < needed) lineSegments_.resize(needed);
  SegmentBuffer sink(lineSegments_);
  walkOneColorLine(columns, first, last, matrix, phaseY, stepped, sink);
  if (sink.count() < 1) return;
  ChartPainting::setStrokeColor(context, dataSet.colorAt(0));
  // Passes the sink's count rather than the vector's size, which would also stroke leftovers of a
  // larger window.
  ChartPainting::strokeLineSegments(context, lineSegments_.data(),
                                    static_cast<qsizetype>(sink.count()));
}

// Gets its outline in one of three ways: from the dense line's summary, from the reducer, or as a
// full path when the window is not thinned. Two cases return early because the picture takes the
// fill; the rest end in drawFilledPath.
void LineChartRenderer::drawLinearFillArea(QPainter* context, const ILineChartDataSet& dataSet,
                                           const Transformer& transformer, const XBounds& bounds) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const double fillMin = fillLinePosition(dataSet, *provider);
  const ui::AffineTransform matrix = transformer.valueToPixelMatrix();

  QPainterPath path;
  const double thinning = pixelColumnScale(*context, bounds);
  if (fillSharesDenseLine_) {
    traceFillUnderDenseLine(columnsOf(dataSet), bounds, matrix);
    // Only the height is used, so x is given as 0; this holds as long as the matrix does not
    // rotate or skew.
    const double fillLineY = mapValuePoint(matrix, 0, fillMin).y();
    // In one colour it goes into the dense line's picture, under the line.
    if (densePictureReady_ && !dataSet.fill() && dataSet.fillColor()) {
      QColor color = *dataSet.fillColor();
      const double alpha = dataSet.fillAlpha();
      // The fill alpha multiplies the colour's own: 0.5 and 0.5 give 0.25. NaN is handled apart
      // because clamp would let it through; it counts as fully transparent.
      color.setAlphaF(static_cast<float>(color.alphaF() *
                                         (std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0))));
      densePicture_.fill(thinnedPoints_, fillLineY, color);
      // Nothing has reached the painter yet: the picture stays open for the line, which drawLinear
      // draws next.
      return;
    }
    if (!thinnedPoints_.empty()) {
      // The trace holds only the top, so the two corners on the fill line are added at its ends.
      // With the fill line at 100, the top (10, 50), (20, 40) becomes (10, 100), (10, 50), (20,
      // 40), (20, 100).
      thinnedPoints_.insert(thinnedPoints_.begin(), QPointF(thinnedPoints_.front().x(), fillLineY));
      thinnedPoints_.emplace_back(thinnedPoints_.back().x(), fillLineY);
    }
  } else if (thinning > 0) {
    thinnedPoints_.clear();
    // Under a solid line the corners bypass the reducer, which leaves them as the first and last
    // points; fillInPicture depends on that layout.
    const bool underLine = hidesColumnsUnderLine(dataSet);
    reducer_.start(thinning,
                   underLine ? PixelColumnReducer::Output::fillUnderLine
                             : PixelColumnReducer::Output::fillOutline,
                   &thinnedPoints_, mapValuePoint(matrix, 0, fillMin).y());
    OutlineSink sink(&reducer_, &thinnedPoints_, underLine);
    appendLinearFillOutline(columnsOf(dataSet), dataSet.mode() == LineChartMode::stepped, fillMin,
                            bounds, matrix, sink);
    reducer_.finish();
    if (underLine && fillInPicture(*context, dataSet, columnsOf(dataSet), matrix,
                                   mapValuePoint(matrix, 0, fillMin).y())) {
      return;
    }
  } else {
    path = buildLinearFillPath(dataSet, fillMin, bounds, matrix);
  }
  if (thinning > 0 && !thinnedPoints_.empty()) {
    // One element more than the points, for the closing line. The cap keeps the value well within
    // int; a longer outline still fits, as reserve sets no limit.
    path.reserve(static_cast<int>(std::min<size_t>(thinnedPoints_.size() + 1, 1 << 24)));
    path.moveTo(thinnedPoints_.front());
    for (size_t i = 1; i < thinnedPoints_.size(); ++i)
      path.lineTo(thinnedPoints_[i]);
    path.closeSubpath();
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

bool LineChartRenderer::fillInPicture(QPainter& context, const ILineChartDataSet& dataSet,
                                      const EntryColumns& columns,
                                      const ui::AffineTransform& matrix, double fillLineY) {
  // The outline is the two corners on the fill line around the top, which must run left to
  // right; the picture is free unless a dense line holds it.
  if (densePictureReady_ || dataSet.fill() || !dataSet.fillColor() || thinnedPoints_.size() < 4 ||
      !columns.isXAscending() || !(matrix.a > 0) || matrix.b != 0 || matrix.c != 0 ||
      !densePicture_.begin(context, viewPortHandler()->contentRect())) {
    return false;
  }
  QColor color = *dataSet.fillColor();
  const double alpha = dataSet.fillAlpha();
  color.setAlphaF(
      static_cast<float>(color.alphaF() * (std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0))));
  // Cuts off the corners, since the picture takes the fill line as a height of its own; four
  // points leave a top of two.
  fillTop_.assign(thinnedPoints_.begin() + 1, thinnedPoints_.end() - 1);
  densePicture_.fill(fillTop_, fillLineY, color);
  // Drawn at once, unlike the dense line's fill, because the line that follows is stroked onto the
  // painter and has to land on top.
  densePicture_.draw(context);
  return true;
}

QPainterPath LineChartRenderer::buildLinearFillPath(const ILineChartDataSet& dataSet,
                                                    double fillMin, const XBounds& bounds,
                                                    const ui::AffineTransform& matrix) const {
  QPainterPath path;
  OutlineSink sink(&path);
  appendLinearFillOutline(columnsOf(dataSet), dataSet.mode() == LineChartMode::stepped, fillMin,
                          bounds, matrix, sink);
  // An outline without entries stays empty and is returned as it is.
  if (!path.isEmpty()) path.closeSubpath();
  return path;
}

// Emits the outline in drawing order: corner under the first entry, the top from left to right,
// corner under the last entry. Closing it is left to the caller. The phase scales the entries but
// not fillMin: at phase 0.5 an entry of 40 over a fill line of 0 is placed at 20.
void LineChartRenderer::appendLinearFillOutline(const EntryColumns& columns, bool stepped,
                                                double fillMin, const XBounds& bounds,
                                                const ui::AffineTransform& matrix,
                                                OutlineSink& sink) const {
  if (bounds.range < 0 || bounds.min >= columns.count()) return;
  const auto currentAnimator = animator();
  const double phaseY = currentAnimator ? currentAnimator->phaseY() : 1.0;
  const qint64 last = std::min(bounds.min + bounds.range, columns.count() - 1);
  // Presence is tested before the state is read.
  const auto isVisible = [&columns](qint64 index) {
    return columns.isPresent(index) && columns.state(index) == EntryState::visible;
  };

  // The window's first "visible" entry, or the entry at its end when it holds none.
  qint64 start = bounds.min;
  while (!isVisible(start) && start < last)
    ++start;
  if (!columns.isPresent(start)) return;
  sink.addCorner(mapValuePoint(matrix, columns.x(start), fillMin));
  sink.add(mapValuePoint(matrix, columns.x(start), columns.y(start) * phaseY));

  for (qint64 x = bounds.min + 1; x <= last; ++x) {
    if (!columns.isPresent(x)) continue;
    const EntryState state = columns.state(x);
    // A "null_close" entry ends the top for good, while a "null_open" one is left out and the top
    // runs straight on to the next entry added.
    if (state == EntryState::nullClose) break;
    if (state == EntryState::nullOpen) continue;
    if (stepped) {
      if (!columns.isPresent(x - 1)) continue;
      // Adds the step's corner, at the new x with the previous entry's height, before the entry
      // itself; without it the top would slant.
      sink.add(mapValuePoint(matrix, columns.x(x), columns.y(x - 1) * phaseY));
    }
    sink.add(mapValuePoint(matrix, columns.x(x), columns.y(x) * phaseY));
  }

  // The last "visible" entry at or before the window's end, wherever it lies; entry 0 when
  // there is none.
  qint64 close = last;
  while (!isVisible(close) && close > 0)
    --close;
  if (!columns.isPresent(close)) return;
  // Must come last: closing the outline then runs along the fill line back to the first corner.
  sink.addCorner(mapValuePoint(matrix, columns.x(close), fillMin));
}

}  // namespace chartengine
