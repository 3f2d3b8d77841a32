/*
 * Checks the container that joins line, bar, candle and other chart data into one. It keeps its
 * sub-data in a fixed order, and a highlight's data index is a position in that order. The joined
 * list of sets and the value ranges are worked out when sub-data is set or a change is notified,
 * so an edit inside a sub-data shows in the joined list only after a notification. Removal by
 * index or by entry is refused with a printed line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "kinds_test_support.h"

namespace chartengine {
namespace {

using kinds_test::plainBars;

// The extremes of empty data are reversed, with the minimum at the largest double and the maximum
// at its negative, so that the first real value replaces both.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::shared_ptr<LineChartDataSet> lineSet(std::vector<std::pair<double, double>> xy,
                                          AxisDependency axis = AxisDependency::left) {
  std::vector<ChartDataEntryPtr> entries;
  for (const auto& [x, y] : xy)
    entries.push_back(ChartDataEntry::createWithX(x, y));
  auto set = LineChartDataSet::createWithValues(std::move(entries), QStringLiteral("line"));
  set->setAxisDependency(axis);
  return set;
}

// Each call builds a new object, so two results have equal content but are never the same data.
std::shared_ptr<CandleChartData> candleData() {
  return CandleChartData::createWithDataSet(CandleChartDataSet::createWithValues(
      {CandleChartDataEntry::createWithX(1, 9, 5, 6, 8)}, QStringLiteral("k")));
}

TEST(CombinedChartData, AllDataFollowsPresenceInItsFixedOrder) {
  const auto data = CombinedChartData::create();
  EXPECT_TRUE(data->allData().empty());
  // Recomputing without sub-data must not fail, and it leaves the ranges in their empty state.
  data->calcMinMax();
  EXPECT_EQ(data->dataSetCount(), 0);
  EXPECT_EQ(data->yMax(), -kLargest);
  EXPECT_EQ(data->xMax(), -kLargest);
  EXPECT_EQ(data->getYMax(AxisDependency::left), -kLargest);
  EXPECT_EQ(data->yMin(), kLargest);
  EXPECT_EQ(data->xMin(), kLargest);
  EXPECT_EQ(data->getYMin(AxisDependency::right), kLargest);

  const auto candles = candleData();
  const auto bars = BarChartData::createWithDataSet(plainBars({1, 2}));
  // Candles are set before bars on purpose: the bars must still come first, since the order
  // depends on the kind and not on the calls.
  data->setCandleData(candles);
  data->setBarData(bars);
  const auto all = data->allData();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], bars);
  EXPECT_EQ(all[1], candles);
  EXPECT_EQ(data->dataByIndex(1), candles);
  EXPECT_FALSE(data->dataByIndex(2));
  EXPECT_FALSE(data->dataByIndex(-1));
  EXPECT_EQ(data->dataIndexOf(candles.get()), 1);
  // The argument has the same content as the stored candles but is another object, so it isn't
  // found. The lookup goes by identity.
  EXPECT_FALSE(data->dataIndexOf(candleData().get()));

  // The joined list: bar sets first, then candle sets.
  ASSERT_EQ(data->dataSetCount(), 2);
  EXPECT_EQ(data->getDataSetByIndex(0), bars->getDataSetByIndex(0));
  EXPECT_EQ(data->getDataSetByIndex(1), candles->getDataSetByIndex(0));

  // A sub-data without sets takes a position but leaves the extremes alone.
  data->setLineData(LineChartData::create());
  EXPECT_EQ(data->allData().size(), 3u);
  EXPECT_EQ(data->dataIndexOf(bars.get()), 1);
  EXPECT_DOUBLE_EQ(data->yMax(), 9);
  EXPECT_DOUBLE_EQ(data->yMin(), 1);

  data->setLineData(nullptr);
  EXPECT_EQ(data->allData().size(), 2u);
}

// The line on the left covers 0 to 10 and the bars on the right 100 to 200. Both sides
// nevertheless answer 0 to 200, because the combined range isn't kept apart by axis.
TEST(CombinedChartData, BothAxisSidesTakeTheOverallRange) {
  const auto data = CombinedChartData::create();
  data->setLineData(LineChartData::createWithDataSet(lineSet({{0, 0}, {1, 10}})));
  const auto bars = plainBars({100, 200});
  bars->setAxisDependency(AxisDependency::right);
  data->setBarData(BarChartData::createWithDataSet(bars));
  for (const auto side : {AxisDependency::left, AxisDependency::right}) {
    EXPECT_DOUBLE_EQ(data->getYMin(side), 0);
    EXPECT_DOUBLE_EQ(data->getYMax(side), 200);
  }
  EXPECT_DOUBLE_EQ(data->xMin(), 0);
  EXPECT_DOUBLE_EQ(data->xMax(), 1);
}

// The sets given to this factory belong to no sub-data, so the joined list stays empty.
TEST(CombinedChartData, MadeFromDataSetsItKeepsNone) {
  const auto data = CombinedChartData::createWithDataSets(
      {lineSet({{0, 1}}), ScatterChartDataSet::createWithValues({}, QStringLiteral("s"))});
  EXPECT_EQ(data->dataSetCount(), 0);
}

TEST(CombinedChartData, EntryForHighlightLooksInTheSubDataOfItsDataIndex) {
  // Two entries share x 2, with y 3 at index 1 and y 7 at index 2, so x alone can't identify an
  // entry.
  const auto twin = lineSet({{1, 5}, {2, 3}, {2, 7}, {3, 1}});
  const auto bars = plainBars({4, 6});
  const auto data = CombinedChartData::create();
  data->setLineData(LineChartData::createWithDataSet(twin));
  data->setBarData(BarChartData::createWithDataSet(bars));

  // A NaN y matches any y and yields the first entry at that x, while a real y must match exactly:
  // 4 at x 2 finds nothing. The set index 1 fails although the joined list has two sets, because
  // the bar data has one. Data indexes -1 and 2 name no sub-data.
  const struct {
    double x;
    double y;
    qint64 dataIndex;
    qint64 dataSetIndex;
    ChartDataEntryPtr expected;
  } cases[] = {
      {2, 7, 0, 0, twin->entryForIndex(2)},  // the one of two at x 2 with that y
      {2, kNaN, 0, 0, twin->entryForIndex(1)},
      {2, 4, 0, 0, nullptr},
      {1, 6, 1, 0, bars->entryForIndex(1)},  // the set index counts within the bar data
      {1, 6, 1, 1, nullptr},
      {1, 6, -1, 0, nullptr},
      {1, 6, 2, 0, nullptr},
  };
  for (const auto& c : cases) {
    const Highlight highlight(c.x, c.y, 0, 0, c.dataIndex, c.dataSetIndex, -1,
                              AxisDependency::left);
    EXPECT_EQ(data->entryForHighlight(highlight), c.expected)
        << c.x << " " << c.y << " " << c.dataIndex << " " << c.dataSetIndex;
  }
}

TEST(CombinedChartData, RemovingASetGoesToItsSubDataAndTheRestIsRefused) {
  const auto bars = plainBars({4, 6});
  const auto data = CombinedChartData::create();
  data->setLineData(LineChartData::createWithDataSet(lineSet({{1, 5}})));
  data->setBarData(BarChartData::createWithDataSet(bars));
  ASSERT_EQ(data->dataSetCount(), 2);

  EXPECT_TRUE(data->removeDataSet(bars));
  // The sub-data loses the set at once, while the joined list still counts it until
  // notifyDataChanged rebuilds that list.
  EXPECT_EQ(data->barData()->dataSetCount(), 0);
  EXPECT_EQ(data->dataSetCount(), 2);  // until the next recomputation
  data->notifyDataChanged();
  EXPECT_EQ(data->dataSetCount(), 1);
  // The set is no longer in any sub-data, so a second removal reports failure.
  EXPECT_FALSE(data->removeDataSet(bars));

  // Each call names something that exists, such as the entry at x 1 in set 0, so the false result
  // comes from the refusal and not from a failed search.
  const struct {
    std::function<bool()> remove;
    const char* line;
  } refused[] = {
      {[&] { return data->removeDataSetByIndex(0); },
       "removeDataSet(index) not supported for CombinedData\n"},
      {[&] { return data->removeEntry(data->getDataSetByIndex(0)->entryForIndex(0), 0); },
       "removeEntry(entry, dataSetIndex) not supported for CombinedData\n"},
      {[&] { return data->removeEntryWithXValue(1, 0); },
       "removeEntry(xValue, dataSetIndex) not supported for CombinedData\n"},
  };
  for (const auto& c : refused) {
    // Capturing has to start before the call and end right after it, so that the text holds this
    // call's line and nothing else.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(c.remove());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(data->dataSetCount(), 1);
    EXPECT_EQ(data->getDataSetByIndex(0)->entryCount(), 1);
  }
}

}  // namespace
}  // namespace chartengine
