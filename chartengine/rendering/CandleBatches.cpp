#include "chartengine/rendering/CandleBatches.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {
namespace {

bool sameColor(const NSUIColor& a, const NSUIColor& b) {
  if (a == b) return true;
  return a && b && *a == *b;
}

}  // namespace

void CandleBatches::clear() {
  for (Batch& batch : batches_) {
    batch.shadows.clear();
    batch.openTicks.clear();
    batch.closeTicks.clear();
    batch.filledBodies.clear();
    batch.outlinedBodies.clear();
    batch.used = false;
  }
}

CandleBatches::Batch& CandleBatches::batchFor(const NSUIColor& color) {
  Batch* unused = nullptr;
  for (Batch& batch : batches_) {
    if (batch.used && sameColor(batch.color, color)) return batch;
    if (!batch.used && !unused) unused = &batch;
  }
  if (!unused) unused = &batches_.emplace_back();
  unused->color = color;
  unused->used = true;
  return *unused;
}

void CandleBatches::addLine(Lines kind, const NSUIColor& color, QPointF from, QPointF to) {
  Batch& batch = batchFor(color);
  std::vector<QPointF>& points = kind == Lines::shadows     ? batch.shadows
                                 : kind == Lines::openTicks ? batch.openTicks
                                                            : batch.closeTicks;
  points.push_back(from);
  points.push_back(to);
}

void CandleBatches::addFilledBody(const NSUIColor& color, const QRectF& body) {
  batchFor(color).filledBodies.push_back(body);
}

void CandleBatches::addOutlinedBody(const NSUIColor& color, const QRectF& body) {
  batchFor(color).outlinedBodies.push_back(body);
}

void CandleBatches::draw(QPainter& context) const {
  for (std::vector<QPointF> Batch::*lines :
       {&Batch::shadows, &Batch::openTicks, &Batch::closeTicks}) {
    for (const Batch& batch : batches_) {
      const std::vector<QPointF>& points = batch.*lines;
      if (!batch.used || points.empty()) continue;
      ChartPainting::setStrokeColor(context, batch.color);
      ChartPainting::strokeLineSegments(context, points.data(),
                                        static_cast<qsizetype>(points.size()));
    }
  }
  const QPen pen = context.pen();
  context.setPen(Qt::NoPen);
  for (const Batch& batch : batches_) {
    if (!batch.used || batch.filledBodies.empty() || !batch.color) continue;
    context.setBrush(*batch.color);
    context.drawRects(batch.filledBodies.data(), static_cast<int>(batch.filledBodies.size()));
  }
  context.setPen(pen);
  for (const Batch& batch : batches_) {
    if (!batch.used || batch.outlinedBodies.empty()) continue;
    ChartPainting::setStrokeColor(context, batch.color);
    const QPen outline = context.pen();
    for (const QRectF& body : batch.outlinedBodies) {
      QPainterPath path;
      path.addRect(body);
      context.strokePath(path, outline);
    }
  }
}

}  // namespace chartengine
