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
//   rasterises much faster.
class PixelColumnReducer {
 public:
  enum class Output { segments, polyline, fillOutline };

  // `pixelsPerPoint`: device pixels per view point along x (1 or more is typical). `fillLineY`
  // is the y of the line a fill outline closes on (only for Output::fillOutline).
  void start(double pixelsPerPoint, Output output, std::vector<QPointF>* sink,
             double fillLineY = 0);
  // A segment from `a` to `b`; it continues the current run when `a` is where the run ended.
  void addSegment(QPointF a, QPointF b);
  // The next point of the current run.
  void addPoint(QPointF point);
  // Ends the current run; the next point starts a new one (point lists join the runs).
  void endRun();
  // Ends the last run and flushes everything kept.
  void finish() { endRun(); }

 private:
  struct Kept {
    QPointF point;
    int order = -1;  // -1: nothing kept
  };

  void openColumn(QPointF point, double column, bool startsRun);
  void keep(QPointF point, int order);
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

  double column_ = 0;
  int count_ = 0;
  // Line: the lowest and the highest y and the last point. Fill outline: the farthest points
  // above and below the fill line.
  Kept low_;
  Kept high_;
  Kept last_;
};

}  // namespace chartengine
