#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::points;
using R = ChartDataSetRounding;

// A subclass that edits its entries itself, as the set's contract allows it to.
class EditingSet : public ChartDataSet {
 public:
  static std::shared_ptr<EditingSet> createWithValues(std::vector<ChartDataEntryPtr> values) {
    std::shared_ptr<EditingSet> set(new EditingSet());
    set->initWithValues(std::move(values), std::nullopt);
    return set;
  }
  void setYInPlace(size_t index, double y) { values_[index]->setY(y); }
  void replace(size_t index, ChartDataEntryPtr entry) {
    values_[index] = std::move(entry);
    notifyDataSetChanged();
  }
};

struct Answer {
  qint64 from = 0;
  qint64 to = 0;
  double yMin = 0;
  double yMax = 0;
};

Answer windowOf(ChartDataSet& set, double fromX, double toX) {
  set.calcMinMaxYFromX(fromX, toX);
  return {set.entryIndexWithX(fromX, R::down), set.entryIndexWithX(toX, R::up), set.yMin(),
          set.yMax()};
}

// What a set that never answered before gives for the same entries' values.
Answer freshWindowOf(const ChartDataSet& set, double fromX, double toX) {
  std::vector<ChartDataEntryPtr> copies;
  for (const auto& entry : set.values())
    copies.push_back(ChartDataEntry::createWithX(entry->x(), entry->y()));
  const auto fresh = ChartDataSet::createWithValues(std::move(copies));
  return windowOf(*fresh, fromX, toX);
}

void expectSame(const Answer& actual, const Answer& expected, const char* name) {
  EXPECT_EQ(actual.from, expected.from) << name;
  EXPECT_EQ(actual.to, expected.to) << name;
  EXPECT_EQ(actual.yMin, expected.yMin) << name;
  EXPECT_EQ(actual.yMax, expected.yMax) << name;
}

TEST(VisibleExtremesTest, EveryChangeOfTheEntriesIsSeenByTheNextFrame) {
  using Set = std::shared_ptr<EditingSet>;
  struct Case {
    const char* name;
    std::function<void(const Set&)> change;
  };
  const auto at = [](const Set& set, qint64 index) { return set->entryForIndex(index); };
  const std::vector<Case> cases = {
      {"nothing", [](const Set&) {}},
      {"the greatest y lowered", [&](const Set& s) { at(s, 2)->setY(-7); }},
      {"a y raised", [&](const Set& s) { at(s, 1)->setY(70); }},
      {"an x moved into the window", [&](const Set& s) { at(s, 4)->setX(4.5); }},
      {"appended", [](const Set& s) { s->addEntry(ChartDataEntry::createWithX(9, 90)); }},
      {"inserted into the window",
       [](const Set& s) { s->addEntryOrdered(ChartDataEntry::createWithX(2.5, -50)); }},
      {"the greatest removed", [&](const Set& s) { s->removeEntry(at(s, 2)); }},
      {"first removed", [](const Set& s) { s->removeFirst(); }},
      {"last removed", [](const Set& s) { s->removeLast(); }},
      {"replaced",
       [](const Set& s) {
         s->setValues(points({{1, 5}, {2, 6}, {3, 4}}));
       }},
      {"changed in place by a subclass", [](const Set& s) { s->setYInPlace(3, 99); }},
      {"replaced by a subclass",
       [](const Set& s) { s->replace(1, ChartDataEntry::createWithX(1, -99)); }},
  };
  for (const Case& c : cases) {
    // x 0 1 2 3 5 6: the window [1, 5) holds the entries at x 1, 2 and 3.
    const Set set =
        EditingSet::createWithValues(points({{0, 40}, {1, 2}, {2, 8}, {3, 3}, {5, 60}, {6, 1}}));
    const Answer before = windowOf(*set, 1, 5);
    ASSERT_EQ(before.yMin, 2);
    ASSERT_EQ(before.yMax, 8);
    c.change(set);
    expectSame(windowOf(*set, 1, 5), freshWindowOf(*set, 1, 5), c.name);
  }
}

TEST(VisibleExtremesTest, AMovedWindowIsReadAgain) {
  const auto set = ChartDataSet::createWithValues(
      points({{0, 40}, {1, 2}, {2, 8}, {3, 3}, {4, 60}, {5, 1}, {6, 9}}));
  struct Window {
    double fromX;
    double toX;
  };
  // The same window twice, then moved by a whole entry, by part of one, widened and narrowed.
  const std::vector<Window> windows = {{1, 4},   {1, 4},     {2, 5},     {2.4, 5.2},
                                       {0, 6.5}, {0.6, 1.2}, {0.6, 1.2}, {1, 4}};
  for (const Window& w : windows) {
    const QByteArray name = QByteArray::number(w.fromX) + " to " + QByteArray::number(w.toX);
    expectSame(windowOf(*set, w.fromX, w.toX), freshWindowOf(*set, w.fromX, w.toX),
               name.constData());
  }
}

TEST(VisibleExtremesTest, AWindowSlidingOverTiesFindsWhatAScanOfItFinds) {
  // First zeros of both signs with gaps, where the extremes tie all the time, then infinities
  // and the largest doubles, which a scan from them never takes for an extreme on their side,
  // then values of a wide range, where the extremes are often one entry that leaves the window;
  // the window steps by a few entries either way.
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::vector<double> zeros = {std::nan(""), -0.0, 0.0, -0.0, 0.0, 1};
  constexpr double kLargest = std::numeric_limits<double>::max();
  const std::vector<double> highs = {std::nan(""), kInfinity};
  const std::vector<double> lows = {std::nan(""), -kInfinity, -kLargest};
  std::vector<std::pair<double, double>> xy;
  unsigned seed = 7;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int i = 0; i < 300; ++i) {
    const double y = i < 100   ? zeros[next() % zeros.size()]
                     : i < 125 ? highs[next() % highs.size()]
                     : i < 150 ? lows[next() % lows.size()]
                               : static_cast<double>(next() % 41) - 20;
    xy.emplace_back(i, y);
  }
  const auto set = ChartDataSet::createWithValues(points(xy));
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  double from = 0;
  double width = 16;
  for (int step = 0; step < 1000; ++step) {
    // Drifting right, and back to the start now and then.
    from = std::clamp(from + static_cast<double>(next() % 7) - 2, 0.0, 250.0);
    if (from == 250) from = 0;
    width = std::clamp(width + static_cast<double>(next() % 3) - 1, 8.0, 48.0);
    const Answer slid = windowOf(*set, from, from + width);
    const Answer scanned = freshWindowOf(*set, from, from + width);
    ASSERT_EQ(bits(slid.yMin), bits(scanned.yMin)) << "step " << step;
    ASSERT_EQ(bits(slid.yMax), bits(scanned.yMax)) << "step " << step;
  }
}

TEST(VisibleExtremesTest, TheSetsExtremesOverAllEntriesDoNotLeakIntoTheWindow) {
  const auto set = ChartDataSet::createWithValues(points({{0, 40}, {1, 2}, {2, 8}, {3, -30}}));
  const auto data = ChartData::createWithDataSet(set);
  data->calcMinMaxYFromX(1, 3);
  // Back to the extremes over every entry, then the same window again.
  set->calcMinMax();
  ASSERT_EQ(set->yMax(), 40);
  data->calcMinMaxYFromX(1, 3);
  EXPECT_EQ(data->yMin(), 2);
  EXPECT_EQ(data->yMax(), 8);
}

}  // namespace
}  // namespace chartengine
