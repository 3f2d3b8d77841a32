#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

namespace chartengine {

class ChartDataEntry;
class ViewPortHandler;

// Turns a drawn value into the text of its value label.
class IChartValueFormatter {
 public:
  virtual ~IChartValueFormatter() = default;
  virtual QString stringForValue(double value, const std::shared_ptr<ChartDataEntry>& entry,
                                 qint64 dataSetIndex, ViewPortHandler* viewPortHandler) = 0;
};

}  // namespace chartengine
