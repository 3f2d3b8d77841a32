/*
 * Checks the radar's data classes by themselves, without a chart or painter. Entries carry a value
 * and no position, so a set places them by index, and a highlight finds its entry through a data
 * set index and an x cut down to a whole number. Copying is covered too: entries and line settings
 * survive it, while the highlight circle goes back to its defaults.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/radar/RadarChartData.h"
#include "chartengine/kinds/radar/RadarChartDataEntry.h"
#include "chartengine/kinds/radar/RadarChartDataSet.h"
#include "factory_concepts.h"

namespace chartengine {
namespace {

using circular_test::OffersLabelConstructor;
using circular_test::OffersXYConstructor;
// Checked while compiling: adding such a constructor breaks the build instead of failing a test.
static_assert(!OffersXYConstructor<RadarChartDataEntry>, "a radar value is placed by its index");
static_assert(!OffersLabelConstructor<RadarChartDataSet>);

// Entry i holds the value 10 × i, so entries differ and a lookup that lands on the wrong index is
// noticed.
std::shared_ptr<RadarChartDataSet> radarSet(int count) {
  std::vector<ChartDataEntryPtr> entries;
  for (int i = 0; i < count; ++i)
    entries.push_back(RadarChartDataEntry::createWithValue(i * 10));
  return RadarChartDataSet::createWithValues(std::move(entries), QStringLiteral("radar"));
}

TEST(RadarChartDataEntryTest, AValueEntryHasNoXAndValueIsY) {
  const auto entry = RadarChartDataEntry::createWithValue(5);
  EXPECT_EQ(entry->x(), 0);
  EXPECT_FALSE(entry->data());
  // The value is another name for y: writing one is read back through the other.
  entry->setValue(8);
  EXPECT_EQ(entry->y(), 8);
  const auto copy = entry->copyWithZone();
  // The copy comes back through a base pointer, so the cast proves that the radar type was kept
  // and not cut down to a plain entry.
  EXPECT_TRUE(std::dynamic_pointer_cast<RadarChartDataEntry>(copy));
  EXPECT_EQ(copy->y(), 8);
}

// A fresh set is read first, then each copied setting is moved off its default, since otherwise a
// reset and a true copy would look alike. The circle switch and radii return to off, 3 and 4,
// while the line width keeps 2.5.
TEST(RadarChartDataSetTest, DefaultsAndACopyWithTheCircleReset) {
  const auto set = radarSet(3);
  EXPECT_FALSE(set->isDrawHighlightCircleEnabled());
  ASSERT_TRUE(set->highlightCircleFillColor());
  EXPECT_EQ(*set->highlightCircleFillColor(), QColor(255, 255, 255));
  EXPECT_FALSE(set->highlightCircleStrokeColor());
  EXPECT_EQ(set->highlightCircleStrokeAlpha(), 0.3);
  EXPECT_EQ(set->highlightCircleInnerRadius(), 3);
  EXPECT_EQ(set->highlightCircleOuterRadius(), 4);
  EXPECT_EQ(set->highlightCircleStrokeWidth(), 2);
  EXPECT_EQ(set->valueFont(), chartSystemFont(13));
  EXPECT_EQ(set->fillAlpha(), 0.33);
  EXPECT_EQ(set->lineWidth(), 1.0);

  set->setDrawHighlightCircleEnabled(true);
  set->setHighlightCircleInnerRadius(6);
  set->setHighlightCircleOuterRadius(8);
  set->setLineWidth(2.5);
  const auto copy = std::dynamic_pointer_cast<RadarChartDataSet>(set->copyWithZone());
  // The checks below dereference the copy, so the test ends here if the type was lost.
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->isDrawHighlightCircleEnabled());
  EXPECT_EQ(copy->highlightCircleInnerRadius(), 3);
  EXPECT_EQ(copy->highlightCircleOuterRadius(), 4);
  EXPECT_EQ(copy->lineWidth(), 2.5) << "the line-radar settings are copied";
  EXPECT_EQ(copy->entryCount(), 3);
}

// No data sets are passed in, so the colours and widths belong to the data object itself. Unset
// dash lengths and an empty label list are valid states that readers have to expect.
TEST(RadarChartDataTest, Defaults) {
  const auto data = RadarChartData::create();
  ASSERT_TRUE(data->highlightColor());
  EXPECT_EQ(*data->highlightColor(), QColor(255, 187, 115));
  EXPECT_EQ(data->highlightLineWidth(), 1.0);
  EXPECT_EQ(data->highlightLineDashPhase(), 0);
  EXPECT_FALSE(data->highlightLineDashLengths());
  EXPECT_TRUE(data->labels().empty());
  EXPECT_EQ(data->dataSetCount(), 0);

  data->setLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  EXPECT_EQ(data->labels(),
            (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// An x of 3.7 selects entry 3 of the second set. A set index past the end, or an entry index past
// that set's own length, yields nothing; the length of a longer sibling doesn't count. NaN and
// infinity have to be turned away before the conversion, because casting them to an integer is
// undefined in C++.
TEST(RadarChartDataTest, AHighlightNamesItsDataSetAndATruncatedIndex) {
  const auto first = radarSet(2);
  const auto second = radarSet(5);
  const auto data = RadarChartData::createWithDataSets({first, second});
  EXPECT_EQ(data->entryForHighlight(Highlight(3.7, 1)), second->entryForIndex(3));
  EXPECT_FALSE(data->entryForHighlight(Highlight(3.7, 5)));
  EXPECT_FALSE(data->entryForHighlight(Highlight(3.0, 0))) << "the first set has two values";
  EXPECT_FALSE(data->entryForHighlight(Highlight(std::numeric_limits<double>::quiet_NaN(), 1)));
  EXPECT_FALSE(data->entryForHighlight(Highlight(std::numeric_limits<double>::infinity(), 1)));
}

}  // namespace
}  // namespace chartengine
