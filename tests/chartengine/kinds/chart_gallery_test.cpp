// One picture of every chart kind, for a person to look at: <build>/test-output/chart-gallery.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <vector>

#include "bar_scatter_samples.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/ui/views/renderer.h"
#include "sample_charts.h"
#include "tests/support/test_env.h"

namespace chartengine {
namespace circular_test {
namespace {

// Handed to the line, candle, pie and radar charts; the samples from the other helper take no
// frame.
const QRectF kFrame(0, 0, 375, 300);

// A slow wave of height 12 plus a quicker one of height 4, so the result stays between 3234 and
// 3266. There is no random part, which makes every run draw the same curve.
double price(int i) {
  return 3250 + 12 * std::sin(i / 11.0) + 4 * std::sin(i / 2.7);
}

// The 120 entries share 375 points, about 3 points each, so circles and value labels would run
// into one another and are turned off.
std::shared_ptr<ChartViewBase> lineChart() {
  std::vector<ChartDataEntryPtr> entries;
  for (int i = 0; i < 120; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, price(i), QStringLiteral("visible")));
  auto set = LineChartDataSet::createWithValues(entries, QStringLiteral("分时"));
  set->setColor(makeNSUIColor(0x4b, 0x94, 0xfa));
  set->setDrawCirclesEnabled(false);
  set->setDrawValuesEnabled(false);
  set->setDrawFilledEnabled(true);
  set->setFillColor(makeNSUIColor(0xe8, 0xf1, 0xfe));
  set->setFillAlpha(1);
  auto chart = ui::View::create<LineChartView>(kFrame);
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->setData(LineChartData::createWithDataSet(set));
  return chart;
}

// Each candle spans four steps of the price curve and opens where the one before closed, since
// candle i closes at step 4i + 4.
std::shared_ptr<ChartViewBase> candleChart() {
  std::vector<ChartDataEntryPtr> entries;
  for (int i = 0; i < 30; ++i) {
    const double open = price(i * 4);
    const double close = price(i * 4 + 4);
    // The high and low lie 3 beyond the body, so they enclose open and close whichever is larger.
    // For i = 0 the open is 3250 and the close about 3258.25, giving a high of 3261.25 and a low
    // of 3247.
    entries.push_back(CandleChartDataEntry::createWithX(i, std::max(open, close) + 3,
                                                        std::min(open, close) - 3, open, close));
  }
  auto set = CandleChartDataSet::createWithValues(entries, QStringLiteral("日K"));
  set->setIncreasingColor(makeNSUIColor(0xf2, 0x49, 0x57));
  set->setIncreasingFilled(true);
  set->setDecreasingColor(makeNSUIColor(0x1d, 0xbf, 0x60));
  set->setNeutralColor(makeNSUIColor(0x15, 0x7e, 0xfb));
  set->setShadowColorSameAsCandle(true);
  set->setDrawValuesEnabled(false);
  auto chart = ui::View::create<CandleStickChartView>(kFrame);
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->setData(CandleChartData::createWithDataSet(set));
  return chart;
}

// Checks only that each chart renders and its file is written; the look is left to the viewer.
TEST(ChartGallery, OnePictureOfEveryChartKind) {
  const struct {
    // Becomes the file name, so it has to be unique or a later picture would overwrite an earlier
    // one.
    const char* name;
    std::shared_ptr<ChartViewBase> chart;
  } kinds[] = {
      {"line", lineChart()},
      {"candle", candleChart()},
      {"pie", samplePieChart(kFrame)},
      {"radar", sampleRadarChart(kFrame)},
      {"bar", kinds_samples::stackedBarChart()},
      {"grouped_bar", kinds_samples::groupedBarChart()},
      {"horizontal_bar", kinds_samples::horizontalBarChart()},
      {"bubble", kinds_samples::bubbleChart()},
      {"scatter", kinds_samples::scatterShapesChart()},
      {"combined", kinds_samples::combinedChart()},
  };
  const QDir output(testenv::outputDir(QStringLiteral("chart-gallery")));
  // All the charts already exist here, as the table above builds them before the first is
  // rendered.
  for (const auto& kind : kinds) {
    kind.chart->setBackgroundColor(QColor(Qt::white));
    kind.chart->setDescriptionText(QString());
    const QImage picture = ui::Renderer::render(*kind.chart, 2);
    // A null picture ends the whole test, so later kinds are not drawn. A failed save is only
    // recorded and the loop goes on.
    ASSERT_FALSE(picture.isNull()) << kind.name;
    EXPECT_TRUE(picture.save(output.filePath(QString::fromLatin1(kind.name) + ".png")))
        << kind.name;
  }
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
