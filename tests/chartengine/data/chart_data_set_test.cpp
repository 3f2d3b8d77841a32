/*
 * Pins the behaviour of data sets at two levels. The base set holds styling and builds some
 * operations on abstract ones, which stop the program unless a subclass supplies them. The
 * concrete set keeps entries in a list and caches their extremes. Its lookups by x expect
 * ascending entries, ordered insertion keeps that order, and plain appending does not. Additions
 * widen the cached extremes, removals recompute them, and an emptied set keeps the last ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/data/ChartBaseDataSet.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::entriesAt;
using chartdata_test::literally;
using chartdata_test::points;

// An empty set starts with its minimum at this value and its maximum at the negative of it, so the
// first entry replaces both.
constexpr double kMax = std::numeric_limits<double>::max();
using R = ChartDataSetRounding;

std::vector<double> xsOf(const ChartDataSet& set) {
  std::vector<double> xs;
  for (const auto& entry : set.values())
    xs.push_back(entry->x());
  return xs;
}

TEST(ChartBaseDataSetTest, NewSetHasTheSharedDefaults) {
  const auto set = ChartBaseDataSet::create();
  ASSERT_EQ(set->colors().size(), 1u);
  EXPECT_EQ(*set->colors()[0], QColor(140, 234, 255));
  ASSERT_EQ(set->valueColors().size(), 1u);
  EXPECT_EQ(*set->valueColors()[0], QColor(0, 0, 0));
  EXPECT_EQ(set->label(), QStringLiteral("DataSet"));
  EXPECT_EQ(set->axisDependency(), AxisDependency::left);
  EXPECT_EQ(set->form(), LegendForm::default_);
  // Not-a-number marks a size that has not been set. It is unequal to itself, so it has to be
  // tested with isnan and not with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(set->formSize()));
  EXPECT_TRUE(std::isnan(set->formLineWidth()));
  EXPECT_EQ(set->formLineDashPhase(), 0);
  EXPECT_FALSE(set->formLineDashLengths());
  EXPECT_TRUE(set->isHighlightEnabled());
  EXPECT_TRUE(set->isDrawValuesEnabled());
  EXPECT_TRUE(set->isVisible());

  EXPECT_FALSE(ChartBaseDataSet::createWithLabel(std::nullopt)->label())
      << "an absent label stays absent";
}

TEST(ChartBaseDataSetTest, ColoursRepeatByIndexAndNegativeIndexesCountAsZero) {
  const auto set = ChartBaseDataSet::create();
  const NSUIColor a = makeNSUIColor(255, 0, 0), b = makeNSUIColor(0, 255, 0),
                  c = makeNSUIColor(0, 0, 255);
  set->setColors({a, b, c});
  // Indexes wrap around the three colours: 7 % 3 is 1, which picks b, and for the value colours
  // below 4 % 3 is 1 as well. A negative index does not wrap but falls to the first colour.
  EXPECT_EQ(set->colorAt(7), b);
  EXPECT_EQ(set->colorAt(-5), a);
  set->setValueColors({a, b, c});
  EXPECT_EQ(set->valueTextColorAt(4), b);

  // Setting a single colour replaces the whole list instead of changing its first element.
  set->setColor(c);
  ASSERT_EQ(set->colors().size(), 1u);
  EXPECT_EQ(set->colors()[0], c);
  set->setValueTextColor(b);
  ASSERT_EQ(set->valueColors().size(), 1u);
  EXPECT_EQ(set->valueTextColor(), b);

  set->setColors({a, b}, 0.5);
  ASSERT_EQ(set->colors().size(), 2u);
  EXPECT_NE(set->colors()[0], a) << "a new colour object with the alpha replaced";
  EXPECT_EQ(set->colors()[0]->red(), 255);
  EXPECT_NEAR(set->colors()[1]->alphaF(), 0.5, 1e-4);

  set->resetColors();
  EXPECT_TRUE(set->colors().empty());
  // With no colours there is nothing to wrap around, so the answer is null and the caller has to
  // be ready for it.
  EXPECT_EQ(set->colorAt(3), nullptr);
  set->addColor(a);
  EXPECT_EQ(set->colorAt(3), a);
}

// A set without a formatter of its own still hands one out, so needsFormatter is the way to learn
// whether one was set. The default is a single shared object: changing its decimals would show in
// every set that relies on it.
TEST(ChartBaseDataSetTest, SetsWithoutFormatterShareOneDefaultWithOneDecimal) {
  const auto first = ChartBaseDataSet::create();
  const auto second = ChartBaseDataSet::create();
  EXPECT_TRUE(first->needsFormatter());
  EXPECT_EQ(first->valueFormatter(), second->valueFormatter());
  EXPECT_EQ(first->valueFormatter(), ChartUtils::defaultValueFormatter());
  EXPECT_EQ(ChartUtils::defaultValueFormatter()->decimals(), 1);

  first->setValueFormatter(nullptr);
  EXPECT_TRUE(first->needsFormatter()) << "writing no formatter changes nothing";

  const auto own = DefaultValueFormatter::createWithDecimals(3);
  first->setValueFormatter(own);
  EXPECT_FALSE(first->needsFormatter());
  EXPECT_EQ(first->valueFormatter(), own);
  // Null does not bring the default back either; once set, a formatter can be replaced but not
  // taken away by this call.
  first->setValueFormatter(nullptr);
  EXPECT_EQ(first->valueFormatter(), own);
}

TEST(ChartBaseDataSetTest, AbstractOperationsStopTheProgramWithTheirMessage) {
  // This style runs each death test in a freshly started copy of the test program, which avoids
  // the trouble of forking while other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto set = ChartBaseDataSet::create();
  EXPECT_DEATH(set->calcMinMax(), literally("calcMinMax is not implemented in ChartBaseDataSet"));
  // The notification goes straight to the recalculation, so the message names calcMinMax and not
  // the method called here.
  EXPECT_DEATH(set->notifyDataSetChanged(),
               literally("calcMinMax is not implemented in ChartBaseDataSet"));
  EXPECT_DEATH(set->calcMinMaxYFromX(0, 1),
               literally("calcMinMaxY(fromX:, toX:) is not implemented in ChartBaseDataSet"));
  EXPECT_DEATH(set->entryForXValue(1, R::up),
               literally("entryForXValue(x, rounding) is not implemented in ChartBaseDataSet"));
  EXPECT_DEATH(set->entryIndexWithX(1, R::up),
               literally("entryIndex(x, rounding) is not implemented in ChartBaseDataSet"));
  EXPECT_DEATH(set->addEntryOrdered(ChartDataEntry::create()),
               literally("addEntryOrdered is not implemented in ChartBaseDataSet"));
  // Built-on operations stop at the first abstract one they reach.
  EXPECT_DEATH(set->removeFirst(), literally("entryCount is not implemented in ChartBaseDataSet"));
  EXPECT_DEATH((void)set->description(),
               literally("entryCount is not implemented in ChartBaseDataSet"));
  // Removal by x first looks for the entry, so the lookup is the abstract operation that stops it.
  EXPECT_DEATH(set->removeEntryWithX(3),
               literally("entryForXValue(x) is not implemented in ChartBaseDataSet"));
}

// A data set that supplies only what the base leaves abstract, and counts its lookups.
class MinimalDataSet : public ChartBaseDataSet {
 public:
  static std::shared_ptr<MinimalDataSet> create() {
    return std::shared_ptr<MinimalDataSet>(new MinimalDataSet());
  }
  qint64 entryCount() const override { return 0; }
  // A null for each index stands for a lookup that finds nothing, and the counter shows whether
  // the base asked at all. It is mutable because the lookup is const.
  ChartDataEntryPtr entryForIndex(qint64) const override {
    ++lookups;
    return nullptr;
  }
  // This claims success for anything, so a false result from a removal in the test below must have
  // been decided by the base before it got here.
  bool removeEntry(const ChartDataEntryPtr&) override { return true; }
  mutable int lookups = 0;

 protected:
  MinimalDataSet() = default;
  QString className() const override { return QStringLiteral("MinimalDataSet"); }
};

TEST(ChartBaseDataSetTest, BuiltOnOperationsUseTheSubclassOverrides) {
  const auto set = MinimalDataSet::create();
  EXPECT_FALSE(set->removeFirst());
  EXPECT_FALSE(set->removeLast());
  EXPECT_EQ(set->lookups, 0) << "an empty set is not looked into";
  // Unlike removal at the ends, removal by index does not check the count first. It makes one
  // lookup, gets null and gives up.
  EXPECT_FALSE(set->removeEntryWithIndex(4));
  EXPECT_EQ(set->lookups, 1);
  set->setLabel(std::nullopt);
  // The class name comes from the subclass override, and an absent label leaves an empty place in
  // the text.
  EXPECT_EQ(set->description(), QStringLiteral("MinimalDataSet, label: , 0 entries"));
  EXPECT_EQ(set->debugDescription(), QStringLiteral("MinimalDataSet, label: , 0 entries:"));
}

TEST(ChartBaseDataSetTest, DescriptionsNameTheClassLabelAndEntries) {
  const auto set = ChartDataSet::createWithValues(points({{1, 2}, {3, 4}, {5, 6}}), std::nullopt);
  EXPECT_EQ(set->description(), QStringLiteral("ChartDataSet, label: , 3 entries"));
  // The debug text is the description, a colon, and one line for each entry with no line break
  // after the last.
  EXPECT_EQ(set->debugDescription(),
            QStringLiteral("ChartDataSet, label: , 3 entries:\nChartDataEntry, x: 1, y 2\n"
                           "ChartDataEntry, x: 3, y 4\nChartDataEntry, x: 5, y 6"));
}

TEST(ChartDataSetTest, ExtremesStartAtTheResetValuesAndFollowTheEntries) {
  const auto empty = ChartDataSet::create();
  EXPECT_EQ(empty->entryCount(), 0);
  EXPECT_EQ(empty->yMin(), kMax);
  EXPECT_EQ(empty->xMin(), kMax);
  EXPECT_EQ(empty->yMax(), -kMax);
  EXPECT_EQ(empty->xMax(), -kMax);
  EXPECT_EQ(empty->label(), QStringLiteral("DataSet"));

  const auto set = ChartDataSet::createWithValues(points({{0, 5}, {1, 3}, {2, 8}}), "prices");
  EXPECT_EQ(set->xMin(), 0);
  EXPECT_EQ(set->xMax(), 2);
  EXPECT_EQ(set->yMin(), 3);
  EXPECT_EQ(set->yMax(), 8);

  // Filling a set from an empty list leaves the extremes at their start values, just as for a set
  // that was never filled.
  const auto none = ChartDataSet::createWithValues({}, "none");
  EXPECT_EQ(none->yMin(), kMax);
  EXPECT_EQ(none->yMax(), -kMax);
}

// Each row gives the expected index for rounding up, down and to the closest entry, with -1 when
// the set is empty. For 14 among 0, 10, 20 and 30, up gives index 2, down gives 1, and closest
// gives 1 because 4 is less than 6. An x beyond either end settles on the end entry whatever the
// rounding.
TEST(ChartDataSetTest, LookupByXWithRounding) {
  struct Case {
    std::vector<double> xs;
    double x;
    qint64 up, down, closest;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{}, 2, -1, -1, -1},           {{4}, -100, 0, 0, 0},           {{4}, 100, 0, 0, 0},
      {{1, 3}, 2, 1, 0, 1},  // a tie goes to the upper entry
      {{1, 3}, 2.5, 1, 0, 1},        {{1, 3}, 0, 0, 0, 0},           {{1, 3}, 100, 1, 1, 1},
      {{1, 2, 2, 2, 5}, 2, 3, 3, 3},  // the last entry of a run
      {{1, 5, 5, 5, 5}, 2, 4, 3, 4},  // neighbours only: the run is crossed to its end
      {{1, 2, 3}, nan, 0, 0, 0},     {{0, 10, 20, 30}, 14, 2, 1, 1}, {{0, 10, 20, 30}, 16, 2, 1, 2},
  };
  for (const Case& c : cases) {
    const auto set = ChartDataSet::createWithValues(entriesAt(c.xs));
    SCOPED_TRACE(testing::Message() << "entries " << c.xs.size() << ", x " << c.x);
    EXPECT_EQ(set->entryIndexWithX(c.x, R::up), c.up);
    EXPECT_EQ(set->entryIndexWithX(c.x, R::down), c.down);
    EXPECT_EQ(set->entryIndexWithX(c.x, R::closest), c.closest);
    // A value outside the enumeration is cast in on purpose, to pin what happens when a raw number
    // is passed through unchecked.
    EXPECT_EQ(set->entryIndexWithX(c.x, static_cast<R>(7)), c.closest)
        << "any other rounding settles like closest";
    // The lookup without a rounding must agree with closest, and an index of -1 turns into a null
    // entry.
    const auto found = set->entryForXValue(c.x);
    if (c.closest < 0)
      EXPECT_EQ(found, nullptr);
    else
      EXPECT_EQ(found, set->values()[static_cast<size_t>(c.closest)]);
  }
  EXPECT_EQ(chartDataSetRoundingFromRaw(2), R::closest);
  EXPECT_FALSE(chartDataSetRoundingFromRaw(3));
}

TEST(ChartDataSetTest, EntriesForXReturnsTheWholeRunInOrder) {
  const auto set = ChartDataSet::createWithValues(entriesAt({1, 2, 2, 2, 5}));
  const auto run = set->entriesForXValue(2);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_EQ(run[0], set->values()[1]);
  EXPECT_EQ(run[2], set->values()[3]);
  // This lookup is exact: a missing x gives an empty list and not the nearest entry, and NaN
  // matches nothing.
  EXPECT_TRUE(set->entriesForXValue(3).empty());
  EXPECT_TRUE(set->entriesForXValue(std::nan("")).empty());
  EXPECT_TRUE(ChartDataSet::create()->entriesForXValue(2).empty());
}

// The new entry goes where the lookup points, and a run of equal x is found by its last entry. For
// 1, 2, 2, 5 and a new 2 that is index 2, so the new entry lands inside the run. Code that relies
// on the order of arrival among equal x cannot count on it here.
TEST(ChartDataSetTest, OrderedInsertion) {
  struct Case {
    std::vector<double> xs;
    double x;
    size_t expectedIndex;
  };
  const Case cases[] = {
      {{1, 2, 3}, 0, 0},    {{1, 3, 5}, 3, 1},  // before the existing 3
      {{1, 2, 2, 5}, 2, 2},                     // just before the last of the run
      {{2, 2, 2}, 2, 3},                        // equal to the last: appended
      {{1, 2, 3}, 4, 3},    {{}, 4, 0},
  };
  for (const Case& c : cases) {
    const auto set = ChartDataSet::createWithValues(entriesAt(c.xs));
    // A y of -1 lies below the others, so the minimum shows whether the insertion updated the
    // extremes.
    const auto entry = ChartDataEntry::createWithX(c.x, -1);
    EXPECT_TRUE(set->addEntryOrdered(entry));
    ASSERT_EQ(set->values().size(), c.xs.size() + 1);
    EXPECT_EQ(set->values()[c.expectedIndex], entry) << "x " << c.x;
    EXPECT_EQ(set->yMin(), -1) << "the extremes are widened by the new entry";
  }
}

TEST(ChartDataSetTest, AddEntryAppendsWhateverTheXAndOnlyWidens) {
  const auto set = ChartDataSet::createWithValues(entriesAt({1, 2}));
  // The x of 0 lands behind 2, which leaves the list unsorted for later lookups. Its y of 15 lies
  // between 10 and 20, so the y extremes stay while the x minimum drops to 0.
  EXPECT_TRUE(set->addEntry(ChartDataEntry::createWithX(0, 15)));
  EXPECT_EQ(xsOf(*set), (std::vector<double>{1, 2, 0}));
  EXPECT_EQ(set->xMin(), 0);
  EXPECT_EQ(set->yMax(), 20);
  EXPECT_EQ(set->yMin(), 10);
  EXPECT_FALSE(set->addEntry(nullptr));
  EXPECT_EQ(set->entryCount(), 3);
}

TEST(ChartDataSetTest, YExtremesOverAVisibleRangeExcludeTheUpperEnd) {
  const auto set =
      ChartDataSet::createWithValues(points({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}}));
  // The entry at x 3 is left out, so y covers 20 and 30 and not 40. The x extremes keep describing
  // the whole set.
  set->calcMinMaxYFromX(1, 3);
  EXPECT_EQ(set->yMin(), 20);
  EXPECT_EQ(set->yMax(), 30);
  EXPECT_EQ(set->xMin(), 0);
  EXPECT_EQ(set->xMax(), 4);

  // Equal ends leave no entry in the window, and y goes back to its start values instead of
  // keeping the previous window's.
  set->calcMinMaxYFromX(2, 2);
  EXPECT_EQ(set->yMin(), kMax);
  EXPECT_EQ(set->yMax(), -kMax);

  // Between entries the window widens to the entries around it.
  set->calcMinMaxYFromX(0.5, 2.5);
  // The lower end 0.5 rounds down to index 0, and the upper end 2.5 rounds up to index 3, which is
  // excluded. That leaves y values 10, 20 and 30.
  EXPECT_EQ(set->yMin(), 10);
  EXPECT_EQ(set->yMax(), 30);
}

TEST(ChartDataSetTest, RemovalIsByIdentityWhileContainsIsByEquality) {
  const auto set = ChartDataSet::createWithValues(points({{0, 1}, {1, 9}, {2, 5}}));
  // This entry equals the middle one in value but is another object, which separates the two kinds
  // of comparison.
  const auto lookalike = ChartDataEntry::createWithX(1, 9);
  EXPECT_FALSE(set->removeEntry(lookalike));
  EXPECT_EQ(set->entryIndexWithEntry(lookalike), -1);
  EXPECT_TRUE(set->contains(lookalike));
  EXPECT_EQ(set->entryCount(), 3);

  const auto original = set->values()[1];
  EXPECT_EQ(set->entryIndexWithEntry(original), 1);
  EXPECT_TRUE(set->removeEntry(original));
  EXPECT_EQ(set->yMax(), 5) << "a removal recomputes the extremes";
  EXPECT_FALSE(set->contains(lookalike));

  // The x need not match: 2.1 is closest to the entry at x 2, and that one is removed.
  EXPECT_TRUE(set->removeEntryWithX(2.1));
  EXPECT_EQ(xsOf(*set), (std::vector<double>{0}));
  EXPECT_FALSE(set->removeEntryWithIndex(5));
  EXPECT_FALSE(set->removeEntryWithIndex(-1));
}

// An emptied set still reports its old range, so callers have to look at the entry count before
// they trust the extremes. This differs from a new set, which reports the start values.
TEST(ChartDataSetTest, EmptyingASetKeepsTheExtremesItHad) {
  const auto set = ChartDataSet::createWithValues(points({{0, 1}, {4, 9}}));
  set->clear();
  EXPECT_EQ(set->entryCount(), 0);
  EXPECT_EQ(set->yMin(), 1);
  EXPECT_EQ(set->yMax(), 9);
  EXPECT_EQ(set->xMax(), 4);
  EXPECT_FALSE(set->removeFirst());
  EXPECT_FALSE(set->removeLast());
  EXPECT_EQ(set->entryForIndex(0), nullptr);

  const auto other = ChartDataSet::createWithValues(points({{0, 1}, {4, 9}}));
  EXPECT_TRUE(other->removeLast());
  // One entry is left, so this removal does recompute: the maximum falls from 9 to 1.
  EXPECT_EQ(other->yMax(), 1);
  EXPECT_TRUE(other->removeFirst());
  EXPECT_EQ(other->yMax(), 1) << "the last removal leaves the extremes as they were";
}

// The copy takes over the list, label, colours and y extremes. The x extremes and several style
// settings start afresh, so code that needs them must set or recompute them on the copy.
TEST(ChartDataSetTest, CopySharesEntriesAndYExtremesButNotXExtremes) {
  const auto set = ChartDataSet::createWithValues(points({{1, 2}, {3, 8}}), "price");
  set->setColor(makeNSUIColor(1, 2, 3));
  set->setValueFont(chartSystemFont(20));
  set->setHighlightEnabled(false);
  set->setDrawValuesEnabled(false);
  set->setForm(LegendForm::line);
  const auto copy = std::dynamic_pointer_cast<ChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), set.get());
  EXPECT_EQ(copy->values(), set->values()) << "the same entry objects";
  EXPECT_EQ(copy->yMin(), 2);
  EXPECT_EQ(copy->yMax(), 8);
  EXPECT_EQ(copy->xMin(), kMax);
  EXPECT_EQ(copy->xMax(), -kMax);
  EXPECT_EQ(copy->label(), QStringLiteral("price"));
  EXPECT_EQ(copy->colors()[0], set->colors()[0]) << "colour objects are shared";
  EXPECT_TRUE(copy->isHighlightEnabled());
  EXPECT_TRUE(copy->isDrawValuesEnabled());
  EXPECT_EQ(copy->form(), LegendForm::default_);
  EXPECT_NE(copy->valueFont(), set->valueFont());
}

// Nulls are dropped on the way in, which is why the code that walks the entries, such as xsOf, can
// dereference each one without a check.
TEST(ChartDataSetTest, NullEntriesAreNeverStored) {
  auto values = entriesAt({1, 2});
  values.insert(values.begin() + 1, nullptr);
  const auto set = ChartDataSet::createWithValues(values);
  EXPECT_EQ(xsOf(*set), (std::vector<double>{1, 2}));
  EXPECT_FALSE(set->addEntryOrdered(nullptr));
}

}  // namespace
}  // namespace chartengine
