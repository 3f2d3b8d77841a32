#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

#include "chartengine/data/NSUIColor.h"

class QPainter;

namespace chartengine {

// The strokes and bodies of one candle data-set pass, collected by kind and colour so that each
// kind of each colour is drawn in one call (outlined bodies one by one with one pen: Qt strokes
// a path of many outlines as one shape, far slower than each alone). Drawn in this order:
// shadows (or the high–low lines of tick mode), open ticks, close ticks, filled bodies, outlined
// bodies; so a body lies over every shadow, and the ticks of a candle are stroked in the order
// the candle draws them. Kept between passes, so a steady frame allocates nothing.
class CandleBatches {
 public:
  enum class Lines { shadows, openTicks, closeTicks };

  // Forgets the candles of the last pass, keeping the storage.
  void clear();

  void addLine(Lines kind, const NSUIColor& color, QPointF from, QPointF to);
  void addFilledBody(const NSUIColor& color, const QRectF& body);
  void addOutlinedBody(const NSUIColor& color, const QRectF& body);

  // Strokes with the context's pen in each batch's colour (width and the rest as they are) and
  // fills without a pen; leaves the pen and brush changed.
  void draw(QPainter& context) const;

 private:
  struct Batch {
    NSUIColor color;
    std::vector<QPointF> shadows;
    std::vector<QPointF> openTicks;
    std::vector<QPointF> closeTicks;
    std::vector<QRectF> filledBodies;
    std::vector<QRectF> outlinedBodies;
    bool used = false;
  };

  Batch& batchFor(const NSUIColor& color);

  std::vector<Batch> batches_;
};

}  // namespace chartengine
