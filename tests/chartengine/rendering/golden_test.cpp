/*
 * Renders two complete chart views, a line chart and a candle chart, and compares each image with
 * a stored golden picture. The data comes from fixed sine formulas rather than random numbers, so
 * a changed picture points to changed drawing or settings, not to changed input. Each test sets up
 * its view, hands it the data set built by its helper, renders and compares; altering a formula,
 * colour or size here therefore calls for a new golden picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/markers/XYMarkerView.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/golden_picture.h"

namespace chartengine {
namespace rendering_test {
namespace {

// Fixes the golden directory, so a test gives just the picture's name. The tests share that
// directory, so their names must differ.
void expectMatchesGolden(const QImage& actual, const QString& name) {
  testsupport::expectMatchesGolden(actual, QStringLiteral("tests/chartengine/rendering/golden"),
                                   name);
}

// A trading day in minutes: placeholders before the first quote and after the last one.
std::shared_ptr<LineChartDataSet> minuteLine() {
  // 120 entries in three stretches: 15 "null_open", 80 "visible" and 25 "null_close". The state
  // string marks a placeholder; its y is still an ordinary number.
  std::vector<ChartDataEntryPtr> entries;
  const int count = 120;
  double price = 3250;
  for (int i = 0; i < count; ++i) {
    // Runs for entries 15 to 94 and is left alone afterwards, so the closing placeholders repeat
    // the last visible price, about 3244.80.
    if (i >= 15 && i < 95) price = 3250 + 6 * std::sin(i / 9.0) + 3 * std::sin(i / 2.3);
    const char* state = i < 15 ? "null_open" : i < 95 ? "visible" : "null_close";
    // The opening placeholders take the formula's value at i = 15, about 3256.68, which is also
    // the first visible price. The y values thus have no jump where the visible stretch begins.
    entries.push_back(ChartDataEntry::createWithX(
        i, i < 15 ? 3250 + 6 * std::sin(15 / 9.0) + 3 * std::sin(15 / 2.3) : price,
        QString::fromLatin1(state)));
  }
  auto set = LineChartDataSet::createWithValues(entries, QStringLiteral("minutes"));
  set->setColor(makeNSUIColor(0x4b, 0x94, 0xfa));
  set->setLineWidth(1);
  set->setDrawCirclesEnabled(false);
  set->setDrawValuesEnabled(false);
  set->setDrawFilledEnabled(true);
  set->setFillColor(makeNSUIColor(0xe8, 0xf1, 0xfe));
  set->setFillAlpha(1);
  return set;
}

TEST(GoldenCharts, MinuteLineWithGapsAndFill) {
  const auto chart = ui::View::create<LineChartView>(QRectF(0, 0, 320, 200));
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->leftAxis()->setLabelPosition(YAxis::LabelPosition::insideChart);
  chart->rightAxis()->setEnabled(false);
  chart->legend()->setEnabled(false);
  // 3250 is the centre of the price formula, whose swings add up to at most 9 either way, so the
  // line crosses the curve.
  const auto midline = std::make_shared<ChartLimitLine>(3250.0);
  midline->setLineColor(makeNSUIColor(0xe6, 0xb4, 0xc2));
  midline->setLineWidth(0.5);
  chart->leftAxis()->addLimitLine(midline);
  chart->setData(LineChartData::createWithDataSet(minuteLine()));
  expectMatchesGolden(ui::Renderer::render(*chart, 2), QStringLiteral("minute_line"));
}

std::shared_ptr<CandleChartDataSet> candles() {
  std::vector<ChartDataEntryPtr> entries;
  double close = 3250;
  for (int i = 0; i < 24; ++i) {
    // Each candle opens at the previous close. For i = 1 the open is 3250 and the sum about
    // 3259.71, which rounds to a close of 3259.5. At i = 0 both added terms are zero, so the first
    // candle closes unchanged as well.
    const double open = close;
    // Prices in half points, as quotes come.
    close = std::round((open + 8 * std::sin(i * 1.3) + (i % 5 == 0 ? 0 : 2)) * 2) / 2;
    // Equal open and close bring the neutral colour into the picture. The replaced close is also
    // the next open, so the series stays joined.
    if (i == 7) close = open;  // one unchanged candle
    // Taken from the larger and smaller of open and close, so the wicks reach beyond the body for
    // rising and falling candles alike: 2 to 4 points above and 2 to 5 below.
    const double high = std::max(open, close) + 2 + (i % 3);
    const double low = std::min(open, close) - 2 - (i % 4);
    // The last argument is a text payload, with the number padded to two digits: i = 0 gives
    // "03-01" and i = 23 gives "03-24".
    entries.push_back(CandleChartDataEntry::createWithX(
        i, high, low, open, close,
        std::make_shared<const QVariant>(QStringLiteral("03-%1").arg(i + 1, 2, 10, QChar('0')))));
  }
  auto set = CandleChartDataSet::createWithValues(entries, QStringLiteral("日K"));
  set->setIncreasingColor(makeNSUIColor(0xf2, 0x49, 0x57));
  set->setIncreasingFilled(true);
  set->setDecreasingColor(makeNSUIColor(0x1d, 0xbf, 0x60));
  set->setDecreasingFilled(true);
  set->setNeutralColor(makeNSUIColor(0x15, 0x7e, 0xfb));
  set->setShadowColorSameAsCandle(true);
  set->setShadowWidth(1);
  set->setDrawValuesEnabled(false);
  set->setHighlightColor(makeNSUIColor(90, 90, 90));
  return set;
}

TEST(GoldenCharts, CandlesWithAxesLimitLineLegendAndMarker) {
  const auto chart = ui::View::create<CandleStickChartView>(QRectF(0, 0, 375, 300));
  chart->setBackgroundColor(QColor(Qt::white));
  chart->setDescriptionText(QString());
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->xAxis()->setAvoidFirstLastClippingEnabled(true);
  chart->rightAxis()->setEnabled(true);
  const auto limit = std::make_shared<ChartLimitLine>(3260.0, QStringLiteral("3260"));
  limit->setLineColor(makeNSUIColor(0xe6, 0xb4, 0xc2));
  limit->setLineWidth(1);
  limit->setLineDashLengths(std::vector<double>{4, 2});
  limit->setValueFont(chartSystemFont(10));
  chart->leftAxis()->addLimitLine(limit);
  chart->legend()->setEnabled(true);

  const auto marker = std::make_shared<XYMarkerView>(
      makeNSUIColor(255, 255, 255, 0.95), chartSystemFont(12), makeNSUIColor(0, 0, 0),
      ui::EdgeInsets{8, 8, 20, 8}, makeNSUIColor(180, 180, 180));
  marker->setMinimumSize(QSizeF(110, 100));
  marker->setChartView(chart);
  chart->setMarker(marker);

  // Kept in a variable because the highlight below is built from one of its entries.
  const auto set = candles();
  chart->setData(CandleChartData::createWithDataSet(set));
  const auto entry = set->entryForIndex(12);
  // Comes after setData(), since the highlight refers to the chart's data: index 0 is the single
  // data set. Its x and y are read from entry 12, the one labelled "03-13", so they stay right if
  // the price formula changes.
  chart->highlightValue(
      std::make_shared<Highlight>(entry->x(), entry->y(), 0.0, 0.0, 0, AxisDependency::left));
  expectMatchesGolden(ui::Renderer::render(*chart, 2), QStringLiteral("candles"));
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
