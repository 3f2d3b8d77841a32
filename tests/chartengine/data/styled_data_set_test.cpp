/*
 * Pins down the defaults, the limits on written values and the copying rules of the line radar,
 * line and candle data sets. Tests write through a setter and read back through the getter, so a
 * value that is clamped, replaced or dropped on the way shows up. The copy tests first move
 * settings away from their defaults; a setting that reads as the default on the copy was therefore
 * not carried over.
 */
#include <gtest/gtest.h>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/DefaultFillFormatter.h"
#include "chartengine/data/Fill.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/data/LineRadarChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::entriesAt;

// True when T can be made from an optional label alone. The call is never run, just checked for
// validity, so the assertions below fail the build rather than a test.
template <class T>
concept OffersLabelOnlyConstructor = requires {
  T::createWithLabel(std::optional<QString>());
};
static_assert(OffersLabelOnlyConstructor<LineRadarChartDataSet>);
static_assert(!OffersLabelOnlyConstructor<LineChartDataSet>);
static_assert(!OffersLabelOnlyConstructor<CandleChartDataSet>);

// The three ways of making a set must agree on every default, so each runs through the same
// checks.
TEST(LineRadarChartDataSetTest, Defaults) {
  for (const auto& set :
       {LineRadarChartDataSet::create(), LineRadarChartDataSet::createWithLabel("l"),
        LineRadarChartDataSet::createWithValues(entriesAt({1}), "l")}) {
    EXPECT_EQ(*set->highlightColor(), QColor(255, 187, 115));
    EXPECT_EQ(set->highlightLineWidth(), 0.5);
    EXPECT_EQ(set->highlightLineDashPhase(), 0);
    EXPECT_FALSE(set->highlightLineDashLengths());
    EXPECT_TRUE(set->isHorizontalHighlightIndicatorEnabled());
    EXPECT_TRUE(set->isVerticalHighlightIndicatorEnabled());
    EXPECT_EQ(*set->fillColor(), QColor(140, 234, 255));
    EXPECT_FALSE(set->fill());
    EXPECT_EQ(set->fillAlpha(), 0.33);
    EXPECT_EQ(set->lineWidth(), 1.0);
    EXPECT_FALSE(set->isDrawFilledEnabled());
  }
}

// Line width is held within 0.2 to 10: 0.1 reads back as 0.2 and 25 as 10, while the limits
// themselves pass unchanged. The highlight line width and the fill alpha are stored as written,
// even at -2 or 1.5.
TEST(LineRadarChartDataSetTest, LineWidthIsClampedOtherWidthsAreNot) {
  const std::pair<double, double> cases[] = {{0.1, 0.2}, {25, 10}, {0.2, 0.2}, {10, 10}, {3, 3}};
  const auto set = LineRadarChartDataSet::create();
  for (const auto& [written, read] : cases) {
    set->setLineWidth(written);
    EXPECT_EQ(set->lineWidth(), read) << written;
  }
  set->setHighlightLineWidth(-2);
  EXPECT_EQ(set->highlightLineWidth(), -2);
  set->setFillAlpha(1.5);
  EXPECT_EQ(set->fillAlpha(), 1.5);
}

TEST(LineRadarChartDataSetTest, FillColourRemovesTheFillButNotTheOtherWayRound) {
  const auto set = LineRadarChartDataSet::create();
  set->setFill(Fill::fillWithColor(makeNSUIColor(1, 2, 3)));
  // Writes the colour the set already has: the fill is dropped by the call itself, not by a change
  // of colour. To use a fill, set it after the colour.
  set->setFillColor(set->fillColor());
  EXPECT_FALSE(set->fill());
  const auto fill = Fill::fillWithColor(makeNSUIColor(1, 2, 3));
  set->setFill(fill);
  EXPECT_EQ(set->fill(), fill);

  // One call writes the horizontal and the vertical flag together.
  set->setDrawHighlightIndicators(false);
  EXPECT_FALSE(set->isHorizontalHighlightIndicatorEnabled());
  EXPECT_FALSE(set->isVerticalHighlightIndicatorEnabled());
  set->setDrawHighlightIndicators(true);
  EXPECT_TRUE(set->isHorizontalHighlightIndicatorEnabled());
  EXPECT_TRUE(set->isVerticalHighlightIndicatorEnabled());
}

TEST(LineRadarChartDataSetTest, CopyCarriesItsListButNotFillOrFillAlpha) {
  const auto set = LineRadarChartDataSet::create();
  set->setFill(Fill::fillWithColor(makeNSUIColor(1, 2, 3)));
  set->setFillAlpha(0.8);
  set->setLineWidth(3);
  set->setDrawFilledEnabled(true);
  // Just one of the two indicator flags is turned off, which shows that the copy takes each by
  // itself and not a joint value.
  set->setDrawVerticalHighlightIndicatorEnabled(false);
  set->setHighlightLineDashLengths(std::vector<double>{4, 2});
  const auto copy = std::dynamic_pointer_cast<LineRadarChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->lineWidth(), 3);
  EXPECT_TRUE(copy->isDrawFilledEnabled());
  EXPECT_FALSE(copy->isVerticalHighlightIndicatorEnabled());
  EXPECT_TRUE(copy->isHorizontalHighlightIndicatorEnabled());
  EXPECT_EQ(copy->fillColor(), set->fillColor());
  EXPECT_EQ(copy->highlightColor(), set->highlightColor());
  EXPECT_FALSE(copy->fill());
  // Back at the default, although the source was set to 0.8.
  EXPECT_EQ(copy->fillAlpha(), 0.33);
  EXPECT_EQ(copy->highlightLineDashLengths(), (std::vector<double>{4, 2}));
}

TEST(LineChartDataSetTest, Defaults) {
  for (const auto& set : {LineChartDataSet::create(),
                          LineChartDataSet::createWithValues(entriesAt({1, 2}), "现价")}) {
    EXPECT_EQ(set->mode(), LineChartMode::linear);
    EXPECT_EQ(set->cubicIntensity(), 0.2);
    EXPECT_EQ(set->circleRadius(), 8);
    EXPECT_EQ(set->circleHoleRadius(), 4);
    ASSERT_EQ(set->circleColors().size(), 1u);
    EXPECT_EQ(*set->circleColors()[0], QColor(140, 234, 255));
    EXPECT_TRUE(set->isDrawCirclesEnabled());
    EXPECT_EQ(*set->circleHoleColor(), QColor(255, 255, 255));
    EXPECT_TRUE(set->isDrawCircleHoleEnabled());
    EXPECT_EQ(set->lineDashPhase(), 0);
    EXPECT_FALSE(set->lineDashLengths());
    EXPECT_EQ(set->lineCapType(), CGLineCap::butt);
    // The default formatter is a DefaultFillFormatter without a block of its own.
    const auto formatter = std::dynamic_pointer_cast<DefaultFillFormatter>(set->fillFormatter());
    ASSERT_TRUE(formatter);
    EXPECT_FALSE(formatter->block());
    EXPECT_EQ(set->lineWidth(), 1.0);
    EXPECT_EQ(set->fillAlpha(), 0.33);
  }
}

// Intensity is held within 0.05 to 1, so zero and negative values end up at 0.05 and 1.5 at 1.
TEST(LineChartDataSetTest, CubicIntensityIsClamped) {
  const std::pair<double, double> cases[] = {{1.5, 1},   {0.01, 0.05}, {0, 0.05},
                                             {-2, 0.05}, {0.05, 0.05}, {1, 1}};
  const auto set = LineChartDataSet::create();
  for (const auto& [written, read] : cases) {
    set->setCubicIntensity(written);
    EXPECT_EQ(set->cubicIntensity(), read) << written;
  }
}

TEST(LineChartDataSetTest, ModeSwitches) {
  const auto set = LineChartDataSet::create();
  set->setDrawCubicEnabled(true);
  EXPECT_EQ(set->mode(), LineChartMode::cubicBezier);
  EXPECT_TRUE(set->isDrawCubicEnabled());
  set->setMode(LineChartMode::stepped);
  // Turning cubic off resets the mode to linear even when the set was stepped and not cubic.
  // Turning stepped off does the same to horizontalBezier below, so either call with false loses
  // whatever mode was chosen before.
  set->setDrawCubicEnabled(false);
  EXPECT_EQ(set->mode(), LineChartMode::linear);
  set->setMode(LineChartMode::horizontalBezier);
  set->setDrawSteppedEnabled(false);
  EXPECT_EQ(set->mode(), LineChartMode::linear);
  set->setDrawSteppedEnabled(true);
  EXPECT_TRUE(set->isDrawSteppedEnabled());
  // 3 is the highest raw value accepted; 4 gives an empty result instead of a mode.
  EXPECT_EQ(lineChartModeFromRaw(3), LineChartMode::horizontalBezier);
  EXPECT_FALSE(lineChartModeFromRaw(4));
}

TEST(LineChartDataSetTest, CircleColours) {
  const auto set = LineChartDataSet::create();
  const NSUIColor a = makeNSUIColor(1, 0, 0), b = makeNSUIColor(0, 1, 0);
  set->setCircleColors({a, b});
  EXPECT_EQ(set->getCircleColor(0), a);
  EXPECT_EQ(set->getCircleColor(1), b);
  // Indexes past the end wrap around the list: with two colours, 2 gives 2 % 2 = 0 and 5 gives 5 %
  // 2 = 1. A negative index gives null.
  EXPECT_EQ(set->getCircleColor(2), a);
  EXPECT_EQ(set->getCircleColor(5), b);
  EXPECT_EQ(set->getCircleColor(-1), nullptr);
  set->setCircleColors({a, b, a});
  // Replaces the whole list of three with the one colour.
  set->setCircleColor(b);
  EXPECT_EQ(set->circleColors(), std::vector<NSUIColor>{b});
  // The list holds one colour and 7 lies outside it, yet the call still empties the list.
  set->resetCircleColors(7);
  EXPECT_TRUE(set->circleColors().empty());
  // With no colours there is nothing to wrap around, so even index 0 gives null. Callers must be
  // ready for that.
  EXPECT_EQ(set->getCircleColor(0), nullptr);
}

TEST(LineChartDataSetTest, NoFillFormatterInstallsANewDefault) {
  const auto set = LineChartDataSet::create();
  // Keeping the old formatter alive means its address can't be reused, so the inequality below
  // really proves that a new object was made.
  const auto before = set->fillFormatter();
  set->setFillFormatter(nullptr);
  const auto after = std::dynamic_pointer_cast<DefaultFillFormatter>(set->fillFormatter());
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_FALSE(after->block());
}

// A copy takes a fixed selection of the settings. Mode, intensity, circle radius, the circle
// switch, dashes and cap type come along; the hole's radius and colour and the fill formatter do
// not.
TEST(LineChartDataSetTest, CopyCarriesItsFixedList) {
  const auto set = LineChartDataSet::createWithValues(entriesAt({1, 2}), "现价");
  set->setMode(LineChartMode::cubicBezier);
  set->setCubicIntensity(0.5);
  set->setCircleRadius(3);
  set->setCircleHoleRadius(1);
  set->setCircleHoleColor(makeNSUIColor(0, 0, 0));
  set->setDrawCirclesEnabled(false);
  set->setLineDashLengths(std::vector<double>{4, 2});
  set->setLineCapType(CGLineCap::round);
  const auto custom = DefaultFillFormatter::createWithBlock(
      [](const ILineChartDataSet&, const LineChartDataProvider&) { return 1.0; });
  set->setFillFormatter(custom);

  const auto copy = std::dynamic_pointer_cast<LineChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->mode(), LineChartMode::cubicBezier);
  EXPECT_EQ(copy->cubicIntensity(), 0.5);
  EXPECT_EQ(copy->circleRadius(), 3);
  EXPECT_FALSE(copy->isDrawCirclesEnabled());
  EXPECT_EQ(copy->lineDashLengths(), (std::vector<double>{4, 2}));
  EXPECT_EQ(copy->lineCapType(), CGLineCap::round);
  // The source has 1 and a black hole here; the copy shows the defaults 4 and white.
  EXPECT_EQ(copy->circleHoleRadius(), 4);
  EXPECT_EQ(*copy->circleHoleColor(), QColor(255, 255, 255));
  EXPECT_NE(copy->fillFormatter(), custom);
  EXPECT_EQ(copy->label(), QStringLiteral("现价"));
  EXPECT_EQ(copy->entryCount(), 2);
}

// Bar space is held within 0 to 0.45: -1 becomes 0 and 0.6 becomes 0.45. The four colours start
// out unset, so code that reads them must handle null.
TEST(CandleChartDataSetTest, DefaultsAndBarSpaceClamp) {
  const auto set = CandleChartDataSet::create();
  EXPECT_EQ(set->barSpace(), 0.1);
  EXPECT_TRUE(set->showCandleBar());
  EXPECT_EQ(set->shadowWidth(), 1.5);
  EXPECT_FALSE(set->shadowColor());
  EXPECT_FALSE(set->neutralColor());
  EXPECT_FALSE(set->increasingColor());
  EXPECT_FALSE(set->decreasingColor());
  EXPECT_FALSE(set->isShadowColorSameAsCandle());
  EXPECT_FALSE(set->isIncreasingFilled());
  EXPECT_TRUE(set->isDecreasingFilled());
  EXPECT_EQ(set->label(), QStringLiteral("DataSet"));

  const std::pair<double, double> cases[] = {{-1, 0}, {0.45, 0.45}, {0.6, 0.45}, {0.2, 0.2}};
  for (const auto& [written, read] : cases) {
    set->setBarSpace(written);
    EXPECT_EQ(set->barSpace(), read) << written;
  }
}

TEST(CandleChartDataSetTest, YExtremesComeFromLowsAndHighs) {
  const auto set =
      CandleChartDataSet::createWithValues({CandleChartDataEntry::createWithX(0, 12, 9, 10, 11),
                                            CandleChartDataEntry::createWithX(1, 11, 8, 9, 10)},
                                           std::nullopt);
  // A label given as nullopt stays absent; the "DataSet" label comes from making a set without
  // arguments.
  EXPECT_FALSE(set->label());
  // 8 is the second candle's low and 12 the first one's high; the y of the candles plays no part
  // yet.
  EXPECT_EQ(set->yMin(), 8);
  EXPECT_EQ(set->yMax(), 12);
  EXPECT_EQ(set->xMin(), 0);
  EXPECT_EQ(set->xMax(), 1);

  // The entry lies outside the present extremes on both axes, at x 5 and y 100, so any measuring
  // of it would show.
  EXPECT_TRUE(set->addEntry(ChartDataEntry::createWithX(5, 100)));
  EXPECT_EQ(set->entryCount(), 3) << "a plain entry is stored";
  EXPECT_EQ(set->yMax(), 12) << "but measures nothing";
  EXPECT_EQ(set->xMax(), 1);

  // Over an x window the rule of plain data sets applies: the candles' y.
  set->calcMinMaxYFromX(0, 5);
  // The candles' y are 9.5 = (8 + 11) / 2 and 10.5 = (9 + 12) / 2, so the range is narrower than
  // the 8 to 12 of the lows and highs. The plain entry's 100 doesn't count here either.
  EXPECT_EQ(set->yMin(), 9.5);
  EXPECT_EQ(set->yMax(), 10.5);
}

TEST(CandleChartDataSetTest, CopyIsACandleSetWithDefaultCandleSettings) {
  const auto set = CandleChartDataSet::create();
  set->setBarSpace(0.3);
  set->setHighlightLineWidth(2);
  const auto copy = std::dynamic_pointer_cast<CandleChartDataSet>(set->copyWithZone());
  ASSERT_TRUE(copy);
  // The candle setting falls back to its default of 0.1, whereas the highlight line width is
  // carried over.
  EXPECT_EQ(copy->barSpace(), 0.1);
  EXPECT_EQ(copy->highlightLineWidth(), 2);
}

}  // namespace
}  // namespace chartengine
