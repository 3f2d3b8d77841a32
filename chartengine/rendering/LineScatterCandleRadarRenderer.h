#pragma once

#include <QPointF>

#include "chartengine/rendering/BarLineScatterCandleBubbleRenderer.h"

namespace chartengine {

class ILineScatterCandleRadarChartDataSet;

// The data renderers that mark a highlighted value with cross-hair lines.
class LineScatterCandleRadarRenderer : public BarLineScatterCandleBubbleRenderer {
 public:
  LineScatterCandleRadarRenderer(std::shared_ptr<Animator> animator,
                                 std::shared_ptr<ViewPortHandler> viewPortHandler);

  // The vertical and horizontal lines through `point` across the whole content rectangle, as
  // the data set switches them on, in the context's current stroke settings.
  virtual void drawHighlightLines(QPainter* context, QPointF point,
                                  const ILineScatterCandleRadarChartDataSet& set);
};

using LineScatterCandleRadarChartRenderer = LineScatterCandleRadarRenderer;

}  // namespace chartengine
