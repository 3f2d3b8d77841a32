/*
 * Builds ready-made pie and radar charts with fixed data, colours and fonts, plus the formatters
 * that turn their numbers into text. Each chart function creates the view, styles it and hands it
 * the data, so a caller gets a filled chart and chooses only the frame. The formatters are plugged
 * in through shared pointers and called back by the charts: one prints slice shares, the other
 * names the radar's spokes by index. Slice order, name order and value order all carry meaning, so
 * a change to one list has to be matched in the others.
 */
#pragma once

#include <QRectF>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/kinds/radar/RadarChartData.h"
#include "chartengine/kinds/radar/RadarChartDataEntry.h"
#include "chartengine/kinds/radar/RadarChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "platform/ui/views/view.h"

namespace chartengine {
namespace circular_test {

// Shares as "38.0%".
class PercentFormatter : public IChartValueFormatter {
 public:
  // Expects a value already scaled to 0 … 100 and only appends the sign; a fraction such as 0.38
  // would come out as "0.4%".
  QString stringForValue(double value, const std::shared_ptr<ChartDataEntry>&, qint64,
                         ViewPortHandler*) override {
    return QString::number(value, 'f', 1) + QStringLiteral("%");
  }
};

// One name per category index; the empty text past the last.
class CategoryFormatter : public IChartAxisValueFormatter {
 public:
  explicit CategoryFormatter(std::vector<QString> names) : names_(std::move(names)) {}
  QString stringForValue(double value, AxisBase*) override {
    // Clamping comes before the cast because converting a negative double to an unsigned type is
    // undefined. Fractions are cut off, so 2.9 names category 2, and a negative value names the
    // first category.
    const auto index = static_cast<size_t>(std::max(0.0, value));
    // An axis over six categories may run to 6, one past the last index, so that value must not
    // read beyond the vector.
    return index < names_.size() ? names_[index] : QString();
  }

 private:
  std::vector<QString> names_;
};

// A portfolio by asset class: a pie with a hole, a centre text, values outside the slices on
// value lines and the third slice highlighted.
inline std::shared_ptr<PieChartView> samplePieChart(const QRectF& frame = QRectF(0, 0, 375, 300)) {
  // The amounts add up to 32,600, so the first slice is 12,400 / 32,600, shown as 38.0%.
  const std::vector<std::pair<double, QString>> slices = {{12400, QStringLiteral("外汇")},
                                                          {7800, QStringLiteral("贵金属")},
                                                          {5600, QStringLiteral("原油")},
                                                          {3900, QStringLiteral("指数")},
                                                          {2900, QStringLiteral("股票")}};
  std::vector<ChartDataEntryPtr> entries;
  for (const auto& [value, label] : slices)
    entries.push_back(PieChartDataEntry::createWithValue(value, label));
  auto set = PieChartDataSet::createWithValues(entries, QStringLiteral("持仓"));
  // Five colours for five slices, in the same order.
  set->setColors({makeNSUIColor(0x4b, 0x94, 0xfa), makeNSUIColor(0xf2, 0xb1, 0x3a),
                  makeNSUIColor(0xf2, 0x49, 0x57), makeNSUIColor(0x1d, 0xbf, 0x60),
                  makeNSUIColor(0x8e, 0x6b, 0xd8)});
  set->setSliceSpace(2);
  set->setSelectionShift(8);
  // The value line settings below belong to this position, where the text stands apart from its
  // slice.
  set->setYValuePosition(PieChartDataSet::ValuePosition::outsideSlice);
  set->setValueLineColor(makeNSUIColor(0x80, 0x80, 0x80));
  set->setValueLinePart1OffsetPercentage(0.8);
  set->setValueLinePart1Length(0.25);
  set->setValueLinePart2Length(0.3);
  set->setValueTextColor(makeNSUIColor(0x33, 0x33, 0x33));
  set->setValueFont(chartSystemFont(11));
  set->setValueFormatter(std::make_shared<PercentFormatter>());

  auto chart = ui::View::create<PieChartView>(frame);
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  // The percent formatter depends on this: it has to receive shares, not the raw amounts.
  chart->setUsePercentValuesEnabled(true);
  chart->setCenterText(QStringLiteral("资产分布\n五类"));
  chart->setEntryLabelFont(chartSystemFont(10));
  chart->legend()->setEnabled(false);
  // Left, top, right, bottom: extra room above and below only.
  chart->setExtraOffsetsWithLeft(0, 8, 0, 8);
  auto data = PieChartData::createWithDataSet(set);
  chart->setData(data);
  // Index 2 is the third slice, and 5600 repeats its amount from the list above; change both
  // together.
  chart->highlightValue(
      std::make_shared<Highlight>(2.0, 5600.0, 0.0, 0.0, 0, AxisDependency::left));
  return chart;
}

// Entries carry no position of their own: the place in `values` decides the spoke, so sets to be
// compared must list their measures in the same order.
inline std::shared_ptr<RadarChartDataSet> radarSet(const std::vector<double>& values,
                                                   const QString& label, NSUIColor color) {
  std::vector<ChartDataEntryPtr> entries;
  for (double value : values)
    entries.push_back(RadarChartDataEntry::createWithValue(value));
  auto set = RadarChartDataSet::createWithValues(entries, label);
  set->setColor(color);
  set->setFillColor(color);
  set->setDrawFilledEnabled(true);
  // The filled areas overlap, so they stay translucent to let the web and the other set show
  // through.
  set->setFillAlpha(0.3);
  set->setLineWidth(1.5);
  set->setDrawValuesEnabled(false);
  return set;
}

// Two traders compared on six measures: the web, the radial labels and the category labels.
inline std::shared_ptr<RadarChartView> sampleRadarChart(const QRectF& frame = QRectF(0, 0, 375,
                                                                                     300)) {
  auto chart = ui::View::create<RadarChartView>(frame);
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  chart->setWebColor(makeNSUIColor(0xb0, 0xb0, 0xb0));
  chart->setInnerWebColor(makeNSUIColor(0xc8, 0xc8, 0xc8));
  chart->yAxis()->setLabelCount(5);
  // The smallest value is 40; starting the axis at 0 keeps distances from the centre proportional
  // to the values.
  chart->yAxis()->setAxisMinimum(0);
  chart->yAxis()->setLabelFont(chartSystemFont(9));
  chart->xAxis()->setLabelFont(chartSystemFont(11));
  // Six names for the six values in each set below, matched by index.
  chart->xAxis()->setValueFormatter(std::make_shared<CategoryFormatter>(std::vector<QString>{
      QStringLiteral("收益率"), QStringLiteral("胜率"), QStringLiteral("盈亏比"),
      QStringLiteral("交易频率"), QStringLiteral("最大回撤"), QStringLiteral("持仓时间")}));
  chart->legend()->setEnabled(true);
  chart->legend()->setHorizontalAlignment(Legend::HorizontalAlignment::center);
  chart->legend()->setVerticalAlignment(Legend::VerticalAlignment::bottom);
  chart->legend()->setFont(chartSystemFont(10));
  auto data = RadarChartData::createWithDataSets(
      {radarSet({80, 62, 90, 45, 70, 55}, QStringLiteral("甲"), makeNSUIColor(0x4b, 0x94, 0xfa)),
       radarSet({55, 85, 60, 75, 40, 88}, QStringLiteral("乙"), makeNSUIColor(0xf2, 0x49, 0x57))});
  // Data goes in last, when the axis, formatter and legend settings are already in place.
  chart->setData(data);
  return chart;
}

}  // namespace circular_test
}  // namespace chartengine
