#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <memory>

#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/rendering/Renderer.h"

class QPainter;

namespace chartengine {

class ChartData;
class Legend;
class LegendEntry;

// Turns chart data into legend entries, lays the legend out and draws it.
class LegendRenderer : public Renderer {
 public:
  LegendRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler, std::shared_ptr<Legend> legend);

  virtual std::shared_ptr<Legend> legend() const { return legend_; }
  virtual void setLegend(std::shared_ptr<Legend> legend) { legend_ = std::move(legend); }

  // Rebuilds the entries from the data sets (unless the legend is custom), then lays the legend
  // out.
  virtual void computeLegend(const std::shared_ptr<ChartData>& data);
  virtual void renderLegend(QPainter* context);
  // One entry's form, its left edge at x and its middle at y.
  virtual void drawForm(QPainter* context, double x, double y, const LegendEntry& entry,
                        const Legend& legend);
  // One label with its top-left corner at (x, y).
  virtual void drawLabel(QPainter* context, double x, double y, const QString& label,
                         const NSUIFont& font, const NSUIColor& textColor);

 private:
  void renderVertical(QPainter* context, const Legend& legend, double startX);
  void renderHorizontal(QPainter* context, const Legend& legend, double startX);
  double startX(const Legend& legend) const;

  std::shared_ptr<Legend> legend_;
  std::array<QPointF, 2> formLineSegmentsBuffer_{};
};

using ChartLegendRenderer = LegendRenderer;

}  // namespace chartengine
