/*
 * Checks how an axis range is turned into label positions and a number of decimals. A table of
 * ranges runs through computeAxisValues with value-parameterised tests, and single tests then pin
 * what the table's tolerant comparison can't see: exact sums, the sign of zero and ranges that are
 * empty, not finite or too fine for a double. The function reports through its last three
 * arguments, so the tests preload those with stale values to tell a written result from an
 * untouched one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chartengine/rendering/AxisValues.h"

namespace chartengine {
namespace {

struct AxisValuesCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and valid in a gtest
  // name.
  const char* name;
  double min;
  double max;
  AxisValueRule rule;
  std::vector<double> entries;
  qint64 decimals;
};

AxisValueRule forced() {
  AxisValueRule rule;
  rule.forceLabelsEnabled = true;
  return rule;
}

AxisValueRule granular(double granularity) {
  AxisValueRule rule;
  rule.granularityEnabled = true;
  rule.granularity = granularity;
  return rule;
}

class AxisValuesTable : public ::testing::TestWithParam<AxisValuesCase> {};

TEST_P(AxisValuesTable, EntriesAndDecimals) {
  const AxisValuesCase& c = GetParam();
  // The stale 42 and -7 must both be gone afterwards, which shows that entries are replaced and
  // not appended to.
  std::vector<double> entries = {42};
  std::vector<double> centered;
  qint64 decimals = -7;
  computeAxisValues(c.min, c.max, c.rule, entries, centered, decimals);
  // Must stop the test on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(entries.size(), c.entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_DOUBLE_EQ(entries[i], c.entries[i]) << i;
  EXPECT_EQ(decimals, c.decimals);
  EXPECT_TRUE(centered.empty());
}

// The free rows fit a range split into six and rounded: 45 / 6 = 7.5 goes to 8 and then up to 10.
// Forcing uses five gaps between six labels, 7 / 5 = 1.4, and a granularity of 5 lifts the
// interval 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AxisValuesTable,
    ::testing::Values(
        AxisValuesCase{"free_0_7", 0, 7, {}, {0, 1, 2, 3, 4, 5, 6, 7}, 0},
        AxisValuesCase{"forced_0_7", 0, 7, forced(), {0, 1.4, 2.8, 4.199999999999999, 5.6, 7.0}, 0},
        AxisValuesCase{"magnitude_0_45", 0, 45, {}, {0, 10, 20, 30, 40}, 0},
        AxisValuesCase{"free_0_100", 0, 100, {}, {0, 20, 40, 60, 80, 100}, 0},
        AxisValuesCase{"symmetric", -3, 3, {}, {-3, -2, -1, 0, 1, 2, 3}, 0},
        AxisValuesCase{"fraction_0_1", 0, 1, {}, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1.0}, 1},
        AxisValuesCase{"granularity", 0, 7, granular(5), {0, 5}, 0},
        AxisValuesCase{"negative_zero", -0.5, 5, {}, {0, 0.9, 1.8, 2.7, 3.6, 4.5}, 1}),
    [](const ::testing::TestParamInfo<AxisValuesCase>& info) { return info.param.name; });

TEST(AxisValues, IntervalRule) {
  // The magnitude rule raises 6…9 to the next power of ten, never an interval below 1.
  EXPECT_EQ(axisLabelInterval(45, {}), 10);
  EXPECT_EQ(axisLabelInterval(420, {}), 100);
  EXPECT_EQ(axisLabelInterval(18, {}), 3);
  EXPECT_EQ(axisLabelInterval(4.2, {}), 0.7);
  EXPECT_EQ(axisLabelInterval(0, {}), 0);

  std::vector<double> entries, centered;
  qint64 decimals = 0;
  computeAxisValues(0, 4.2, {}, entries, centered, decimals);
  EXPECT_EQ(decimals, 1);
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[1], 0.7);
}

// Needs an exact comparison: EXPECT_DOUBLE_EQ in the table accepts 4.2 as well as
// 4.199999999999999.
TEST(AxisValues, ForcedEntriesAreAccumulatedSteps) {
  std::vector<double> entries, centered;
  qint64 decimals = 0;
  computeAxisValues(0, 7, forced(), entries, centered, decimals);
  // 1.4 + 1.4 + 1.4 in double, not 3 × 1.4.
  EXPECT_EQ(entries[3], 1.4 + 1.4 + 1.4);
}

TEST(AxisValues, NegativeZeroIsWrittenAsPositiveZero) {
  std::vector<double> entries, centered;
  qint64 decimals = 0;
  computeAxisValues(-0.5, 5, {}, entries, centered, decimals);
  ASSERT_FALSE(entries.empty());
  // -0.0 == 0.0 holds, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(entries[0]));
}

// With min equal to max only the entries are cleared; the earlier centred entries and decimals
// stay, even with centring on.
TEST(AxisValues, EmptyRangeKeepsCenteredEntriesAndDecimals) {
  std::vector<double> entries = {1, 2};
  std::vector<double> centered = {1.5};
  qint64 decimals = 3;
  AxisValueRule rule;
  rule.centerAxisLabels = true;
  computeAxisValues(5, 5, rule, entries, centered, decimals);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(centered, std::vector<double>{1.5});
  EXPECT_EQ(decimals, 3);
}

TEST(AxisValues, CenteringStartsOneIntervalEarlierAndHalvesTheStep) {
  std::vector<double> entries, centered;
  qint64 decimals = 0;
  AxisValueRule rule;
  rule.centerAxisLabels = true;
  computeAxisValues(0, 7, rule, entries, centered, decimals);
  // The interval is 1, so -1 to 8 gives ten entries, and each centred one lies half an interval
  // further on.
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front(), -1);
  EXPECT_EQ(entries.back(), 8);
  ASSERT_EQ(centered.size(), 10u);
  EXPECT_EQ(centered.front(), -0.5);
  EXPECT_EQ(centered.back(), 8.5);
}

TEST(AxisValues, NonFiniteBoundsEmptyTheEntries) {
  const double bounds[][2] = {{NAN, 5}, {0, INFINITY}, {-INFINITY, INFINITY}};
  for (const auto& bound : bounds) {
    std::vector<double> entries = {1};
    std::vector<double> centered;
    qint64 decimals = 2;
    computeAxisValues(bound[0], bound[1], {}, entries, centered, decimals);
    EXPECT_TRUE(entries.empty()) << bound[0] << " " << bound[1];
    EXPECT_EQ(decimals, 2);
  }
}

TEST(AxisValues, RangesBeyondDoublePrecisionEndWithoutHanging) {
  std::vector<double> entries, centered;
  qint64 decimals = 0;
  // One unit in the last place apart: the interval is far below the spacing of doubles there.
  computeAxisValues(1e20, 1e20 + 16384, {}, entries, centered, decimals);
  EXPECT_LE(entries.size(), 10u);
  // The difference of these bounds, 3.4e308, overflows a double to infinity although both bounds
  // are finite.
  computeAxisValues(-1.7e308, 1.7e308, {}, entries, centered, decimals);
  EXPECT_LE(entries.size(), 10u);
}

}  // namespace
}  // namespace chartengine
