/*
 * Builds six charts from fixed numbers and formulas, without a clock or random input, so that a
 * picture can be repeated. A chart function creates a view, fills data sets, wraps them in chart
 * data and hands that to the view. Flags and bar widths that affect the x range are set before
 * setData(), while grouping and highlights follow it because they act on the data the view holds.
 * Five charts start from blankChart(), and combinedChart() also takes its line and candles from
 * sampleLine() and sampleCandles().
 */
#pragma once

#include <QColor>
#include <QString>
#include <cmath>
#include <memory>
#include <vector>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataSet.h"
#include "chartengine/kinds/bar/BarChartView.h"
#include "chartengine/kinds/bar/HorizontalBarChartView.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"
#include "chartengine/kinds/bubble/BubbleChartDataSet.h"
#include "chartengine/kinds/bubble/BubbleChartView.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/combined/CombinedChartView.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ScatterChartView.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"

// Sample charts of the bar, bubble, scatter and combined kinds, 375 × 300 points on white, as
// the golden pictures and the gallery show them.
namespace chartengine {
namespace kinds_samples {

// Inline, so that all sources including this header share one object.
inline const QRectF kFrame(0, 0, 375, 300);

// Splits the number into three bytes, red in the highest: 0x4b94fa becomes 75, 148, 250. The masks
// drop any bits above the lower 24.
inline NSUIColor hex(unsigned rgb) {
  return makeNSUIColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The right axis is switched off here, so a chart that measures values on it has to enable it
// again, as combinedChart() does.
template <class View>
std::shared_ptr<View> blankChart() {
  auto chart = ui::View::create<View>(kFrame);
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->rightAxis()->setEnabled(false);
  return chart;
}

// Quarterly results in four segments, losses below the zero line.
inline std::shared_ptr<BarChartView> stackedBarChart() {
  auto chart = blankChart<BarChartView>();
  // Has to be set before setData() computes the x range: five bars at 0 … 4, each 0.6 wide, then
  // give −0.3 … 4.3.
  chart->setFitBars(true);
  // The values are white, so they have to lie on the coloured segments; outside they would vanish
  // into the white background.
  chart->setDrawValueAboveBarEnabled(false);
  chart->xAxis()->setGranularity(1);
  chart->leftAxis()->setDrawZeroLineEnabled(true);
  chart->leftAxis()->setZeroLineColor(hex(0x555555));
  // Each stack has four segments to match the four colours and stack labels below, so a position
  // keeps its colour from stack to stack. In {6, −2, 3, −1} the negatives sum to 3: −2 covers −3 …
  // −1, −1 covers −1 … 0, and the positives reach 9.
  const std::vector<std::vector<double>> stacks = {
      {6, -2, 3, -1}, {4, -3, 5, -2}, {7, -1, 2, -4}, {3, -5, 4, -1}, {5, -2, 6, -3}};
  std::vector<ChartDataEntryPtr> entries;
  for (size_t i = 0; i < stacks.size(); ++i)
    entries.push_back(BarChartDataEntry::createWithX(static_cast<double>(i), stacks[i]));
  auto set = BarChartDataSet::createWithValues(entries, QStringLiteral("Quarter"));
  set->setColors({hex(0x4b94fa), hex(0xf24957), hex(0x1dbf60), hex(0xf7bd33)});
  set->setStackLabels({QStringLiteral("Sales"), QStringLiteral("Costs"), QStringLiteral("Fees"),
                       QStringLiteral("Tax")});
  set->setValueFont(chartSystemFont(8));
  set->setValueTextColor(makeNSUIColor(255, 255, 255));
  set->setBarBorderWidth(0.5);
  set->setBarBorderColor(hex(0x333333));
  auto data = BarChartData::createWithDataSet(set);
  data->setBarWidth(0.6);
  chart->setData(data);
  return chart;
}

// Three sets side by side in five groups, shadows behind the bars.
inline std::shared_ptr<BarChartView> groupedBarChart() {
  auto chart = blankChart<BarChartView>();
  chart->setDrawBarShadowEnabled(true);
  const unsigned colors[] = {0x4b94fa, 0xf24957, 0x1dbf60};
  std::vector<IChartDataSetPtr> sets;
  for (int s = 0; s < 3; ++s) {
    std::vector<ChartDataEntryPtr> entries;
    // The formula gives whole numbers from 3 to 11, inside the fixed 0 … 12 axis. For i = 2 and s
    // = 1 it is 3 + 19 % 9 = 4.
    for (int i = 0; i < 5; ++i)
      entries.push_back(BarChartDataEntry::createWithX(i, 3 + (i * 7 + s * 5) % 9));
    auto set = BarChartDataSet::createWithValues(entries, QStringLiteral("Desk %1").arg(s + 1));
    set->setColor(hex(colors[s]));
    set->setBarShadowColor(makeNSUIColor(236, 236, 236));
    set->setValueFont(chartSystemFont(7));
    sets.push_back(set);
  }
  auto data = BarChartData::createWithDataSets(sets);
  // Has to come before groupWidthWithGroupSpace() below, which counts the bar width in.
  data->setBarWidth(0.25);
  data->setValueFormatter(DefaultValueFormatter::createWithDecimals(0));
  chart->leftAxis()->setAxisMinimum(0);
  chart->leftAxis()->setAxisMaximum(12);
  chart->setData(data);
  chart->xAxis()->setAxisMinimum(0);
  // A group is 3 × (0.25 + 0.03) + 0.16 = 1 unit wide, so five groups fill 0 … 5 and a granularity
  // of 1 gives each group one centred label. The two spaces have to equal those passed to
  // groupBarsFromX().
  chart->xAxis()->setAxisMaximum(data->groupWidthWithGroupSpace(0.16, 0.03) * 5);
  chart->xAxis()->setCenterAxisLabelsEnabled(true);
  chart->xAxis()->setGranularity(1);
  // Needs the data in place, as it moves the entries' x values. The limits fixed above keep the
  // axis at 0 … 5; otherwise it would run from the first bar's centre to the last one's.
  chart->groupBarsFromX(0, 0.16, 0.03);
  // 2.5 is where grouping put the third bar of the middle set: 2 + 0.08 + 0.015 + 0.125 + 0.28.
  // Before grouping its x was 2, so this call has to come last.
  chart->highlightValueWithX(2.5, qint64{1}, qint64{-1});
  return chart;
}

// Sideways bars with both value axes and a limit line.
inline std::shared_ptr<HorizontalBarChartView> horizontalBarChart() {
  // Repeats the settings of blankChart(), but with the right axis on.
  auto chart = ui::View::create<HorizontalBarChartView>(kFrame);
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  chart->setFitBars(true);
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->rightAxis()->setEnabled(true);
  // Equal ranges make a bar read the same on both axes, and −6 … 10 leaves room beyond the values
  // −5 … 8.
  for (const auto& axis : {chart->leftAxis(), chart->rightAxis()}) {
    axis->setAxisMinimum(-6);
    axis->setAxisMaximum(10);
  }
  const auto limit = std::make_shared<ChartLimitLine>(4.0, QStringLiteral("target"));
  limit->setLineColor(hex(0xe6b4c2));
  limit->setLineDashLengths(std::vector<double>{4, 2});
  chart->leftAxis()->addLimitLine(limit);
  std::vector<ChartDataEntryPtr> entries;
  const double values[] = {5, -3, 8, 2.5, -5, 6, 1};
  for (int i = 0; i < 7; ++i)
    entries.push_back(BarChartDataEntry::createWithX(i, values[i]));
  auto set = BarChartDataSet::createWithValues(entries, QStringLiteral("Change"));
  // The two colours alternate by position, not by sign: −3 at index 1 takes the second and −5 at
  // index 4 the first.
  set->setColors({hex(0xf24957), hex(0x1dbf60)});
  set->setValueFont(chartSystemFont(8));
  auto data = BarChartData::createWithDataSet(set);
  data->setBarWidth(0.7);
  chart->setData(data);
  // Selects the bar with the value 8; −1 stands for no stack segment.
  chart->highlightValueWithX(2.0, qint64{0}, qint64{-1});
  return chart;
}

// Bubbles sized by volume, one ringed.
inline std::shared_ptr<BubbleChartView> bubbleChart() {
  auto chart = blankChart<BubbleChartView>();
  // The limits leave half a unit beside the outer centres and space above and below the values 3 …
  // 9, since bubbles reach past their centres.
  chart->xAxis()->setAxisMinimum(-0.5);
  chart->xAxis()->setAxisMaximum(6.5);
  chart->leftAxis()->setAxisMinimum(0);
  chart->leftAxis()->setAxisMaximum(12);
  std::vector<ChartDataEntryPtr> entries;
  const double ys[] = {4, 7, 5, 9, 3, 8, 6};
  const double sizes[] = {20, 45, 12, 80, 30, 55, 25};
  for (int i = 0; i < 7; ++i)
    entries.push_back(BubbleChartDataEntry::createWithX(i, ys[i], sizes[i]));
  auto set = BubbleChartDataSet::createWithValues(entries, QStringLiteral("Volume"));
  std::vector<NSUIColor> colors;
  // One colour per entry, so none repeats. The alpha of 0.8 lets what lies behind a bubble show
  // through.
  for (const unsigned rgb : {0x4b94fa, 0xf24957, 0x1dbf60, 0xf7bd33, 0x9b59b6, 0x16a085, 0xe67e22})
    colors.push_back(NSUIColorWithAlpha(hex(rgb), 0.8));
  set->setColors(colors);
  set->setValueFont(chartSystemFont(9));
  set->setHighlightCircleWidth(3);
  set->setValueFormatter(DefaultValueFormatter::createWithDecimals(0));
  chart->setData(BubbleChartData::createWithDataSet(set));
  // x = 3 and y = 9 are those of the fourth entry, which is also the largest bubble with a size of
  // 80.
  chart->highlightValue(std::make_shared<Highlight>(3.0, 9.0, 0.0, 0.0, 0, AxisDependency::left));
  return chart;
}

// Every shape in a row of its own, solid on the left and with a hole on the right.
inline std::shared_ptr<ScatterChartView> scatterShapesChart() {
  auto chart = blankChart<ScatterChartView>();
  // Columns 0 … 3 hold the solid shapes and 4 … 7 those with a hole, in rows 6 down to 0; the
  // limits leave half a unit around this grid.
  chart->xAxis()->setAxisMinimum(-0.5);
  chart->xAxis()->setAxisMaximum(7.5);
  chart->leftAxis()->setAxisMinimum(-0.5);
  chart->leftAxis()->setAxisMaximum(6.5);
  chart->legend()->setEnabled(false);
  const unsigned colors[] = {0x4b94fa, 0xf24957, 0x1dbf60, 0xf7bd33, 0x9b59b6, 0x16a085, 0xe67e22};
  std::vector<IChartDataSetPtr> sets;
  // The counter is cast to Shape, so it has to stay within the enumerators, and the colour table
  // needs an entry for each value. Shape 0 lands in the top row at y = 6 and shape 6 at y = 0.
  for (int shape = 0; shape < 7; ++shape) {
    // The hole belongs to a set and not to an entry, so each shape takes two sets of the same
    // colour, 14 in all.
    for (const bool hole : {false, true}) {
      std::vector<ChartDataEntryPtr> entries;
      for (int i = 0; i < 4; ++i)
        entries.push_back(ChartDataEntry::createWithX((hole ? 4 : 0) + i, 6 - shape));
      auto set = ScatterChartDataSet::createWithValues(entries, QString());
      set->setScatterShape(static_cast<ScatterChartDataSet::Shape>(shape));
      set->setScatterShapeSize(14);
      set->setColor(hex(colors[shape]));
      set->setDrawValuesEnabled(false);
      if (hole) {
        // The hole is filled with the background's white and so looks cut out.
        set->setScatterShapeHoleRadius(3);
        set->setScatterShapeHoleColor(makeNSUIColor(255, 255, 255));
      }
      sets.push_back(set);
    }
  }
  chart->setData(ScatterChartData::createWithDataSets(sets));
  return chart;
}

// A wave on a slowly rising line. Dividing by 2.0 keeps the fraction that integer division would
// drop. The values run from 3260 to about 3272, inside the left axis range of combinedChart().
inline std::shared_ptr<LineChartData> sampleLine() {
  std::vector<ChartDataEntryPtr> entries;
  for (int i = 0; i < 12; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, 3260 + 9 * std::sin(i / 2.0) + i));
  auto set = LineChartDataSet::createWithValues(entries, QStringLiteral("MA"));
  set->setColor(hex(0x4b94fa));
  set->setLineWidth(1.5);
  set->setCircleRadius(2.5);
  set->setCircleColor(hex(0x4b94fa));
  set->setDrawValuesEnabled(false);
  return LineChartData::createWithDataSet(set);
}

// The candles form a chain: each opens at the previous close, starting from 3255.
inline std::shared_ptr<CandleChartData> sampleCandles() {
  std::vector<ChartDataEntryPtr> entries;
  double close = 3255;
  for (int i = 0; i < 12; ++i) {
    const double open = close;
    // Doubling, rounding and halving gives steps of 0.5. The first close is 3255 + 0 + 1 = 3256;
    // the second is 3256 + 6.74 + 1 = 3263.74, rounded to 3263.5.
    close = std::round((open + 7 * std::sin(i * 1.3) + 1) * 2) / 2;
    // The arguments run high, low, open, close. Taking the larger and the smaller of open and
    // close keeps the body between low and high whichever way the price moved: the first candle
    // has 3259 and 3253.
    entries.push_back(CandleChartDataEntry::createWithX(i, std::max(open, close) + 3,
                                                        std::min(open, close) - 2, open, close));
  }
  auto set = CandleChartDataSet::createWithValues(entries, QStringLiteral("K"));
  set->setIncreasingColor(hex(0xf24957));
  set->setIncreasingFilled(true);
  set->setDecreasingColor(hex(0x1dbf60));
  set->setNeutralColor(hex(0x157efb));
  set->setShadowColorSameAsCandle(true);
  set->setShadowWidth(1);
  set->setDrawValuesEnabled(false);
  return CandleChartData::createWithDataSet(set);
}

// Volume bars on the right axis behind candles, a moving average and trade marks.
inline std::shared_ptr<CombinedChartView> combinedChart() {
  auto chart = blankChart<CombinedChartView>();
  chart->rightAxis()->setEnabled(true);
  chart->rightAxis()->setAxisMinimum(0);
  // The volumes are 40 … 119, so with a top of 400 the bars fill at most 30 % of the height. The
  // lowest price, 3253, lies at about 33 % of the left axis, just clear of them.
  chart->rightAxis()->setAxisMaximum(400);
  chart->rightAxis()->setDrawGridLinesEnabled(false);
  chart->xAxis()->setAxisMinimum(-0.5);
  chart->xAxis()->setAxisMaximum(11.5);
  // Both sides would span every kind's values: the prices get a range of their own.
  chart->leftAxis()->setAxisMinimum(3235);
  chart->leftAxis()->setAxisMaximum(3290);
  // The list gives the painting order, and later kinds cover earlier ones.
  chart->setDrawOrder({0, 3, 2, 4});

  std::vector<ChartDataEntryPtr> volumes;
  for (int i = 0; i < 12; ++i)
    volumes.push_back(BarChartDataEntry::createWithX(i, 40 + (i * 37) % 90));
  auto volume = BarChartDataSet::createWithValues(volumes, QStringLiteral("Vol"));
  volume->setColor(makeNSUIColor(180, 200, 230));
  // Measured on the left axis, the volumes would lie far below its minimum of 3235.
  volume->setAxisDependency(AxisDependency::right);
  volume->setDrawValuesEnabled(false);
  auto bars = BarChartData::createWithDataSet(volume);
  bars->setBarWidth(0.6);

  std::vector<ChartDataEntryPtr> trades;
  // The marks land at 3254, 3260 and 3268, within the price range.
  for (const int i : {2, 5, 9})
    trades.push_back(ChartDataEntry::createWithX(i, 3250 + i * 2));
  auto marks = ScatterChartDataSet::createWithValues(trades, QStringLiteral("Trades"));
  marks->setScatterShape(ScatterChartDataSet::Shape::chevronUp);
  marks->setScatterShapeSize(6);
  marks->setColor(hex(0x9b59b6));
  marks->setDrawValuesEnabled(false);

  // The container is filled completely before the view gets it, so setData() sees all four kinds
  // at once.
  auto data = CombinedChartData::create();
  data->setBarData(bars);
  data->setCandleData(sampleCandles());
  data->setLineData(sampleLine());
  data->setScatterData(ScatterChartData::createWithDataSet(marks));
  chart->setData(data);
  return chart;
}

}  // namespace kinds_samples
}  // namespace chartengine
