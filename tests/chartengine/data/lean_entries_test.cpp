// A set whose entries nobody else holds keeps them as columns and makes them again on demand;
// one whose entries are held elsewhere keeps the objects. Both must answer alike, whatever is
// done to them.
#include <gtest/gtest.h>

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/EntryStates.h"
#include "chartengine/data/LineChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::points;
using R = ChartDataSetRounding;
using Set = std::shared_ptr<ChartDataSet>;

// x 0 1 2 3 5 6, with a NaN y and the three states the line renderer knows, then x 10 … 49: a
// set makes the objects of all its entries once most of them are asked for.
std::vector<ChartDataEntryPtr> sample() {
  // The returned vector is the sole owner of the new objects, so whether the caller moves it or
  // keeps it decides how a set stores them.
  std::vector<ChartDataEntryPtr> entries;
  entries.push_back(ChartDataEntry::createWithX(0, 40, EntryStates::nullOpen()));
  entries.push_back(ChartDataEntry::createWithX(1, 2, EntryStates::visible()));
  entries.push_back(ChartDataEntry::createWithX(2, 8, EntryStates::visible()));
  entries.push_back(ChartDataEntry::createWithX(3, std::nan("")));
  entries.push_back(ChartDataEntry::createWithX(5, 60, EntryStates::visible()));
  entries.push_back(ChartDataEntry::createWithX(6, 1, EntryStates::nullClose()));
  // These 40 bring the total to 46, so reading the first eight stays well short of most entries.
  for (int x = 10; x < 50; ++x)
    entries.push_back(ChartDataEntry::createWithX(x, 1.5 * x));
  return entries;
}

// Everything a chart reads of a set, and the values of its first entries.
struct Reading {
  qint64 count = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double windowYMin = 0, windowYMax = 0;
  std::vector<qint64> indexes;
  std::vector<double> xs, ys;
  std::vector<QString> states;
};

// Reading changes the set, as the last step replaces its y extremes. Two sets can be compared only
// if both were read and changed in the same order.
Reading read(ChartDataSet& set) {
  Reading r;
  r.count = set.entryCount();
  r.xMin = set.xMin();
  r.xMax = set.xMax();
  r.yMin = set.yMin();
  r.yMax = set.yMax();
  // The positions fall before the first x, on an entry, between neighbours, in the gap from 6 to
  // 10 and past the last x; 4.0 is midway between 3 and 5.
  for (const double x : {-1.0, 0.0, 1.4, 2.5, 4.0, 6.0, 9.0, 30.0, 60.0})
    for (const R rounding : {R::down, R::up, R::closest})
      r.indexes.push_back(set.entryIndexWithX(x, rounding));
  // Stops at the count for short or cleared sets, and at eight so that the reading itself doesn't
  // make a lean set build all its objects.
  for (qint64 i = 0; i < std::min<qint64>(r.count, 8); ++i) {
    const auto entry = set.entryForIndex(i);
    r.xs.push_back(entry->x());
    r.ys.push_back(entry->y());
    r.states.push_back(entry->state());
  }
  // Last: it leaves the window's extremes in yMin and yMax.
  set.calcMinMaxYFromX(1, 5);
  r.windowYMin = set.yMin();
  r.windowYMax = set.yMax();
  return r;
}

void expectSame(const Reading& a, const Reading& b, const char* name) {
  EXPECT_EQ(a.count, b.count) << name;
  EXPECT_EQ(a.xMin, b.xMin) << name;
  EXPECT_EQ(a.xMax, b.xMax) << name;
  EXPECT_EQ(a.yMin, b.yMin) << name;
  EXPECT_EQ(a.yMax, b.yMax) << name;
  EXPECT_EQ(a.windowYMin, b.windowYMin) << name;
  EXPECT_EQ(a.windowYMax, b.windowYMax) << name;
  EXPECT_EQ(a.indexes, b.indexes) << name;
  EXPECT_EQ(a.xs, b.xs) << name;
  EXPECT_EQ(a.states, b.states) << name;
  // Sizes must match before the loop indexes both vectors. The y values are compared one by one
  // because NaN never equals NaN, so comparing the vectors would fail on equal readings.
  ASSERT_EQ(a.ys.size(), b.ys.size()) << name;
  for (size_t i = 0; i < a.ys.size(); ++i)
    EXPECT_TRUE(a.ys[i] == b.ys[i] || (std::isnan(a.ys[i]) && std::isnan(b.ys[i])))
        << name << " entry " << i;
}

// Whether the set made its first entry again rather than keeping the one it was given.
bool remadeItsEntries(ChartDataSet& set, const ChartDataEntry* given) {
  // Compares addresses only: `given` may point to an entry that was freed once the set took over
  // its values.
  return set.entryForIndex(0).get() != given;
}

TEST(LeanEntriesTest, ASetOfEntriesNobodyElseHoldsAnswersLikeOneOfHeldEntries) {
  struct Case {
    const char* name;
    // Runs once on each of the two sets, so it must reach entries through its argument.
    std::function<void(const Set&)> change;
  };
  const auto at = [](const Set& set, qint64 index) { return set->entryForIndex(index); };
  const std::vector<Case> cases = {
      {"nothing", [](const Set&) {}},
      {"a y lowered", [&](const Set& s) { at(s, 2)->setY(-7); }},
      {"a NaN y given a value", [&](const Set& s) { at(s, 3)->setY(70); }},
      {"an x moved out of order", [&](const Set& s) { at(s, 4)->setX(0.5); }},
      {"a state changed", [&](const Set& s) { at(s, 5)->setState(EntryStates::visible()); }},
      {"a state no column keeps", [&](const Set& s) { at(s, 1)->setState("mine"); }},
      {"changed, then read whole",
       [&](const Set& s) {
         at(s, 1)->setY(-3);
         (void)s->values();
         // values() hands out real objects for all entries; an entry fetched afterwards must still
         // write through to the set, so -4 and not -3 is read at the end.
         at(s, 1)->setY(-4);
       }},
      {"appended", [](const Set& s) { s->addEntry(ChartDataEntry::createWithX(9, 90)); }},
      {"inserted", [](const Set& s) { s->addEntryOrdered(ChartDataEntry::createWithX(2.5, -50)); }},
      {"a made entry removed", [&](const Set& s) { s->removeEntry(at(s, 2)); }},
      {"first removed", [](const Set& s) { s->removeFirst(); }},
      {"last removed", [](const Set& s) { s->removeLast(); }},
      {"cleared", [](const Set& s) { s->clear(); }},
      {"replaced",
       [](const Set& s) {
         s->setValues(points({{1, 5}, {2, 6}, {3, 4}}));
       }},
      {"most entries asked for",
       [&](const Set& s) {
         // Asks for all 46, past the point where the set makes every object.
         for (qint64 i = 0; i < s->entryCount(); ++i)
           (void)at(s, i);
       }},
  };
  for (const Case& c : cases) {
    std::vector<ChartDataEntryPtr> given = sample();
    const ChartDataEntry* first = given.front().get();
    // The move leaves no other holder of the entries, so this set can store columns; the raw
    // pointer taken above doesn't count as one.
    const Set lean = ChartDataSet::createWithValues(std::move(given));
    // `kept` stays alive to the end of the iteration, so each entry given to the second set has
    // another owner.
    const std::vector<ChartDataEntryPtr> kept = sample();
    const Set held = ChartDataSet::createWithValues(kept);
    ASSERT_TRUE(remadeItsEntries(*lean, first)) << c.name;
    ASSERT_FALSE(remadeItsEntries(*held, kept.front().get())) << c.name;
    // Compared before the change too, so a later difference is due to the change.
    expectSame(read(*lean), read(*held), c.name);
    c.change(lean);
    c.change(held);
    expectSame(read(*lean), read(*held), c.name);
  }
}

TEST(LeanEntriesTest, AnEntryMadeAgainIsTheSameObjectEveryTimeItIsAskedFor) {
  const Set set = LineChartDataSet::createWithValues(sample(), std::nullopt);
  const ChartDataEntryPtr entry = set->entryForIndex(2);
  EXPECT_EQ(set->entryForIndex(2), entry);
  EXPECT_EQ(set->entryForXValue(2, R::closest), entry);
  ASSERT_EQ(set->entriesForXValue(2).size(), 1u);
  EXPECT_EQ(set->entriesForXValue(2).front(), entry);
  EXPECT_EQ(set->entryIndexWithEntry(entry), 2);
  // Index lookup goes by object, so an equal entry isn't found, while contains() accepts one with
  // the same x and y even though its state differs.
  EXPECT_EQ(set->entryIndexWithEntry(ChartDataEntry::createWithX(2, 8, EntryStates::visible())),
            -1);
  EXPECT_TRUE(set->contains(ChartDataEntry::createWithX(2, 8)));

  const auto copy = std::dynamic_pointer_cast<ChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  // The copy shares this entry object instead of cloning it.
  EXPECT_EQ(copy->entryForIndex(2), entry);
  EXPECT_EQ(set->values().at(2), entry);
  EXPECT_TRUE(set->removeEntry(entry));
  EXPECT_EQ(set->entryCount(), 45);
}

TEST(LeanEntriesTest, EntriesTheColumnsCannotStandForAreKeptAsGiven) {
  const auto data = std::make_shared<const QVariant>(42);
  struct Case {
    const char* name;
    std::function<ChartDataEntryPtr()> make;
    std::function<bool(const ChartDataEntry&)> kept;
  };
  const std::vector<Case> cases = {
      {"a user object", [&] { return ChartDataEntry::createWithX(1, 2, data); },
       [&](const ChartDataEntry& e) { return e.data() == data; }},
      {"a state of its own", [] { return ChartDataEntry::createWithX(1, 2, QString("mine")); },
       [](const ChartDataEntry& e) { return e.state() == "mine"; }},
  };
  for (const Case& c : cases) {
    std::vector<ChartDataEntryPtr> given = points({{0, 1}});
    given.push_back(c.make());
    const ChartDataEntry* entry = given.back().get();
    const Set set = ChartDataSet::createWithValues(std::move(given));
    // Nobody else holds this entry either, yet the set returns the very object it was given, since
    // making it again from columns would lose the user object or state.
    EXPECT_EQ(set->entryForIndex(1).get(), entry) << c.name;
    EXPECT_TRUE(c.kept(*set->entryForIndex(1))) << c.name;
  }
}

}  // namespace
}  // namespace chartengine
