/*
 * Checks the pie's entries, data set and data object by their values alone, with nothing drawn. An
 * entry keeps its value as y, and touching its x prints a line, so several tests capture standard
 * output to count those accesses. The data object answers lookups and sums from its first data
 * set, and a highlight finds its slice there through the highlight's x.
 */
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <string>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "factory_concepts.h"

namespace chartengine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The line break belongs to the text because the captured output is compared as a whole, which
// makes the number of lines the number of accesses.
const std::string kXLine = "Pie entries do not have x values\n";

using circular_test::OffersLabelConstructor;
using circular_test::OffersXYConstructor;
// Both checks run at compile time, so a factory of the excluded form on either class stops the
// build rather than failing a test.
static_assert(!OffersXYConstructor<PieChartDataEntry>, "a slice is made from its value");
static_assert(!OffersLabelConstructor<PieChartDataSet>);

std::string repeated(const std::string& line, int times) {
  std::string result;
  for (int i = 0; i < times; ++i)
    result += line;
  return result;
}

// The entries get no labels; the label names the data set only.
std::shared_ptr<PieChartDataSet> pieSet(const std::vector<double>& values,
                                        std::optional<QString> label = QStringLiteral("pie")) {
  std::vector<ChartDataEntryPtr> entries;
  for (double value : values)
    entries.push_back(PieChartDataEntry::createWithValue(value));
  return PieChartDataSet::createWithValues(std::move(entries), std::move(label));
}

TEST(PieChartDataEntryTest, EveryAccessOfXWritesOneLine) {
  // Only one capture of standard output can be open at a time, so each one is read, and thereby
  // closed, before the next starts.
  testing::internal::CaptureStdout();
  const auto entry = PieChartDataEntry::createWithValue(4, QStringLiteral("four"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "making a slice does not touch x";

  testing::internal::CaptureStdout();
  EXPECT_EQ(entry->x(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kXLine);

  testing::internal::CaptureStdout();
  entry->setX(3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), kXLine);

  testing::internal::CaptureStdout();
  const auto copy = std::dynamic_pointer_cast<PieChartDataEntry>(entry->copyWithZone());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), repeated(kXLine, 2))
      << "the source's x read, the copy's written";
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->label(), QStringLiteral("four"));
  EXPECT_EQ(copy->y(), 4);
}

TEST(PieChartDataEntryTest, ValueIsY) {
  const auto entry = PieChartDataEntry::createWithValue(2);
  EXPECT_FALSE(entry->label());
  EXPECT_FALSE(entry->data());
  // The value and y are one number: a write through either name is read back through the other.
  entry->setValue(7);
  EXPECT_EQ(entry->y(), 7);
  entry->setY(9);
  EXPECT_EQ(entry->value(), 9);
}

TEST(PieChartDataSetTest, Defaults) {
  const auto set = PieChartDataSet::create();
  EXPECT_EQ(set->sliceSpace(), 0);
  EXPECT_EQ(set->selectionShift(), 18);
  EXPECT_EQ(set->xValuePosition(), PieChartDataSet::ValuePosition::insideSlice);
  EXPECT_EQ(set->yValuePosition(), PieChartDataSet::ValuePosition::insideSlice);
  // The colour is held by pointer and may be null, so it is asserted before it is dereferenced.
  ASSERT_TRUE(set->valueLineColor());
  EXPECT_EQ(*set->valueLineColor(), QColor(0, 0, 0));
  EXPECT_EQ(set->valueLineWidth(), 1.0);
  EXPECT_EQ(set->valueLinePart1OffsetPercentage(), 0.75);
  EXPECT_EQ(set->valueLinePart1Length(), 0.3);
  EXPECT_EQ(set->valueLinePart2Length(), 0.4);
  EXPECT_TRUE(set->valueLineVariableLength());
  ASSERT_EQ(set->valueColors().size(), 1u);
  EXPECT_EQ(*set->valueColors()[0], QColor(255, 255, 255));
  EXPECT_EQ(set->valueFont(), chartSystemFont(13));
}

TEST(PieChartDataSetTest, SliceSpaceIsKeptWithinZeroToTwenty) {
  // Both limits can be stored themselves, and NaN, which compares false with both of them, has to
  // end at 0 and not pass through.
  const struct {
    double written;
    double stored;
  } cases[] = {{25, 20}, {20, 20}, {-3, 0}, {7.5, 7.5}, {kNaN, 0}};
  const auto set = PieChartDataSet::create();
  for (const auto& c : cases) {
    set->setSliceSpace(c.written);
    EXPECT_EQ(set->sliceSpace(), c.stored) << c.written;
  }
}

TEST(PieChartDataSetTest, MeasuresOnlyYAndItsCopyKeepsSpaceAndShiftOnly) {
  // The capture spans the building of the set, so it also covers the extremes worked out then.
  testing::internal::CaptureStdout();
  const auto set = pieSet({3, -1, 5});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the extremes never read x";
  EXPECT_EQ(set->yMin(), -1);
  EXPECT_EQ(set->yMax(), 5);
  // The x range stays inverted, with the largest double as minimum and its negative as maximum,
  // because no entry's x has narrowed it.
  EXPECT_EQ(set->xMin(), std::numeric_limits<double>::max());
  EXPECT_EQ(set->xMax(), -std::numeric_limits<double>::max());

  set->setSliceSpace(4);
  set->setSelectionShift(6);
  // This position and the line width differ from their defaults, so the copy's insideSlice and 1.0
  // show that they were not carried over.
  set->setYValuePosition(PieChartDataSet::ValuePosition::outsideSlice);
  set->setValueLineWidth(3);
  const auto copy = std::dynamic_pointer_cast<PieChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->sliceSpace(), 4);
  EXPECT_EQ(copy->selectionShift(), 6);
  EXPECT_EQ(copy->yValuePosition(), PieChartDataSet::ValuePosition::insideSlice);
  EXPECT_EQ(copy->valueLineWidth(), 1.0);
  // The copy shares its entries with the source: the pointers are equal, so a change to an entry
  // shows in both sets.
  EXPECT_EQ(copy->entryForIndex(1), set->entryForIndex(1));
  EXPECT_EQ(copy->yMin(), -1);
}

TEST(PieChartDataTest, LooksAtTheFirstDataSetOnly) {
  const auto first = pieSet({1, 2, 3}, QStringLiteral("First"));
  const auto second = pieSet({10, 20, 30, 40}, QStringLiteral("second"));
  const auto data = PieChartData::createWithDataSets({first, second});
  EXPECT_EQ(data->dataSetCount(), 2);
  EXPECT_EQ(data->dataSet(), first);
  EXPECT_EQ(data->getDataSetByIndex(0), first);
  // The second set counts towards dataSetCount() but cannot be reached by index or label, and its
  // 100 is missing from the sum of 6.
  EXPECT_FALSE(data->getDataSetByIndex(1));
  EXPECT_FALSE(data->getDataSetByIndex(-1));
  EXPECT_EQ(data->yValueSum(), 6);
  // The flag makes the search ignore case: "first" finds "First" with true and nothing with false.
  EXPECT_EQ(data->getDataSetByLabel(QStringLiteral("first"), true), first);
  EXPECT_FALSE(data->getDataSetByLabel(QStringLiteral("first"), false));
  EXPECT_FALSE(data->getDataSetByLabel(QStringLiteral("second"), false));

  // Removal is refused by index and by pointer alike, and the count stays at 2.
  EXPECT_FALSE(data->removeDataSetByIndex(0));
  EXPECT_FALSE(data->removeDataSet(first));
  EXPECT_EQ(data->dataSetCount(), 2);
}

TEST(PieChartDataTest, AHighlightNamesASliceByItsTruncatedX) {
  const auto set = pieSet({1, 2, 3});
  const auto data = PieChartData::createWithDataSet(set);
  // Truncation takes 2.9 to slice 2, but it would also take -0.5 to slice 0, so negative values
  // must be turned away before it. NaN and 1e300 do not fit an integer, and converting them would
  // be undefined. The data set index of 7 makes no difference here.
  const struct {
    double x;
    qint64 dataSetIndex;
    qint64 slice;  // -1: none
  } cases[] = {{2.9, 0, 2},   {2, 7, 2},   {0, 0, 0},     {3, 0, -1},
               {-0.5, 0, -1}, {-1, 0, -1}, {kNaN, 0, -1}, {1e300, 0, -1}};
  for (const auto& c : cases) {
    const auto entry = data->entryForHighlight(Highlight(c.x, c.dataSetIndex));
    if (c.slice < 0) {
      EXPECT_FALSE(entry) << c.x;
    } else {
      EXPECT_EQ(entry, set->entryForIndex(c.slice)) << c.x;
    }
  }
}

TEST(PieChartDataTest, WithoutAPieDataSetThereIsNothingToSum) {
  const auto data = PieChartData::createWithDataSet(pieSet({1, 2}));
  data->setDataSet(nullptr);
  EXPECT_EQ(data->dataSetCount(), 0);
  EXPECT_FALSE(data->dataSet());
  EXPECT_EQ(data->yValueSum(), 0);

  // A set of another kind stays in the list and is returned by index, but it does not count as the
  // pie's set, so its y of 5 is not summed and no highlight finds an entry.
  const auto line = LineChartDataSet::createWithValues({ChartDataEntry::createWithX(0, 5)},
                                                       QStringLiteral("line"));
  const auto foreign = PieChartData::createWithDataSet(line);
  EXPECT_FALSE(foreign->dataSet());
  EXPECT_EQ(foreign->yValueSum(), 0);
  EXPECT_FALSE(foreign->entryForHighlight(Highlight(0.0, 0)));
  EXPECT_EQ(foreign->getDataSetByIndex(0), line);
}

}  // namespace
}  // namespace chartengine
