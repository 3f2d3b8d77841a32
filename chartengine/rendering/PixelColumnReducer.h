#pragma once

#include <QPointF>
#include <vector>

namespace chartengine {

// Thins a polyline whose points crowd into the same device pixel columns, keeping what the
// eye can see. Feed it runs of connected points:
// - a line keeps, of each column's points, the first, the lowest, the highest and the last, in
//   their order, and covers the same pixels as the full line; it comes out as segment pairs (for
//   stroking) or as one point list;
// - the outline of an area filled down (or up) to a horizontal line keeps, of each column, only
//   the points farthest from that line on either side (and the outline's first and last point):
//   the column is covered up to them either way, and the outline no longer zigzags, which
//   rasterises much faster;
// - the outline of such an area under a solid line drawn over it along the same points keeps,
//   of each column, one point: at the x of the column's first point, and as close to the y of
//   the point before as the column's own points allow (and the outline's first and last point).
//   Between the column's lowest and highest point the line covers the fill anyway, so the fill
//   looks the same, and its outline stays smooth however much the line zigzags.
// Points are compared as given (no fuzzy comparison); a NaN or infinite x never shares a
// column with a finite one.
class PixelColumnReducer {
 public:
  enum class Output { segments, polyline, fillOutline, fillUnderLine };

  // `pixelsPerPoint`: device pixels per view point along x (1 or more is typical). `fillLineY`
  // is the y of the line a fill outline closes on (only for Output::fillOutline).
  void start(double pixelsPerPoint, Output output, std::vector<QPointF>* sink,
             double fillLineY = 0);
  // A segment from `a` to `b`; it continues the current run when `a` is where the run ended.
  void addSegment(QPointF a, QPointF b);
  // The next point of the current run.
  void addPoint(QPointF point) {
    const double scaled = point.x() * pixelsPerPoint_;
    // Within the open column: compared as doubles, so no integer conversion can overflow.
    if (inRun_ && scaled >= column_ && scaled < columnEnd_) {
      runEnd_ = point;
      keep(point, count_++);
      return;
    }
    addPointBeyondColumn(point, scaled);
  }
  // Ends the current run; the next point starts a new one (point lists join the runs).
  void endRun();
  // Ends the last run and flushes everything kept.
  void finish() { endRun(); }

 private:
  struct Kept {
    QPointF point;
    int order = -1;  // -1: nothing kept
  };

  void addPointBeyondColumn(QPointF point, double scaled);
  void openColumn(QPointF point, double column, bool startsRun);
  void keep(QPointF point, int order) {
    switch (output_) {
      case Output::fillOutline:
        // y grows downward: "low" is the farthest above the fill line, "high" the farthest
        // below.
        if (point.y() < fillLineY_ && (low_.order < 0 || point.y() < low_.point.y()))
          low_ = Kept{point, order};
        if (point.y() > fillLineY_ && (high_.order < 0 || point.y() > high_.point.y()))
          high_ = Kept{point, order};
        return;
      case Output::fillUnderLine:
        if (point.y() < low_.point.y()) low_.point = point;
        if (point.y() > high_.point.y()) high_.point = point;
        return;
      case Output::segments:
      case Output::polyline:
        break;
    }
    if (point.y() < low_.point.y()) low_ = Kept{point, order};
    if (point.y() > high_.point.y()) high_ = Kept{point, order};
    last_ = Kept{point, order};
  }
  void flushColumn();
  void emitPoint(QPointF point);

  double pixelsPerPoint_ = 1;
  Output output_ = Output::segments;
  std::vector<QPointF>* sink_ = nullptr;
  double fillLineY_ = 0;

  bool inRun_ = false;
  bool hasEmitted_ = false;
  QPointF lastEmitted_;
  QPointF runEnd_;

  // The open column, [column_, columnEnd_) in device pixels.
  double column_ = 0;
  double columnEnd_ = 0;
  int count_ = 0;
  // Line: the lowest and the highest y and the last point. Fill outline: the farthest points
  // above and below the fill line. Fill under a line: the highest and the lowest point, and the
  // column's first one in `last_`.
  Kept low_;
  Kept high_;
  Kept last_;
};

}  // namespace chartengine
