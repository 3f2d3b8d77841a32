#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>

namespace chartengine {

class ChartData;

// What renderers, formatters and highlighters may ask of a chart. The chart views implement
// it; implementers derive from it virtually, since a view adopts several of these interfaces.
class ChartDataProvider {
 public:
  virtual ~ChartDataProvider() = default;

  virtual double chartXMin() const = 0;
  virtual double chartXMax() const = 0;
  virtual double chartYMin() const = 0;
  virtual double chartYMax() const = 0;
  virtual double maxHighlightDistance() const = 0;
  virtual double xRange() const = 0;
  virtual QPointF centerOffsets() const = 0;
  virtual std::shared_ptr<ChartData> data() const = 0;
  virtual qint64 maxVisibleCount() const = 0;
};

}  // namespace chartengine
