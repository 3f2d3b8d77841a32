/*
 * Checks EntryColumns, which turns a list of entry objects into values read by index, and the data
 * sets that hand out such columns. The first tests fill columns with assign and read back x, y,
 * state and prices, the memory used, and the results of searches by x. The ChartDataSetColumnsTest
 * group works through a set: it changes the set or one of its entries and reads entryColumns
 * again, which must reflect the change. The last group covers the entries themselves: how long
 * they live, and how their state text and user object are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/data/LineChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::entriesAt;
using chartdata_test::points;
using R = ChartDataSetRounding;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Lets doubles be compared by their bits, because == takes -0.0 as equal to 0.0 and NaN as unequal
// to itself.
std::uint64_t bitsOf(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// An entry whose getters answer other values than its fields, as a subclass may.
class ShiftedEntry : public ChartDataEntry {
 public:
  static std::shared_ptr<ShiftedEntry> create(double x, double y) {
    return std::shared_ptr<ShiftedEntry>(new ShiftedEntry(x, y));
  }
  // An entry made with (6, 7) reads as x 106 and y -7, which tells a getter call from a direct
  // read of the fields.
  double x() const override { return ChartDataEntry::x() + 100; }
  double y() const override { return -ChartDataEntry::y(); }
  QString state() const override { return QStringLiteral("null_close"); }

 private:
  ShiftedEntry(double x, double y) : ChartDataEntry(x, y) {}
};

TEST(EntryColumnsTest, XIsKeptBitForBitWhateverItsSpacing) {
  struct Case {
    const char* name;
    std::vector<double> xs;
  };
  // Each value is a product rounded on its own, for example 3 * 0.1 is slightly above 0.3, so the
  // gaps between neighbours are not all the same double.
  std::vector<double> tenths;
  for (int i = 0; i < 50; ++i)
    tenths.push_back(i * 0.1);
  // 49 values step by 1 and the last jumps from 48 to 60, so even spacing can be ruled out only at
  // the final entry.
  std::vector<double> gapAtTheEnd;
  for (int i = 0; i < 50; ++i)
    gapAtTheEnd.push_back(i < 49 ? i : 60);
  // For {-1, -0.0, 1} the rule start plus index times step would give 0.0 at index 1, which has
  // other bits than -0.0, so even spacing alone does not allow x to be computed.
  const std::vector<Case> cases = {
      {"none", {}},
      {"one", {7}},
      {"evenly spaced", {3, 5, 7, 9, 11}},
      {"tenths, as a loop writes them", tenths},
      {"a gap at the end", gapAtTheEnd},
      {"descending", {4, 3, 2, 1}},
      {"all equal", {2, 2, 2}},
      {"a negative zero", {-1, -0.0, 1}},
      {"only a negative zero", {-0.0}},
      {"a negative zero first", {-0.0, 1, 2}},
      {"an infinite step", {0, std::numeric_limits<double>::infinity()}},
      {"a step that is not a number", {0, kNaN}},
      {"not a number", {0, kNaN, 2}},
      {"irregular", {0, 1, 3, 4, 9}},
  };
  for (const Case& c : cases) {
    EntryColumns columns;
    columns.assign(entriesAt(c.xs));
    ASSERT_EQ(columns.count(), static_cast<qint64>(c.xs.size())) << c.name;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      const auto index = static_cast<qint64>(i);
      EXPECT_EQ(bitsOf(columns.x(index)), bitsOf(c.xs[i])) << c.name << ", entry " << i;
      // The entries carry a y of ten times their x, so y is checked from the same list.
      EXPECT_EQ(bitsOf(columns.y(index)), bitsOf(c.xs[i] * 10)) << c.name << ", entry " << i;
    }
  }
}

TEST(EntryColumnsTest, XAscendsUnlessItFallsOrIsNotANumber) {
  struct Case {
    std::vector<double> xs;
    bool ascending;
  };
  // Equal neighbours still count as ascending, and so do -0.0 and 0.0, which compare equal. NaN is
  // neither above nor below its neighbours, so a list holding it does not ascend. Empty and single
  // lists do.
  const Case cases[] = {{{}, true},           {{3}, true},        {{0, 1, 2}, true},
                        {{0, 1, 1, 2}, true}, {{0, 2, 1}, false}, {{0, kNaN, 2}, false},
                        {{5, 4}, false},      {{-0.0, 0.0}, true}};
  for (const Case& c : cases) {
    EntryColumns columns;
    columns.assign(entriesAt(c.xs));
    EXPECT_EQ(columns.isXAscending(), c.ascending) << c.xs.size() << " entries";
  }
}

TEST(EntryColumnsTest, WhatEveryEntrySharesIsStoredOnce) {
  std::vector<ChartDataEntryPtr> even;
  std::vector<ChartDataEntryPtr> uneven;
  // x runs 0, 1, 2, 3 in the first list and 0, 1, 4, 9 in the second, so only the first can be
  // rebuilt from a start and a step. The state is the same throughout both.
  for (int i = 0; i < 1000; ++i) {
    even.push_back(ChartDataEntry::createWithX(i, i % 7, QStringLiteral("visible")));
    uneven.push_back(ChartDataEntry::createWithX(i * i, i % 7, QStringLiteral("visible")));
  }
  EntryColumns columns;
  columns.assign(even);
  EXPECT_EQ(columns.allocatedBytes(), 1000 * sizeof(double)) << "y alone";
  EXPECT_EQ(columns.state(500), EntryState::visible);
  // Filling the same object again replaces its earlier content, including whether x needs an
  // array.
  columns.assign(uneven);
  EXPECT_EQ(columns.allocatedBytes(), 2 * 1000 * sizeof(double)) << "x and y";
  EXPECT_EQ(columns.x(999), 999.0 * 999.0);
}

TEST(EntryColumnsTest, StatesCandlesAndMissingEntriesPerIndex) {
  // Index 3 is a null entry. It still takes a place, so the indexes of columns and entries stay
  // the same.
  std::vector<ChartDataEntryPtr> entries = {
      ChartDataEntry::createWithX(0, 1, QStringLiteral("null_open")),
      ChartDataEntry::createWithX(1, 2, QStringLiteral("visible")),
      CandleChartDataEntry::createWithX(2, 9, 1, 3, 7),
      nullptr,
      ChartDataEntry::createWithX(4, 5, QStringLiteral("Visible")),
      ChartDataEntry::createWithX(5, 6, QStringLiteral("null_close")),
      ShiftedEntry::create(6, 7),
  };
  EntryColumns columns;
  columns.assign(entries);
  // Matching is case-sensitive, so Visible with a capital letter is other, as are the candle,
  // created without a state, and the missing entry. The last entry gets nullClose from its
  // overridden getter.
  const std::vector<EntryState> states = {
      EntryState::nullOpen, EntryState::visible,   EntryState::other,    EntryState::other,
      EntryState::other,    EntryState::nullClose, EntryState::nullClose};
  for (qint64 i = 0; i < columns.count(); ++i) {
    EXPECT_EQ(columns.state(i), states[static_cast<size_t>(i)]) << "entry " << i;
    EXPECT_EQ(columns.isPresent(i), i != 3) << "entry " << i;
    EXPECT_EQ(columns.isCandle(i), i == 2) << "entry " << i;
  }
  const CandlePrices& prices = columns.prices(2);
  EXPECT_EQ(prices.high, 9);
  EXPECT_EQ(prices.low, 1);
  EXPECT_EQ(prices.open, 3);
  EXPECT_EQ(prices.close, 7);
  EXPECT_EQ(columns.y(2), 5) << "a candle's y";
  // Another class is read through its getters.
  EXPECT_EQ(columns.x(6), 106);
  EXPECT_EQ(columns.y(6), -7);
}

TEST(EntryColumnsTest, LookupsOnEvenlySpacedXFollowTheDataSetsSearch) {
  std::vector<double> xs;
  for (int i = 0; i <= 20; ++i)
    xs.push_back(0.5 * i);
  EntryColumns columns;
  columns.assign(entriesAt(xs));
  ASSERT_EQ(columns.allocatedBytes(), xs.size() * sizeof(double)) << "no x column";
  struct Case {
    double x;
    qint64 up, down, closest;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // Entries lie at 0, 0.5 and so on up to 10, with indexes 0 to 20. For 3.3, up gives 7 (3.5),
  // down gives 6 (3.0), and closest gives 7, as 0.2 is less than 0.3. Outside the data the result
  // stays at an end: 11 gives 20 even for up, and -3 gives 0 even for down.
  const Case cases[] = {
      {-3, 0, 0, 0},          {0.25, 1, 0, 1},  // a tie goes to the upper entry
      {3.3, 7, 6, 7},         {10, 20, 20, 20},        {11, 20, 20, 20}, {kNaN, 0, 0, 0},
      {infinity, 20, 20, 20}, {-infinity, 20, 19, 20},  // every distance is infinite: the search
                                                        // runs to the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columns.indexForX(c.x, R::up), c.up) << "x " << c.x;
    EXPECT_EQ(columns.indexForX(c.x, R::down), c.down) << "x " << c.x;
    EXPECT_EQ(columns.indexForX(c.x, R::closest), c.closest) << "x " << c.x;
  }
  // A run is a half-open pair of indexes, so one match at index 1 is {1, 2} and no match is the
  // empty {0, 0}.
  EXPECT_EQ(columns.runWithX(0.5), (std::pair<qint64, qint64>{1, 2}));
  EXPECT_EQ(columns.runWithX(0.6), (std::pair<qint64, qint64>{0, 0}));
}

TEST(EntryColumnsTest, ASearchFromAnyIndexFindsWhatTheWholeSearchFinds) {
  struct Case {
    const char* name;
    std::vector<double> xs;
  };
  // These values also fall once, from 3 at index 2 to 2.25 at index 3, so the searches must agree
  // on x that is out of order too.
  std::vector<double> irregular;
  for (int i = 0; i < 40; ++i)
    irregular.push_back(i * i * 0.25 + (i % 3));
  const std::vector<Case> cases = {
      {"one", {7}},
      {"two", {1, 2}},
      {"evenly spaced", {3, 5, 7, 9, 11, 13, 15, 17}},
      {"irregular", irregular},
      {"runs of equal x", {0, 1, 1, 1, 2, 3, 3, 4, 6, 6}},
      {"descending", {9, 7, 5, 3, 1}},
      {"not a number", {0, 1, kNaN, 3, 4}},
  };
  for (const Case& c : cases) {
    EntryColumns columns;
    columns.assign(entriesAt(c.xs));
    // These lie far outside the data. The loop below adds each x, a point a quarter above it, and
    // the midpoint to the previous x, where the two distances tie.
    std::vector<double> queries = {-100, 100, 1e9};
    for (size_t i = 0; i < c.xs.size(); ++i) {
      queries.push_back(c.xs[i]);
      queries.push_back(c.xs[i] + 0.25);
      if (i > 0) queries.push_back((c.xs[i] + c.xs[i - 1]) / 2);
    }
    for (const double x : queries) {
      for (const R rounding : {R::up, R::down, R::closest}) {
        const qint64 whole = columns.indexForX(x, rounding);
        // Hints run from -1 to count, one step outside the valid indexes at both ends. A hint may
        // change where the search starts but not what it finds.
        for (qint64 hint = -1; hint <= columns.count(); ++hint)
          ASSERT_EQ(columns.indexForX(x, rounding, hint), whole)
              << c.name << ", x " << x << ", hint " << hint;
      }
    }
  }
}

TEST(EntryColumnsTest, ASetWithoutColumnsIsGatheredThroughItsEntries) {
  const auto set = ChartDataSet::createWithValues(points({{0, 4}, {1, 2}, {2, 8}}));
  EntryColumns columns;
  columns.assign(*set);
  ASSERT_EQ(columns.count(), 3);
  EXPECT_EQ(columns.y(2), 8);
  // The extremes are passed in and updated. They start inverted so that the first y replaces both,
  // and 4, 2, 8 end as 2 and 8.
  double min = std::numeric_limits<double>::max();
  double max = -std::numeric_limits<double>::max();
  columns.widenYExtremes(0, 3, min, max);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 8);
}

// Every change of a set's entries, through the set or through an entry it holds, shows in its
// columns, its lookups and its visible extremes at once.
TEST(ChartDataSetColumnsTest, EveryChangeShowsInTheNextRead) {
  using Set = std::shared_ptr<LineChartDataSet>;
  // The change is applied to a set of (0, 1), (1, 2), (2, 3), (3, 4); xs and ys are the values
  // expected afterwards.
  struct Case {
    const char* name;
    std::function<void(const Set&)> change;
    std::vector<double> xs;
    std::vector<double> ys;
  };
  // Gives the entry object held by the set. A change made on it does not pass through the set's
  // own methods, and the set's columns still have to show it.
  const auto at = [](const Set& set, qint64 index) { return set->entryForIndex(index); };
  const std::vector<Case> cases = {
      {"nothing", [](const Set&) {}, {0, 1, 2, 3}, {1, 2, 3, 4}},
      {"an entry's x", [&](const Set& s) { at(s, 3)->setX(7); }, {0, 1, 2, 7}, {1, 2, 3, 4}},
      {"an entry's y", [&](const Set& s) { at(s, 1)->setY(9); }, {0, 1, 2, 3}, {1, 9, 3, 4}},
      {"appended",
       [](const Set& s) { s->addEntry(ChartDataEntry::createWithX(9, 5)); },
       {0, 1, 2, 3, 9},
       {1, 2, 3, 4, 5}},
      {"inserted by x",
       [](const Set& s) { s->addEntryOrdered(ChartDataEntry::createWithX(1.5, 5)); },
       {0, 1, 1.5, 2, 3},
       {1, 2, 5, 3, 4}},
      {"removed", [&](const Set& s) { s->removeEntry(at(s, 1)); }, {0, 2, 3}, {1, 3, 4}},
      {"first removed", [](const Set& s) { s->removeFirst(); }, {1, 2, 3}, {2, 3, 4}},
      {"last removed", [](const Set& s) { s->removeLast(); }, {0, 1, 2}, {1, 2, 3}},
      {"replaced",
       [](const Set& s) { s->setValues({ChartDataEntry::createWithX(5, 6)}); },
       {5},
       {6}},
      {"cleared", [](const Set& s) { s->clear(); }, {}, {}},
  };
  for (const Case& c : cases) {
    const Set set =
        LineChartDataSet::createWithValues(points({{0, 1}, {1, 2}, {2, 3}, {3, 4}}), std::nullopt);
    // Columns built before the change.
    ASSERT_EQ(set->entryIndexWithX(3, R::closest), 3);
    c.change(set);
    // Asked for again after the change, not kept from before it.
    const EntryColumns* columns = set->entryColumns();
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->count(), static_cast<qint64>(c.xs.size())) << c.name;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(columns->x(static_cast<qint64>(i)), c.xs[i]) << c.name << ", entry " << i;
      EXPECT_EQ(columns->y(static_cast<qint64>(i)), c.ys[i]) << c.name << ", entry " << i;
    }
    // A single entry leaves nothing in a window that excludes the last one, and an empty list has
    // no front or back to read.
    if (c.xs.size() < 2) continue;
    EXPECT_EQ(set->entryIndexWithX(c.xs.back(), R::closest), static_cast<qint64>(c.xs.size() - 1))
        << c.name;
    // The window up to, not including, the last entry.
    set->calcMinMaxYFromX(c.xs.front(), c.xs.back());
    // For the changed y the window holds 1, 9, 3 and the maximum is 9. For the appended entry it
    // holds 1, 2, 3, 4, so the new 5 at x 9 must stay out.
    EXPECT_EQ(set->yMax(), *std::max_element(c.ys.begin(), c.ys.end() - 1)) << c.name;
  }
}

TEST(ChartDataSetColumnsTest, ACandlesPricesChangedInPlaceShow) {
  const auto candle = CandleChartDataEntry::createWithX(0, 9, 1, 3, 7);
  const auto set = CandleChartDataSet::createWithValues({candle}, std::nullopt);
  // This read makes sure that columns with the old prices have been asked for. Without it, the
  // read after the setters could be the first one and would prove nothing about updating.
  ASSERT_EQ(set->entryColumns()->prices(0).high, 9);
  candle->setHigh(19);
  candle->setLow(-1);
  candle->setOpen(4);
  candle->setClose(6);
  const CandlePrices& prices = set->entryColumns()->prices(0);
  EXPECT_EQ(prices.high, 19);
  EXPECT_EQ(prices.low, -1);
  EXPECT_EQ(prices.open, 4);
  EXPECT_EQ(prices.close, 6);
}

TEST(ChartDataSetColumnsTest, AStateChangedInPlaceShows) {
  const auto set = LineChartDataSet::createWithValues(
      {ChartDataEntry::createWithX(0, 1, QStringLiteral("visible")),
       ChartDataEntry::createWithX(1, 1, QStringLiteral("visible"))},
      std::nullopt);
  ASSERT_EQ(set->entryColumns()->state(1), EntryState::visible);
  // Until now both entries share one state. Afterwards they differ, so a single state stored for
  // all would be wrong for one of them.
  set->entryForIndex(1)->setState(QStringLiteral("null_close"));
  EXPECT_EQ(set->entryColumns()->state(1), EntryState::nullClose);
}

TEST(ChartDataSetColumnsTest, ACopyKeepsColumnsOfItsOwn) {
  const auto set = ChartDataSet::createWithValues(entriesAt({0, 1, 2}));
  // The cast checks that the copy is a ChartDataSet again and gives access to its columns.
  const auto copy = std::dynamic_pointer_cast<ChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  // Only the original grows, so the copy must still report 3 entries.
  set->addEntry(ChartDataEntry::createWithX(3, 30));
  EXPECT_EQ(copy->entryColumns()->count(), 3);
  EXPECT_EQ(set->entryColumns()->count(), 4);
}

TEST(ChartEntryMemoryTest, AnEntryOutlivesEverythingMadeBesideIt) {
  ChartDataEntryPtr kept;
  {
    std::vector<ChartDataEntryPtr> entries;
    for (int i = 0; i < 2000; ++i)
      entries.push_back(ChartDataEntry::createWithX(i, -i, QStringLiteral("null_open")));
    // The other 1999 entries are released at the end of this block, and this pointer alone must
    // keep its entry and state text valid.
    kept = entries[1000];
  }
  // Made on another thread and handed over, as the chart builders do.
  std::vector<ChartDataEntryPtr> fromWorker;
  // The thread has ended before its entries are read, so they must not depend on storage that goes
  // away with it.
  std::thread worker([&fromWorker] {
    for (int i = 0; i < 2000; ++i)
      fromWorker.push_back(CandleChartDataEntry::createWithX(i, 2, 1, 1, 2));
  });
  worker.join();
  // These entries are dropped at once, so that freed memory can be used again. If the kept entry's
  // memory were among it, its x and y could be overwritten with zeros, which the checks below
  // would show.
  for (int i = 0; i < 5000; ++i)
    ChartDataEntry::createWithX(0, 0);
  EXPECT_EQ(kept->x(), 1000);
  EXPECT_EQ(kept->y(), -1000);
  EXPECT_EQ(kept->state(), QStringLiteral("null_open"));
  ASSERT_EQ(fromWorker.size(), 2000u);
  // The static cast is valid because the worker made nothing but candle entries.
  EXPECT_EQ(std::static_pointer_cast<CandleChartDataEntry>(fromWorker[1999])->high(), 2);
}

TEST(ChartEntryMemoryTest, StateAndUserObjectAreKeptApart) {
  // data() is compared by pointer below, so an entry has to return this same object, not an equal
  // copy.
  const auto caption = std::make_shared<const QVariant>(QStringLiteral("03-01"));
  struct Case {
    const char* state;
    bool withData;
  };
  // Each state, the empty one included, is tried with and without an object, so that both having
  // and lacking either part is a starting point.
  const Case cases[] = {{"", false},       {"", true},        {"visible", false},
                        {"visible", true}, {"closed", false}, {"closed", true}};
  for (const Case& c : cases) {
    const auto entry = ChartDataEntry::createWithX(1, 2, QString::fromUtf8(c.state));
    if (c.withData) entry->setData(caption);
    EXPECT_EQ(entry->state(), QString::fromUtf8(c.state)) << c.state << " " << c.withData;
    EXPECT_EQ(entry->data(), c.withData ? caption : nullptr) << c.state;
    // Each may change without the other.
    entry->setState(QStringLiteral("null_close"));
    EXPECT_EQ(entry->data(), c.withData ? caption : nullptr) << c.state;
    // Clearing the object must leave the new state in place, and clearing the state after it must
    // leave both empty.
    entry->setData(nullptr);
    EXPECT_EQ(entry->state(), QStringLiteral("null_close")) << c.state;
    entry->setState(QString());
    EXPECT_TRUE(entry->state().isEmpty());
    EXPECT_EQ(entry->data(), nullptr);
  }
}

}  // namespace
}  // namespace chartengine
