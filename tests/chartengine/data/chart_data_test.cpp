/*
 * Pins how a chart's data container gathers the extremes of its data sets, overall and for each
 * axis side, and how it finds, adds and removes sets and entries. The container caches the
 * extremes: additions widen them at once, while removals and a visible window recompute them. Sets
 * and entries are matched by identity, and a bad index or an unknown object changes nothing.
 * Styling calls are passed on to the sets.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::points;

constexpr double kMax = std::numeric_limits<double>::max();

// The entries lie at x 0 and x 1, so each set built here has two entries and differs from the
// others just in y, side and label.
std::shared_ptr<ChartDataSet> setWithY(double yLow, double yHigh, AxisDependency axis,
                                       const QString& label = "DataSet") {
  auto set = ChartDataSet::createWithValues(points({{0, yLow}, {1, yHigh}}), label);
  set->setAxisDependency(axis);
  return set;
}

TEST(ChartDataTest, EmptyContainerHoldsTheStartValues) {
  // An empty list and a null set must both end up like a container made without sets, with no null
  // stored.
  for (const auto& data : {ChartData::create(), ChartData::createWithDataSets({}),
                           ChartData::createWithDataSet(nullptr)}) {
    EXPECT_EQ(data->yMax(), -kMax);
    EXPECT_EQ(data->xMax(), -kMax);
    EXPECT_EQ(data->yMin(), kMax);
    EXPECT_EQ(data->xMin(), kMax);
    for (AxisDependency side : {AxisDependency::left, AxisDependency::right}) {
      // With both sides empty there is nothing to fall back on, so the start values show through.
      EXPECT_EQ(data->getYMin(side), kMax);
      EXPECT_EQ(data->getYMax(side), -kMax);
    }
    EXPECT_EQ(data->dataSetCount(), 0);
    EXPECT_EQ(data->entryCount(), 0);
    EXPECT_FALSE(data->maxEntryCountSet());
    EXPECT_TRUE(data->getColors().empty());
    EXPECT_TRUE(data->highlightEnabled());
  }
}

// A side without values takes over those of the other side, so neither axis is left with the start
// values as long as one side has entries.
TEST(ChartDataTest, SideExtremesFallBackToTheOtherSide) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ChartDataSet>> sets;
    double leftMin, leftMax, rightMin, rightMax, yMin, yMax;
  };
  // This set sits on the right side but still has its start values, so the side must count as
  // empty even though a set belongs to it.
  const auto neverFilled = ChartDataSet::create();
  neverFilled->setAxisDependency(AxisDependency::right);
  // The six numbers are the minimum and maximum for the left side, the right side and the whole.
  // With left 1 to 5 and right -3 to 2, each side keeps its own range and the whole spans -3 to 5.
  const Case cases[] = {
      {"two left sets, none right",
       {setWithY(1, 5, AxisDependency::left), setWithY(3, 9, AxisDependency::left)},
       1,
       9,
       1,
       9,
       1,
       9},
      {"one set each side",
       {setWithY(1, 5, AxisDependency::left), setWithY(-3, 2, AxisDependency::right)},
       1,
       5,
       -3,
       2,
       -3,
       5},
      {"only right", {setWithY(-3, 2, AxisDependency::right)}, -3, 2, -3, 2, -3, 2},
      {"a side whose only set never held an entry",
       {setWithY(1, 5, AxisDependency::left), neverFilled},
       1,
       5,
       1,
       5,
       1,
       5},
      {"any value other than left counts as right",
       {setWithY(1, 5, AxisDependency::left), setWithY(7, 8, static_cast<AxisDependency>(5))},
       1,
       5,
       7,
       8,
       1,
       8},
  };
  for (const Case& c : cases) {
    // A list of pointers to the concrete type does not convert to a list of interface pointers, so
    // each pointer is converted as it is copied.
    std::vector<IChartDataSetPtr> sets(c.sets.begin(), c.sets.end());
    const auto data = ChartData::createWithDataSets(sets);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(data->getYMin(AxisDependency::left), c.leftMin);
    EXPECT_EQ(data->getYMax(AxisDependency::left), c.leftMax);
    EXPECT_EQ(data->getYMin(AxisDependency::right), c.rightMin);
    EXPECT_EQ(data->getYMax(AxisDependency::right), c.rightMax);
    EXPECT_EQ(data->yMin(), c.yMin);
    EXPECT_EQ(data->yMax(), c.yMax);
  }
}

TEST(ChartDataTest, AddingWidensAtOnceRemovingRecomputes) {
  const auto left = setWithY(1, 9, AxisDependency::left);
  const auto data = ChartData::createWithDataSet(left);
  const auto spike = ChartDataEntry::createWithX(2, 100);
  // The entry at x 2 with y 100 lies outside both ranges, so the overall, side and x maxima all
  // have to move without a separate recalculation.
  data->addEntry(spike, 0);
  EXPECT_EQ(data->yMax(), 100);
  EXPECT_EQ(data->getYMax(AxisDependency::left), 100);
  EXPECT_EQ(data->xMax(), 2);
  EXPECT_TRUE(data->removeEntry(spike, 0));
  // The maximum can shrink back to 9 just by going through the remaining entries again, since
  // widening alone never narrows a range.
  EXPECT_EQ(data->yMax(), 9);
  EXPECT_EQ(data->getYMax(AxisDependency::left), 9);

  // The spike is already gone, and index 1 in the next call points past the single set; both
  // report failure.
  EXPECT_FALSE(data->removeEntry(spike, 0));
  EXPECT_FALSE(data->removeEntry(left->values()[0], 1));
  // Removal by x takes the closest entry, so 0.2 removes the one at x 0.
  EXPECT_TRUE(data->removeEntryWithXValue(0.2, 0));
  EXPECT_EQ(left->entryCount(), 1);
  EXPECT_FALSE(data->removeEntryWithXValue(0.2, -1));
}

TEST(ChartDataTest, MisdirectedEntryIsReportedAndChangesNothing) {
  const auto data = ChartData::createWithDataSet(setWithY(1, 9, AxisDependency::left));
  // The two indexes lie just below and just above the valid range, which for one set holds nothing
  // but 0.
  for (qint64 index : {qint64(-1), qint64(1)}) {
    testing::internal::CaptureStdout();
    data->addEntry(ChartDataEntry::createWithX(5, 500), index);
    // The message goes to standard output and is compared in full, so its wording and line break
    // are part of what callers see.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ChartData.addEntry() - Cannot add Entry because dataSetIndex too high or too "
              "low.\n");
    EXPECT_EQ(data->yMax(), 9);
    EXPECT_EQ(data->entryCount(), 2);
  }
}

TEST(ChartDataTest, DataSetsAreFoundAndRemovedByIdentity) {
  const auto a = setWithY(1, 2, AxisDependency::left, "Price");
  const auto b = setWithY(3, 4, AxisDependency::right, "price");
  const auto data = ChartData::createWithDataSets({a, b});
  // Where case matters, price passes over Price at index 0 and finds index 1. Where it does not,
  // both labels match and the lower index is returned.
  EXPECT_EQ(data->getDataSetIndexByLabel("price", false), 1);
  EXPECT_EQ(data->getDataSetIndexByLabel("PRICE", false), -1);
  EXPECT_EQ(data->getDataSetIndexByLabel("PRICE", true), 0) << "the first match wins";
  EXPECT_EQ(data->getDataSetByLabel("price", false), b);
  EXPECT_EQ(data->getDataSetByLabel("volume", true), nullptr);
  EXPECT_EQ(data->getDataSetByIndex(1), b);
  EXPECT_EQ(data->getDataSetByIndex(2), nullptr);
  EXPECT_EQ(data->getDataSetByIndex(-1), nullptr);

  // Same values and label but another object: searching and removing must not take it for the set
  // at index 0.
  const auto lookalike = setWithY(1, 2, AxisDependency::left, "Price");
  EXPECT_FALSE(data->containsWithDataSet(lookalike));
  EXPECT_FALSE(data->removeDataSet(lookalike));
  EXPECT_FALSE(data->removeDataSet(nullptr));
  EXPECT_FALSE(data->removeDataSetByIndex(-1));
  EXPECT_FALSE(data->removeDataSetByIndex(2));
  EXPECT_EQ(data->dataSetCount(), 2);

  data->addDataSet(lookalike);
  EXPECT_EQ(data->indexOfDataSet(lookalike), 2);
  EXPECT_TRUE(data->removeDataSet(lookalike));
  EXPECT_EQ(data->dataSets(), (std::vector<IChartDataSetPtr>{a, b}));
  EXPECT_TRUE(data->removeDataSetByIndex(0));
  // With the first set gone, the minimum rises from 1 to 3. The left side has no set left, so it
  // reports the 3 of the right side.
  EXPECT_EQ(data->yMin(), 3) << "removal recomputes";
  EXPECT_EQ(data->getYMin(AxisDependency::left), 3);
}

TEST(ChartDataTest, LabelsAndLookupsSkipSetsWithoutLabel) {
  const auto unlabelled = setWithY(1, 2, AxisDependency::left);
  unlabelled->setLabel(std::nullopt);
  const auto labelled = setWithY(1, 2, AxisDependency::left, "现价");
  const auto data = ChartData::createWithDataSets({unlabelled, labelled});
  // The list of labels can be shorter than the list of sets: here its index 0 belongs to the set
  // at index 1, so positions in the two lists must not be mixed up.
  EXPECT_EQ(data->dataSetLabels(), std::vector<QString>{"现价"});
  EXPECT_EQ(data->getDataSetIndexByLabel("现价", false), 1);
}

TEST(ChartDataTest, EntryLookups) {
  const auto a = setWithY(1, 2, AxisDependency::left);
  const auto b = ChartDataSet::createWithValues(points({{0, 5}, {1, 6}, {2, 7}}));
  const auto data = ChartData::createWithDataSets({a, b});
  // A highlight names an x and the index of a set. In set 1 the x 1.2 is closest to the entry at x
  // 1, while a set index out of range gives null.
  EXPECT_EQ(data->entryForHighlight(Highlight(1.2, 1)), b->values()[1]);
  EXPECT_EQ(data->entryForHighlight(Highlight(1.2, 2)), nullptr);
  EXPECT_EQ(data->entryForHighlight(Highlight(1.2, -1)), nullptr);
  EXPECT_EQ(data->getDataSetForEntry(b->values()[2]), b);
  // The values match the last entry of b, but the search goes by identity and finds nothing.
  EXPECT_EQ(data->getDataSetForEntry(ChartDataEntry::createWithX(2, 7)), nullptr);
  EXPECT_EQ(data->getDataSetForEntry(nullptr), nullptr);
  // The count adds up all sets, 2 + 3.
  EXPECT_EQ(data->entryCount(), 5);
  EXPECT_EQ(data->maxEntryCountSet(), b);

  const auto c = ChartDataSet::createWithValues(points({{0, 5}, {1, 6}, {2, 7}}));
  data->addDataSet(c);
  EXPECT_EQ(data->maxEntryCountSet(), b) << "the earliest of equal counts";
}

TEST(ChartDataTest, FirstOfASideSearchesTheGivenList) {
  const auto left = setWithY(1, 2, AxisDependency::left);
  const auto right = setWithY(1, 2, AxisDependency::right);
  const auto data = ChartData::createWithDataSet(left);
  // The container holds just a left set, yet the call above found a right one: the answer depends
  // on the list passed in and not on the sets held.
  EXPECT_EQ(data->getFirstRightWithDataSets({left, right}), right);
  EXPECT_EQ(data->getFirstLeftWithDataSets({right}), nullptr);
  EXPECT_EQ(data->getFirstRightWithDataSets(data->dataSets()), nullptr);
}

TEST(ChartDataTest, StylingIsHandedToEveryDataSet) {
  const auto a = setWithY(1, 2, AxisDependency::left);
  const auto b = setWithY(1, 2, AxisDependency::left);
  const auto data = ChartData::createWithDataSets({a, b});
  const NSUIColor red = makeNSUIColor(255, 0, 0);
  // Two colours are set so that a later write can be seen to replace the list with one, and a null
  // write to leave it alone.
  b->setValueColors({red, makeNSUIColor(0, 255, 0)});
  data->setValueTextColor(nullptr);
  EXPECT_EQ(b->valueColors().size(), 2u) << "no colour changes nothing";
  data->setValueTextColor(red);
  EXPECT_EQ(a->valueTextColor(), red);
  EXPECT_EQ(b->valueColors(), std::vector<NSUIColor>{red});

  const auto formatter = DefaultValueFormatter::createWithDecimals(2);
  data->setValueFormatter(nullptr);
  // A null formatter is not passed on as a setting, so the sets still rely on the shared default.
  EXPECT_TRUE(a->needsFormatter());
  data->setValueFormatter(formatter);
  EXPECT_EQ(a->valueFormatter(), formatter);
  EXPECT_EQ(b->valueFormatter(), formatter);

  data->setDrawValues(false);
  EXPECT_FALSE(b->isDrawValuesEnabled());
  b->setHighlightEnabled(false);
  // One set with highlighting off is enough for the container to answer false, while switching it
  // on reaches both sets.
  EXPECT_FALSE(data->isHighlightEnabled());
  data->setHighlightEnabled(true);
  EXPECT_TRUE(a->isHighlightEnabled() && b->isHighlightEnabled());
  // Each set brings its one default colour, and equal colours are not merged.
  EXPECT_EQ(data->getColors().size(), 2u);
}

TEST(ChartDataTest, VisibleWindowNarrowsTheYExtremes) {
  const auto set =
      ChartDataSet::createWithValues(points({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}}));
  const auto data = ChartData::createWithDataSet(set);
  // The upper end is left out, so the window holds the entries at x 1 and x 2 with y 20 and 30.
  data->calcMinMaxYFromX(1, 3);
  EXPECT_EQ(data->yMin(), 20);
  EXPECT_EQ(data->yMax(), 30);
  // There is no set on the right, so that side follows the narrowed range of the left one. The x
  // range below stays that of all entries.
  EXPECT_EQ(data->getYMax(AxisDependency::right), 30);
  EXPECT_EQ(data->xMax(), 4);
}

TEST(ChartDataTest, ClearValuesAndTypedContainers) {
  const auto line = LineChartDataSet::createWithValues(points({{0, 1}}), "现价");
  const auto lineData = LineChartData::createWithDataSet(line);
  EXPECT_EQ(lineData->dataSetCount(), 1);
  EXPECT_EQ(lineData->yMax(), 1);
  // Clearing drops the data sets themselves, not just their entries, and puts the extremes back to
  // their start values.
  lineData->clearValues();
  EXPECT_EQ(lineData->dataSetCount(), 0);
  EXPECT_EQ(lineData->yMax(), -kMax);
  EXPECT_EQ(lineData->getYMin(AxisDependency::left), kMax);

  // The declared pointer types are part of the check: the factory has to return the candle
  // container itself, and that has to convert to the shared base, or the test does not compile.
  std::shared_ptr<CandleChartData> candleData =
      CandleChartData::createWithDataSet(CandleChartDataSet::create());
  EXPECT_EQ(candleData->dataSetCount(), 1);
  std::shared_ptr<BarLineScatterCandleBubbleChartData> base = candleData;
  EXPECT_TRUE(base);
}

}  // namespace
}  // namespace chartengine
