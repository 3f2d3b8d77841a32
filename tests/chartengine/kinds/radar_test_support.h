#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "chartengine/kinds/radar/RadarChartData.h"
#include "chartengine/kinds/radar/RadarChartDataEntry.h"
#include "chartengine/kinds/radar/RadarChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "platform/ui/views/view.h"

namespace chartengine {
namespace circular_test {

inline std::shared_ptr<RadarChartDataSet> radarValues(const std::vector<double>& values,
                                                      const QString& label = QStringLiteral("r")) {
  std::vector<ChartDataEntryPtr> entries;
  for (double value : values)
    entries.push_back(RadarChartDataEntry::createWithValue(value));
  return RadarChartDataSet::createWithValues(std::move(entries), label);
}

// A radar whose web is 150 points in radius about (150, 150): a 300 × 310 view without legend
// or category labels (which leaves the base offset of 10 at the bottom), its radial axis from 0
// with labels every 20 up to `top` (a multiple of 20) and one ring beyond.
inline std::shared_ptr<RadarChartView> radarChart(
    const std::vector<std::shared_ptr<IChartDataSet>>& sets, double top = 80) {
  auto chart = ui::View::create<RadarChartView>(QRectF(0, 0, 300, 310));
  chart->legend()->setEnabled(false);
  chart->xAxis()->setDrawLabelsEnabled(false);
  chart->yAxis()->setAxisMinimum(0);
  chart->yAxis()->setAxisMaximum(top);
  chart->yAxis()->setLabelCount(static_cast<qint64>(top / 20));
  chart->setData(RadarChartData::createWithDataSets(sets));
  return chart;
}

}  // namespace circular_test
}  // namespace chartengine
