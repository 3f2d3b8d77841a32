#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

// What the engine's renderers read of a bar data set: whether its bars stack several values and
// the labels of the stack positions.
class IBarChartDataSet : public virtual IBarLineScatterCandleBubbleChartDataSet {
 public:
  // True when a bar holds more than one value.
  virtual bool isStacked() const = 0;
  // Values per stacked bar.
  virtual qint64 stackSize() const = 0;
  // One label per stack position.
  virtual std::vector<QString> stackLabels() const = 0;
};

}  // namespace chartengine
