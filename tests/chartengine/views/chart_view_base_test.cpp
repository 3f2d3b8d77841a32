/*
 * Checks the chart behaviour that does not depend on a chart kind: defaults, taking and dropping
 * data, the default value formatter, and the moment offsets are computed. Most tests use a chart
 * kind whose overrides merely count, so a test can tell how often the base asked for a data update
 * or a layout. Data goes in through setData, which notifies the kind and leaves the offsets to the
 * next draw. The tests at the end show that the bare base ends the process when those operations
 * are not overridden.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <limits>
#include <string>

#include "chart_test_support.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/ui/layers/layer.h"

namespace chartengine {
namespace {

using chartviews_test::lineChart;
using chartviews_test::lineData;
using chartviews_test::lineSet;

// A chart kind that only counts the operations the base leaves to the kinds.
class CountingChart : public ChartViewBase {
 public:
  using ChartViewBase::ChartViewBase;
  // The base version ends the process, so without this override setData could not be tested on
  // this class.
  void notifyDataSetChanged() override { ++notified; }
  void calculateOffsets() override { ++offsets; }
  // Left empty on purpose: the base version ends the process, and no test here looks at this call.
  void calcMinMax() override {}
  int notified = 0;
  int offsets = 0;
};

std::shared_ptr<CountingChart> countingChart() {
  return ui::View::create<CountingChart>(QRectF(0, 0, 300, 200));
}

// Gives no value in two cases: the formatter is of another kind, or it is a DefaultValueFormatter
// without a number of decimals.
std::optional<qint64> defaultDecimals(const ChartViewBase& chart) {
  const auto formatter =
      std::dynamic_pointer_cast<DefaultValueFormatter>(chart.defaultValueFormatter());
  return formatter ? formatter->decimals() : std::nullopt;
}

// EXPECT_DEATH reads its pattern as a regular expression. Unescaped, the "()" in a message would
// be an empty group and would not match the printed parentheses.
std::string literally(const char* message) {
  return QRegularExpression::escape(QString::fromUtf8(message)).toStdString();
}

TEST(ChartViewBaseTest, AFrameMadeViewHasTheDefaults) {
  const auto chart = lineChart(QRectF(0, 0, 320, 240));
  EXPECT_EQ(chart->backgroundColor().alpha(), 0);
  EXPECT_EQ(chart->descriptionText(), "Description");
  EXPECT_EQ(chart->noDataText(), "No chart data available.");
  EXPECT_FALSE(chart->noDataTextDescription());
  EXPECT_EQ(chart->descriptionTextAlign(), NSTextAlignment::right);
  EXPECT_EQ(chart->maxHighlightDistance(), 500);
  EXPECT_EQ(chart->dragDecelerationFrictionCoef(), 0.9);
  EXPECT_TRUE(chart->isEmpty());
  EXPECT_FALSE(chart->data());
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_EQ(*chart->infoTextColor(), QColor(247, 189, 51));
  // The viewport takes its size from the frame at creation; no layout or draw pass has run here.
  EXPECT_EQ(chart->viewPortHandler()->chartWidth(), 320);
  EXPECT_EQ(chart->viewPortHandler()->chartHeight(), 240);

  // The components are made once and kept.
  EXPECT_EQ(chart->xAxis(), chart->xAxis());
  EXPECT_EQ(chart->legend(), chart->legend());
  EXPECT_EQ(chart->chartAnimator(), chart->chartAnimator());
  EXPECT_NE(chart->legendRenderer(), nullptr);
}

struct DecimalsCase {
  double span;
  qint64 digits;
};

TEST(ChartViewBaseTest, TheDefaultFormatterTakesItsDecimalsFromTheDataRange) {
  // The expected digits follow from rounding the span to one significant digit and taking
  // ceil(−log10) + 2. For 0.0042 that is 0.004, so 3 + 2 = 5; 0.95 rounds up to 1, so 0 + 2 = 2,
  // while 0.5 gives 1 + 2 = 3. From about a thousand on the result is negative: 999 rounds to
  // 1000, so −3 + 2 = −1.
  const DecimalsCase cases[] = {{0.0042, 5}, {0.05, 4}, {0.3, 3},  {0.5, 3},  {0.95, 2},
                                {1, 2},      {3.7, 2},  {9.5, 1},  {12.3, 1}, {99.5, 0},
                                {150, 0},    {999, -1}, {1234, -1}};
  for (const auto& c : cases) {
    const auto chart = countingChart();
    // The two entries lie at y = 0 and y = span, so the range of the data is the span itself.
    chart->setData(lineData({{0, 0}, {1, c.span}}));
    EXPECT_EQ(defaultDecimals(*chart), c.digits) << c.span;
  }

  // One entry: the larger absolute extreme, not the span.
  const auto single = countingChart();
  single->setData(lineData({{0, 250}}));
  EXPECT_EQ(defaultDecimals(*single), 0);
  // Zero has no logarithm to derive digits from; the expected answer is 0 decimals.
  single->setData(lineData({{0, 0}}));
  EXPECT_EQ(defaultDecimals(*single), 0);
  // Tells the two rules apart: the span 0.5 gives 3 decimals, whereas the larger extreme, 1.0,
  // would give 2.
  single->setData(lineData({{0, 0.5}, {1, 1.0}}));
  EXPECT_EQ(defaultDecimals(*single), 3);

  // Data without entries keeps its extremes at the largest double, which one significant
  // digit cannot hold: the decimals stay and the data still goes through.
  single->setData(LineChartData::createWithDataSet(lineSet({})));
  EXPECT_EQ(defaultDecimals(*single), 3);
  // One notification for each of the four setData calls on this chart, the one without entries
  // included.
  EXPECT_EQ(single->notified, 4);
}

TEST(ChartViewBaseTest, SetDataHandsTheDefaultFormatterToTheSetsThatNeedIt) {
  const auto chart = countingChart();
  const auto own = DefaultValueFormatter::createWithDecimals(7);
  const auto withOwn = lineSet({{0, 1}});
  // Set before the data reaches the chart, so the chart finds this set already provided for and
  // must leave its formatter alone.
  withOwn->setValueFormatter(own);
  const auto needing = lineSet({{0, 1}, {1, 3}});
  chart->setData(LineChartData::createWithDataSets({withOwn, needing}));
  EXPECT_EQ(withOwn->valueFormatter(), own);
  EXPECT_EQ(needing->valueFormatter(), chart->defaultValueFormatter());
  EXPECT_EQ(chart->notified, 1);

  // A replacement formatter of another kind is handed out but never gets decimals.
  struct Plain : IChartValueFormatter {
    QString stringForValue(double, const std::shared_ptr<ChartDataEntry>&, qint64,
                           ViewPortHandler*) override {
      return "x";
    }
  };
  const auto plain = std::make_shared<Plain>();
  chart->setDefaultValueFormatter(plain);
  // A fresh set is needed here, because the earlier ones already have a formatter and would not
  // take the new one.
  const auto another = lineSet({{0, 1}});
  chart->setData(LineChartData::createWithDataSet(another));
  EXPECT_EQ(another->valueFormatter(), plain);
}

TEST(ChartViewBaseTest, NullDataDropsTheDataAndDoesNothingElse) {
  const auto chart = countingChart();
  chart->setData(lineData({{5, 1}}));
  chart->highlightValueWithX(5, 0);
  // Clears the redraw request left by the steps above, so that a request seen later could only
  // come from setData(nullptr).
  chart->layer().clearNeedsDisplay();
  chart->setData(nullptr);
  EXPECT_FALSE(chart->data());
  EXPECT_TRUE(chart->isEmpty());
  // The single notification is the one from the first setData; dropping the data adds none.
  EXPECT_EQ(chart->notified, 1);
  EXPECT_FALSE(chart->layer().needsDisplay());
  // The highlight outlives the data it pointed into. Code that reads the list must therefore cope
  // with a chart without data.
  EXPECT_EQ(chart->highlighted().size(), 1u);
}

TEST(ChartViewBaseTest, ClearForgetsTheDataAndClearValuesEmptiesIt) {
  const auto chart = countingChart();
  chart->setData(lineData({{5, 1}}));
  chart->highlightValueWithX(5, 0);
  // Highlighting by value does not set the last highlight, so it is set by hand to show that
  // clear() empties the list but keeps this one.
  chart->setLastHighlighted(chart->highlighted().front());
  chart->layer().clearNeedsDisplay();
  chart->clear();
  EXPECT_FALSE(chart->data());
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_NE(chart->lastHighlighted(), nullptr);
  EXPECT_TRUE(chart->layer().needsDisplay());

  chart->layer().clearNeedsDisplay();
  // The chart has no data at this point; clearValues must cope with that and still ask for a
  // redraw.
  chart->clearValues();
  EXPECT_TRUE(chart->layer().needsDisplay());

  const auto data = lineData({{5, 1}});
  chart->setData(data);
  chart->clearValues();
  // The chart keeps the same data object and removes the data sets from it, so other holders of
  // that object see it emptied as well.
  EXPECT_EQ(chart->data(), data);
  EXPECT_EQ(data->dataSetCount(), 0);
  EXPECT_TRUE(chart->isEmpty());
}

TEST(ChartViewBaseTest, ExtraOffsetsAreStoredWithoutALayout) {
  const auto chart = lineChart();
  const QRectF before = chart->contentRect();
  chart->setExtraOffsetsWithLeft(1, 2, 3, 4);
  EXPECT_EQ(chart->extraLeftOffset(), 1);
  EXPECT_EQ(chart->extraTopOffset(), 2);
  EXPECT_EQ(chart->extraRightOffset(), 3);
  EXPECT_EQ(chart->extraBottomOffset(), 4);
  // The setter stores the numbers only; the content rectangle stays as it was until something
  // computes the offsets.
  EXPECT_EQ(chart->contentRect(), before);
}

TEST(ChartViewBaseTest, FrictionIsKeptBelowOne) {
  const auto chart = lineChart();
  // Negative values become 0, and values from 1 upwards become 0.999. NaN compares false with
  // everything, so it needs a defined result too: it ends at the upper bound.
  const std::pair<double, double> cases[] = {
      {-0.5, 0.0}, {-1, 0.0},    {1, 0.999}, {1.5, 0.999},
      {5, 0.999},  {0.95, 0.95}, {0.5, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 0.999}};
  for (const auto& [value, stored] : cases) {
    chart->setDragDecelerationFrictionCoef(value);
    EXPECT_EQ(chart->dragDecelerationFrictionCoef(), stored) << value;
  }
}

TEST(ChartViewBaseTest, TheBaseAnswersItsOwnExtremesAndCount) {
  const auto chart = countingChart();
  EXPECT_EQ(chart->maxVisibleCount(), 2147483647);
  EXPECT_EQ(chart->chartYMin(), 0);
  EXPECT_EQ(chart->chartYMax(), 0);
  // Before this call both extremes are 0; afterwards they are the smallest and largest y of the
  // entries.
  chart->setData(lineData({{0, -3}, {1, 8}}));
  EXPECT_EQ(chart->chartYMin(), -3);
  EXPECT_EQ(chart->chartYMax(), 8);
  // The middle of the 300 × 200 view.
  EXPECT_EQ(chart->midPoint(), QPointF(150, 100));
}

TEST(ChartViewBaseTest, OffsetsAreComputedInTheFirstDrawPassAfterNewData) {
  const auto chart = countingChart();
  chart->setData(lineData({{0, 1}}));
  chart->drawRect(QRectF());  // no current context: nothing at all
  EXPECT_EQ(chart->offsets, 0);

  QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  chart->draw(painter, chart->bounds());
  // The second pass has no new data and must reuse the offsets of the first, so the count stays at
  // 1.
  chart->draw(painter, chart->bounds());
  EXPECT_EQ(chart->offsets, 1);
  // New data makes the next draw compute the offsets again, even though the values are the same as
  // before.
  chart->setData(lineData({{0, 1}}));
  chart->draw(painter, chart->bounds());
  EXPECT_EQ(chart->offsets, 2);

  chart->clearValues();  // data without data sets still counts as data
  chart->setData(chart->data());
  chart->draw(painter, chart->bounds());
  EXPECT_EQ(chart->offsets, 3);
}

TEST(ChartViewBaseDeathTest, TheBaseLeavesDataFlowAndOffsetsToTheChartKinds) {
  // The statement runs in a child process, so ending that process does not stop the test run. The
  // pattern is matched against what the child wrote to stderr.
  EXPECT_DEATH(
      {
        const auto bare = ui::View::create<ChartViewBase>(QRectF(0, 0, 100, 100));
        bare->setData(lineData({{0, 1}}));
      },
      literally("notifyDataSetChanged() cannot be called on ChartViewBase"));
  EXPECT_DEATH(ui::View::create<ChartViewBase>()->calcMinMax(),
               literally("calcMinMax() cannot be called on ChartViewBase"));
  EXPECT_DEATH(ui::View::create<ChartViewBase>()->calculateOffsets(),
               literally("calculateOffsets() cannot be called on ChartViewBase"));
}

}  // namespace
}  // namespace chartengine
