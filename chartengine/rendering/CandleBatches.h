#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

#include "chartengine/data/NSUIColor.h"

class QPainter;

namespace chartengine {

// The candles of one data-set pass, in runs of neighbours drawn in the same colours, each run in
// a few calls: its shadows (or the high–low lines of tick mode), open ticks, close ticks, filled
// bodies, outlined bodies (one by one with one pen: Qt strokes a path of many outlines as one
// shape, far slower than each alone). The runs are drawn in the candles' order, so that where
// neighbours overlap (candles packed closer than their shadows are wide) the later lies on top,
// as when each candle is drawn in turn. Within a run every shadow precedes every body, which
// shows the same picture unless the run's shadows and bodies differ in colour and overlap.
// Kept between passes, so a steady frame allocates nothing.
class CandleBatches {
 public:
  enum class Lines { shadows, openTicks, closeTicks };

  // Forgets the candles of the last pass, keeping the storage.
  void clear();

  // The next candle, with the colour of its lines and of its body: it joins the current run when
  // both are the run's.
  void beginCandle(const NSUIColor& lineColor, const NSUIColor& bodyColor);
  void addLine(Lines kind, QPointF from, QPointF to);
  void addFilledBody(const QRectF& body);
  void addOutlinedBody(const QRectF& body);

  // Strokes with the context's pen in each run's colours (width and the rest as they are) and
  // fills without a pen; leaves the pen and brush changed.
  void draw(QPainter& context) const;

 private:
  struct Run {
    NSUIColor lineColor;
    NSUIColor bodyColor;
    std::vector<QPointF> shadows;
    std::vector<QPointF> openTicks;
    std::vector<QPointF> closeTicks;
    std::vector<QRectF> filledBodies;
    std::vector<QRectF> outlinedBodies;
  };

  Run& current() { return runs_[usedRuns_ - 1]; }

  std::vector<Run> runs_;
  size_t usedRuns_ = 0;
};

}  // namespace chartengine
