#pragma once

#include "chartengine/data/NSUIColor.h"
#include "chartengine/rendering/LineScatterCandleRadarRenderer.h"

class QPainterPath;

namespace chartengine {

class Fill;

// The data renderers that fill the area under a line.
class LineRadarRenderer : public LineScatterCandleRadarRenderer {
 public:
  LineRadarRenderer(std::shared_ptr<Animator> animator,
                    std::shared_ptr<ViewPortHandler> viewPortHandler);

  // Paints `path` (view points) by the fill's kind, laid out in the content rectangle, at
  // `fillAlpha`.
  virtual void drawFilledPath(QPainter* context, const QPainterPath& path, const Fill& fill,
                              double fillAlpha);
  // Fills `path` in one colour at `fillAlpha` (non-zero winding).
  virtual void drawFilledPath(QPainter* context, const QPainterPath& path,
                              const NSUIColor& fillColor, double fillAlpha);
};

using LineRadarChartRenderer = LineRadarRenderer;

}  // namespace chartengine
