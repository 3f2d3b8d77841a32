/*
 * Covers bar charts from the single entry up to the legend. An entry with several values derives
 * its total, its positive and negative sums and its segments from them; a set builds its stack
 * statistics and extremes on its entries, and the chart data moves the entries of several sets
 * side by side. The last test feeds such sets to the legend renderer. The expected numbers follow
 * from the small inputs by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "kinds_test_support.h"

namespace chartengine {
namespace {

using kinds_test::plainBars;
using kinds_test::spans;
using kinds_test::stackedBars;
using Spans = std::vector<std::pair<double, double>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values of one bar and what must be derived from them. The negative sum is kept as a magnitude,
// so -1 and -2 give 3, and y equals positiveSum - negativeSum.
struct StackCase {
  std::vector<double> values;
  double y;
  double positiveSum;
  double negativeSum;
  Spans ranges;
};

// Negative segments start at minus the negative sum and climb to 0, positive ones climb from 0,
// each group in the order of the values. For {3, -2, 4, -1} the negative sum is 3, so -2 spans -3
// to -1 and -1 spans -1 to 0, while 3 spans 0 to 3 and 4 spans 3 to 7.
TEST(BarChartDataEntry, StackedValuesGiveTheirSumsAndSegments) {
  const StackCase cases[] = {
      {{1, 2, 3}, 6, 6, 0, {{0, 1}, {1, 3}, {3, 6}}},
      {{-1, -2, 3}, 0, 3, 3, {{-3, -2}, {-2, 0}, {0, 3}}},
      {{2, 0}, 2, 2, 0, {{0, 2}, {2, 2}}},  // 0 counts as positive
      {{3, -2, 4, -1}, 4, 7, 3, {{0, 3}, {-3, -1}, {3, 7}, {-1, 0}}},
      {{}, 0, 0, 0, {}},  // stacked, but no ranges
  };
  for (const StackCase& c : cases) {
    const auto entry = BarChartDataEntry::createWithX(1, c.values);
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_TRUE(entry->isStacked());
    EXPECT_DOUBLE_EQ(entry->y(), c.y);
    EXPECT_DOUBLE_EQ(entry->positiveSum(), c.positiveSum);
    EXPECT_DOUBLE_EQ(entry->negativeSum(), c.negativeSum);
    EXPECT_EQ(spans(*entry), c.ranges);
    // An empty list still makes the entry stacked but gives it no ranges, so isStacked() alone
    // doesn't promise that ranges() has a value.
    EXPECT_EQ(entry->ranges().has_value(), !c.values.empty());
  }
}

// The sum runs over the values after the index: for {1, 2, 3}, index 0 gives 2 + 3 = 5 and -1
// gives all 6. From the last index on nothing is left and the result is 0, as it is at any of
// these indexes for an entry with a single value.
TEST(BarChartDataEntry, BelowSumAddsTheValuesAboveAnIndex) {
  const auto stacked = BarChartDataEntry::createWithX(0, {1, 2, 3});
  const auto plain = BarChartDataEntry::createWithX(0, 4);
  const struct {
    qint64 index;
    double stacked;
  } cases[] = {{-1, 6}, {0, 5}, {1, 3}, {2, 0}, {7, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(stacked->getBelowSum(c.index), c.stacked) << c.index;
    EXPECT_DOUBLE_EQ(plain->getBelowSum(c.index), 0) << c.index;
  }
}

TEST(BarChartDataEntry, ClearingTheValuesKeepsTheOldRanges) {
  for (const bool toNone : {false, true}) {
    const auto entry = BarChartDataEntry::createWithX(0, {1, 2});
    // The inner braces stand for an empty list inside the optional, which differs from no list at
    // all: after the former the entry still counts as stacked, after the latter it doesn't.
    entry->setYValues(toNone ? std::nullopt : std::optional<std::vector<double>>{{}});
    EXPECT_DOUBLE_EQ(entry->y(), 0);
    EXPECT_DOUBLE_EQ(entry->positiveSum(), 0);
    EXPECT_DOUBLE_EQ(entry->negativeSum(), 0);
    // The sums are reset but the segments are still those of {1, 2}, so ranges must not be taken
    // as proof that the entry has values.
    EXPECT_EQ(spans(*entry), (Spans{{0, 1}, {1, 3}}));
    EXPECT_EQ(entry->isStacked(), !toNone);
  }
}

TEST(BarChartDataEntry, PlainEntriesAndTheLabelledForm) {
  const auto plain = BarChartDataEntry::createWithX(2, -4);
  EXPECT_FALSE(plain->isStacked());
  EXPECT_FALSE(plain->ranges());
  EXPECT_DOUBLE_EQ(plain->y(), -4);
  // The sums are filled from stacked values alone; a plain y of -4 doesn't reach them.
  EXPECT_DOUBLE_EQ(plain->negativeSum(), 0);
  EXPECT_DOUBLE_EQ(plain->positiveSum(), 0);
  EXPECT_TRUE(BarChartDataEntry::create()->state().isEmpty());

  const auto labelled = BarChartDataEntry::createWithX(1, {-1, -2, 3}, QStringLiteral("Q1"));
  ASSERT_TRUE(labelled->data());
  // The label travels as the entry's data.
  EXPECT_EQ(labelled->data()->toString(), QStringLiteral("Q1"));
  EXPECT_EQ(spans(*labelled), (Spans{{-3, -2}, {-2, 0}, {0, 3}}));
}

// The copy is a separate object of the bar type with equal sums and segments, and it refers to
// equal data.
TEST(BarChartDataEntry, ACopyIsABarWithItsOwnSumsAndRanges) {
  const auto entry = BarChartDataEntry::createWithX(3, {-1, -2, 3}, QStringLiteral("a"));
  const auto copy = std::dynamic_pointer_cast<BarChartDataEntry>(entry->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, entry);
  EXPECT_DOUBLE_EQ(copy->x(), 3);
  EXPECT_DOUBLE_EQ(copy->y(), 0);
  EXPECT_EQ(copy->yValues(), entry->yValues());
  EXPECT_DOUBLE_EQ(copy->negativeSum(), 3);
  EXPECT_DOUBLE_EQ(copy->positiveSum(), 3);
  EXPECT_EQ(spans(*copy), spans(*entry));
  EXPECT_EQ(copy->data(), entry->data());

  const auto plainCopy = std::dynamic_pointer_cast<BarChartDataEntry>(
      BarChartDataEntry::createWithX(1, 5)->copyWithZone());
  ASSERT_TRUE(plainCopy);
  EXPECT_DOUBLE_EQ(plainCopy->y(), 5);
  EXPECT_FALSE(plainCopy->isStacked());
}

// The stack size is the largest number of values in one entry, and at least 1. The stack count
// adds up the values of all entries, a plain entry counting as one: 2 + 3 + 1 = 6 for the mixed
// set.
TEST(BarChartDataSet, StackStatisticsAreMeasuredWhenTheSetIsMade) {
  const struct {
    std::shared_ptr<BarChartDataSet> set;
    qint64 stackSize;
    qint64 entryCountStacks;
  } cases[] = {
      {BarChartDataSet::createWithValues(
           {BarChartDataEntry::createWithX(0, {1, 2}), BarChartDataEntry::createWithX(1, {1, 2, 3}),
            BarChartDataEntry::createWithX(2, 4)},
           QStringLiteral("mixed")),
       3, 6},
      {stackedBars({{1}, {2}, {3}}), 1, 3},  // stacked entries, yet not a stacked set
      {stackedBars({{}, {1, 2}}), 2, 2},     // an empty stack counts no bars
      {BarChartDataSet::create(), 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.set->stackSize(), c.stackSize);
    EXPECT_EQ(c.set->isStacked(), c.stackSize > 1);
    EXPECT_EQ(c.set->entryCountStacks(), c.entryCountStacks);
  }

  // Adding an entry later doesn't renew the statistics: the set now holds a stack of four, yet the
  // size stays 1 and the count 2.
  const auto later = plainBars({1, 2});
  later->addEntry(BarChartDataEntry::createWithX(2, {1, 2, 3, 4}));
  EXPECT_EQ(later->stackSize(), 1);
  EXPECT_EQ(later->entryCountStacks(), 2);
}

TEST(BarChartDataSet, DefaultsAndABlackHighlight) {
  const auto set = BarChartDataSet::create();
  // The set must also be reachable as a bar set from the general data set interface.
  EXPECT_TRUE(std::dynamic_pointer_cast<IBarChartDataSet>(IChartDataSetPtr(set)));
  EXPECT_EQ(*set->highlightColor(), QColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(set->highlightLineWidth(), 0.5);
  EXPECT_EQ(*set->barShadowColor(), QColor(215, 215, 215));
  EXPECT_EQ(*set->barBorderColor(), QColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(set->barBorderWidth(), 0);
  EXPECT_DOUBLE_EQ(set->highlightAlpha(), 120.0 / 255.0);
  EXPECT_EQ(set->stackLabels(), std::vector<QString>{QStringLiteral("Stack")});
  EXPECT_EQ(*plainBars({1})->highlightColor(), QColor(0, 0, 0));
}

TEST(BarChartDataSet, StacksSpanBothSumsAndNaNOrForeignEntriesLeaveTheExtremes) {
  const auto stacked = BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(2, {-1, -2, 3})}, QStringLiteral("s"));
  // A stack is measured by its sums, not by its y, which is 0 here: the minimum is minus the
  // negative sum, the maximum the positive sum.
  EXPECT_DOUBLE_EQ(stacked->yMin(), -3);
  EXPECT_DOUBLE_EQ(stacked->yMax(), 3);

  const auto positive = stackedBars({{2, 5}});
  EXPECT_DOUBLE_EQ(positive->yMin(), 0);  // a stack always reaches the zero line
  EXPECT_DOUBLE_EQ(positive->yMax(), 7);

  // The two bars lie at x 1 and 2. The NaN bar at x 9 and the plain entry at x -5 would widen the
  // x range if they counted, so the checks on x prove that they are skipped entirely.
  const auto set = plainBars({4, -1}, 1);
  set->addEntry(BarChartDataEntry::createWithX(9, kNaN));
  set->addEntry(ChartDataEntry::createWithX(-5, 100));
  // Measures all entries afresh, so the result doesn't depend on what adding them did.
  set->calcMinMax();
  EXPECT_DOUBLE_EQ(set->yMin(), -1);
  EXPECT_DOUBLE_EQ(set->yMax(), 4);
  EXPECT_DOUBLE_EQ(set->xMin(), 1);
  EXPECT_DOUBLE_EQ(set->xMax(), 2);
}

TEST(BarChartDataSet, ACopyCarriesEveryBarSetting) {
  const auto set = stackedBars({{1, 2, 3}, {4}});
  set->setStackLabels({QStringLiteral("a"), QStringLiteral("b")});
  set->setBarShadowColor(makeNSUIColor(1, 2, 3));
  set->setBarBorderWidth(1.5);
  set->setBarBorderColor(makeNSUIColor(4, 5, 6));
  set->setHighlightAlpha(0.25);
  set->setHighlightColor(makeNSUIColor(7, 8, 9));
  const auto copy = std::dynamic_pointer_cast<BarChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->stackSize(), 3);
  // Three values plus one.
  EXPECT_EQ(copy->entryCountStacks(), 4);
  EXPECT_EQ(copy->stackLabels(), set->stackLabels());
  EXPECT_EQ(copy->barShadowColor(), set->barShadowColor());
  EXPECT_DOUBLE_EQ(copy->barBorderWidth(), 1.5);
  EXPECT_EQ(copy->barBorderColor(), set->barBorderColor());
  EXPECT_DOUBLE_EQ(copy->highlightAlpha(), 0.25);
  EXPECT_EQ(copy->highlightColor(), set->highlightColor());
  // The list is copied but the entries in it are shared: moving an entry through one set moves it
  // in the other.
  EXPECT_EQ(copy->values(), set->values());
}

TEST(BarChartData, GroupingLaysTheSetsOutSideBySide) {
  const auto first = plainBars({1, 2, 3});
  const auto second = plainBars({4, 5, 6});
  const auto data = BarChartData::createWithDataSets({first, second});
  EXPECT_DOUBLE_EQ(data->barWidth(), 0.85);
  data->setBarWidth(0.4);
  // Two sets of (0.4 bar + 0.05 space) plus the group space of 0.1 make 1.0, so groups repeat at
  // whole steps of x.
  EXPECT_DOUBLE_EQ(data->groupWidthWithGroupSpace(0.1, 0.05), 1.0);
  data->groupBarsFromX(0, 0.1, 0.05);
  // Half of each space lies on either side. The first bar is centred at 0.1 / 2 + 0.05 / 2 + 0.4 /
  // 2 = 0.275, the second one bar and one space further at 0.725, and each later group adds 1.0.
  const double expected[2][3] = {{0.275, 1.275, 2.275}, {0.725, 1.725, 2.725}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(first->entryForIndex(i)->x(), expected[0][i], 1e-12);
    EXPECT_NEAR(second->entryForIndex(i)->x(), expected[1][i], 1e-12);
  }
  // The extremes follow the moved entries.
  EXPECT_NEAR(data->xMin(), 0.275, 1e-12);
  EXPECT_NEAR(data->xMax(), 2.725, 1e-12);
}

// The longest set decides the number of groups. The shorter one keeps its place in the group
// width, so the bars of the longer set stand where they would beside a full partner.
TEST(BarChartData, AShorterSetLeavesItsLaterSlotsEmpty) {
  const auto three = plainBars({1, 2, 3});
  const auto one = plainBars({9});
  const auto data = BarChartData::createWithDataSets({three, one});
  data->setBarWidth(0.4);
  data->groupBarsFromX(0, 0.1, 0.05);
  EXPECT_NEAR(one->entryForIndex(0)->x(), 0.725, 1e-12);
  EXPECT_NEAR(three->entryForIndex(1)->x(), 1.275, 1e-12);
  EXPECT_NEAR(three->entryForIndex(2)->x(), 2.275, 1e-12);
}

TEST(BarChartData, GroupingNeedsTwoSets) {
  const auto only = plainBars({1, 2});
  const auto data = BarChartData::createWithDataSet(only);
  // Starts collecting what is printed; the capture has to be ended by GetCapturedStdout() below.
  testing::internal::CaptureStdout();
  data->groupBarsFromX(5, 0.1, 0.05);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "BarData needs to hold at least 2 BarDataSets to allow grouping.\n");
  // The entry is still at its old x: with a single set the call prints its message and moves
  // nothing.
  EXPECT_DOUBLE_EQ(only->entryForIndex(1)->x(), 1);

  // Two empty sets lay out no group but still recompute.
  const auto empty = BarChartData::createWithDataSets({plainBars({}), plainBars({})});
  empty->groupBarsFromX(0, 0.1, 0.05);
  // With no entry to measure, the minimum stays at its starting value, the largest double.
  EXPECT_EQ(empty->xMin(), std::numeric_limits<double>::max());

  const auto three =
      BarChartData::createWithDataSets({plainBars({1}), plainBars({1}), plainBars({1})});
  // Uses the default bar width: 3 * (0.85 + 0.05) + 0.3 = 3.0.
  EXPECT_DOUBLE_EQ(three->groupWidthWithGroupSpace(0.3, 0.05), 3.0);
}

}  // namespace
}  // namespace chartengine

namespace chartengine {
namespace {

using kinds_test::plainBars;
using kinds_test::stackedBars;

TEST(BarLegend, AStackedSetListsAFormPerStackPositionThenItsLabel) {
  // The longest stack has three values, against four colours and two labels, so the test shows
  // which of these numbers sets the count of forms.
  const auto stacks = stackedBars({{1, 2, 3}, {4, -1}});
  stacks->setColors({makeNSUIColor(1, 0, 0), makeNSUIColor(2, 0, 0), makeNSUIColor(3, 0, 0),
                     makeNSUIColor(4, 0, 0)});
  stacks->setStackLabels({QStringLiteral("Sales"), QStringLiteral("Costs")});
  const auto plain = plainBars({1});  // a set of one value per bar is listed like any other
  plain->setLabel(QStringLiteral("Plain"));
  const auto legend = std::make_shared<Legend>();
  LegendRenderer renderer(std::make_shared<ViewPortHandler>(300, 200), legend);
  renderer.computeLegend(BarChartData::createWithDataSets({stacks, plain}));

  using L = std::optional<QString>;
  std::vector<L> labels;
  std::vector<NSUIColor> colors;
  for (const auto& entry : legend->entries()) {
    labels.push_back(entry->label());
    colors.push_back(entry->formColor());
  }
  // Three stack positions (the labels repeat), the set's own label, then the plain set.
  EXPECT_EQ(labels, (std::vector<L>{L("Sales"), L("Costs"), L("Sales"), L("stacks"), L("Plain")}));
  // Guards the indexing below. The fourth colour gets no form because the stack has just three
  // positions.
  ASSERT_EQ(colors.size(), 5u);
  EXPECT_EQ(*colors[2], QColor(3, 0, 0));
  // The entry with the set's own label carries no colour; it serves as a caption after the forms.
  EXPECT_FALSE(colors[3]);
}

}  // namespace
}  // namespace chartengine
