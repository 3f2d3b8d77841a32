/*
 * Gathers the lines and bodies of candles into runs of equal colours and paints them run by run.
 * beginCandle picks or opens the run that the add calls then append to, so it must be called
 * before any of them once the batches are cleared: with no run in use, current() would index
 * before the first. The count usedRuns_, not the size of runs_, says which runs belong to this
 * pass.
 */
#include "chartengine/rendering/CandleBatches.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {
namespace {

bool sameColor(const NSUIColor& a, const NSUIColor& b) {
  if (a == b) return true;
  // Two unset colours match in the test above; an unset and a set one do not, and neither is
  // dereferenced.
  return a && b && *a == *b;
}

}  // namespace

void CandleBatches::clear() {
  for (size_t i = 0; i < usedRuns_; ++i) {
    Run& run = runs_[i];
    run.shadows.clear();
    run.openTicks.clear();
    run.closeTicks.clear();
    run.filledBodies.clear();
    run.outlinedBodies.clear();
  }
  usedRuns_ = 0;
}

void CandleBatches::beginCandle(const NSUIColor& lineColor, const NSUIColor& bodyColor) {
  if (usedRuns_ > 0 && sameColor(current().lineColor, lineColor) &&
      sameColor(current().bodyColor, bodyColor)) {
    return;
  }
  // A run kept from an earlier pass is used again, its vectors already emptied by clear(); a new
  // one is appended only when all are in use.
  if (usedRuns_ == runs_.size()) runs_.emplace_back();
  ++usedRuns_;
  current().lineColor = lineColor;
  current().bodyColor = bodyColor;
}

void CandleBatches::addLine(Lines kind, QPointF from, QPointF to) {
  Run& run = current();
  std::vector<QPointF>& points = kind == Lines::shadows     ? run.shadows
                                 : kind == Lines::openTicks ? run.openTicks
                                                            : run.closeTicks;
  points.push_back(from);
  points.push_back(to);
}

void CandleBatches::addFilledBody(const QRectF& body) {
  current().filledBodies.push_back(body);
}

void CandleBatches::addOutlinedBody(const QRectF& body) {
  current().outlinedBodies.push_back(body);
}

void CandleBatches::draw(QPainter& context) const {
  for (size_t i = 0; i < usedRuns_; ++i) {
    const Run& run = runs_[i];
    ChartPainting::setStrokeColor(context, run.lineColor);
    for (const std::vector<QPointF>* lines : {&run.shadows, &run.openTicks, &run.closeTicks}) {
      ChartPainting::strokeLineSegments(context, lines->data(),
                                        static_cast<qsizetype>(lines->size()));
    }
    if (!run.filledBodies.empty() && run.bodyColor) {
      const QPen pen = context.pen();
      context.setPen(Qt::NoPen);
      context.setBrush(*run.bodyColor);
      context.drawRects(run.filledBodies.data(), static_cast<int>(run.filledBodies.size()));
      // setStrokeColor changes only the colour of the current pen, so without this the outlines
      // and the later runs would be stroked with no pen.
      context.setPen(pen);
    }
    if (run.outlinedBodies.empty()) continue;
    ChartPainting::setStrokeColor(context, run.bodyColor);
    const QPen outline = context.pen();
    for (const QRectF& body : run.outlinedBodies) {
      QPainterPath path;
      path.addRect(body);
      context.strokePath(path, outline);
    }
  }
}

}  // namespace chartengine
