#pragma once

#include <QPointF>
#include <vector>

// Thins a polyline whose points crowd into the same device pixel columns: of each column's
// points only the first, the lowest, the highest and the last are kept, in their order, so the
// thinned line covers the same pixels as the full one. Feed it runs of connected points; the
// thinned runs come out as segment pairs (for stroking) or as one point list (for an outline).
class PixelColumnReducer {
 public:
  enum class Output { segments, polyline };

  // `pixelsPerPoint`: device pixels per view point along x (1 or more is typical).
  void start(double pixelsPerPoint, Output output, std::vector<QPointF>* sink);
  // A segment from `a` to `b`; it continues the current run when `a` is where the run ended.
  void addSegment(QPointF a, QPointF b);
  // The next point of the current run.
  void addPoint(QPointF point);
  // Ends the current run; the next point starts a new one.
  void endRun();
  // Ends the last run and flushes everything kept.
  void finish() { endRun(); }

 private:
  struct Kept {
    QPointF point;
    int order = 0;
  };

  void openColumn(QPointF point, double column);
  void flushColumn();
  void emitPoint(QPointF point);

  double pixelsPerPoint_ = 1;
  Output output_ = Output::segments;
  std::vector<QPointF>* sink_ = nullptr;

  bool inRun_ = false;
  bool hasEmitted_ = false;
  QPointF lastEmitted_;
  QPointF runEnd_;

  double column_ = 0;
  int count_ = 0;
  Kept first_;
  Kept low_;
  Kept high_;
  Kept last_;
};
