#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

namespace chartengine {

// A line too dense to stroke segment by segment, summed up per device pixel column in the pass
// over its points, and drawn from that summary as what it covers. Feed it runs of connected
// segments in order, as a PixelColumnReducer; then:
// - traceLine: of each column holding three points or more, the span between the lowest and the
//   highest of them (and of the point before, when that lies in the neighbouring column, so the
//   step into the column is covered), widened by the pen: the spans cover the pixels the full
//   line covers. A column of one or two points keeps its segments as they are, and so does a
//   step between columns that are not neighbours.
// - traceFillTop: the top of a fill under that line: of each column one point, as close to the
//   one before as the column's span allows. The line covers the fill's top there, so the fill
//   looks the same, and its outline stays smooth however much the line zigzags.
// The summary holds one record per column, so its size follows the content's width, not the
// number of entries.
class DenseLineColumns {
 public:
  // `pixelsPerPoint`: device pixels per view point along x.
  void start(double pixelsPerPoint);
  // A segment from `a` to `b`; it continues the current run when `a` is where the run ended.
  void addSegment(QPointF a, QPointF b) {
    if (!inRun_ || a.x() != runEnd_.x() || a.y() != runEnd_.y()) {
      inRun_ = false;
      addPoint(a);
    }
    addPoint(b);
  }

  // Ends the current run: what comes next starts a run of its own.
  void endRun() { inRun_ = false; }
  // A whole column of the current run at once, for a caller that finds each column's points
  // itself: `column` its device column, its first and last point, its least and greatest x
  // and y, and how many points it holds.
  void addColumn(double column, QPointF first, QPointF last, const QRectF& bounds, int count);

  // The line, widened by `halfWidthX` left and right and by `halfWidthY` up and down (the pen's
  // half width, or 0 where its butt caps end at the points): spans to fill in the line's colour
  // (they overlap) and segment pairs to stroke, replacing what they held.
  void traceLine(double halfWidthX, double halfWidthY, std::vector<QRectF>& spans,
                 std::vector<QPointF>& segments) const;
  // The top of a fill under the line from `from` to `to`, appended to `points`: one point per
  // column, x going from `from`'s to `to`'s and never back.
  void traceFillTop(QPointF from, QPointF to, std::vector<QPointF>& points) const;

 private:
  struct Column {
    double column;  // [column, column + 1) in device pixels
    QPointF first;
    QPointF last;
    double left;
    double right;
    double top;
    double bottom;
    int count;
    bool startsRun;
  };

  void addPoint(QPointF point) {
    const double scaled = point.x() * pixelsPerPoint_;
    if (inRun_) {
      Column& open = columns_.back();
      if (scaled >= open.column && scaled < open.column + 1) {
        ++open.count;
        open.last = point;
        if (point.x() < open.left) open.left = point.x();
        if (point.x() > open.right) open.right = point.x();
        if (point.y() < open.top) open.top = point.y();
        if (point.y() > open.bottom) open.bottom = point.y();
        runEnd_ = point;
        return;
      }
    }
    openColumn(point, scaled);
  }
  void openColumn(QPointF point, double scaled);

  double pixelsPerPoint_ = 1;
  std::vector<Column> columns_;
  bool inRun_ = false;
  QPointF runEnd_;
};

}  // namespace chartengine
