#pragma once

#include <QPointF>
#include <memory>

class QPainter;

namespace chartengine {

class ChartDataEntry;
class Highlight;

// The callout a chart view draws at each highlighted value: it takes its content from the
// entry and the highlight, then draws itself for a point in view coordinates.
class IChartMarker {
 public:
  virtual ~IChartMarker() = default;
  virtual QPointF offset() const = 0;
  virtual QPointF offsetForDrawingAtPos(QPointF point) = 0;
  virtual void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                                       const std::shared_ptr<Highlight>& highlight) = 0;
  virtual void drawWithContext(QPainter* context, QPointF point) = 0;
};

}  // namespace chartengine
