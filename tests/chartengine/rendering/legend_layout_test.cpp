/*
 * Checks the arithmetic of LegendLayout's calculateDimensions() and maximumEntrySize() without a
 * painter or a real font. entry() builds the input, layout() runs one pass over it into a new
 * Result, and fixedMetrics() makes text sizes exact, so the expected numbers can be added up by
 * hand. The sums rest on what default Settings give here: form size 8, form-to-text space 5, entry
 * space 6, stack space 3, and offsets of 5 across and 3 down. A change to one of these defaults
 * shifts the expected values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/LegendLayout.h"

namespace chartengine {
namespace rendering_test {
namespace {

using LegendLayout::Entries;
using LegendLayout::Result;
using LegendLayout::Settings;

// Labels are their own width in points ("30" is 30 wide), 12 high, in a font of line height 12.
LegendLayout::TextMetrics fixedMetrics() {
  return {[](const QString& text) { return QSizeF(text.toDouble(), 12); }, 12};
}

std::shared_ptr<LegendEntry> entry(std::optional<QString> label,
                                   LegendForm form = LegendForm::default_) {
  auto result = std::make_shared<LegendEntry>();
  result->setLabel(std::move(label));
  result->setForm(form);
  return result;
}

// The Result starts empty on each call, so nothing of an earlier pass shows. The test of what a
// Result keeps between passes calls calculateDimensions() itself.
Result layout(const Entries& entries, Settings settings, double contentWidth) {
  Result result;
  LegendLayout::calculateDimensions(entries, settings, fixedMetrics(), contentWidth, result);
  return result;
}

TEST(LegendLayout, WorkedExampleHorizontal) {
  const Entries entries = {entry("30"), entry("40"), entry("20")};
  // The entries are 8 + 5 + 30 = 43, 53 and 33 wide, against a limit of 95. 43 + 6 + 53 = 102
  // forces a break before the second entry, while 53 + 6 + 33 = 92 keeps the third beside it. The
  // offsets come on top: 92 + 5 across, 2 × 12 + 3 down.
  const Result result = layout(entries, {}, 100);
  EXPECT_EQ(result.textWidthMax, 53);
  EXPECT_EQ(result.textHeightMax, 12);
  EXPECT_EQ(result.calculatedLabelSizes, (std::vector<QSizeF>{{30, 12}, {40, 12}, {20, 12}}));
  EXPECT_EQ(result.calculatedLabelBreakPoints, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(result.calculatedLineSizes, (std::vector<QSizeF>{{43, 12}, {92, 12}}));
  EXPECT_EQ(result.neededWidth, 97);
  EXPECT_EQ(result.neededHeight, 27);
}

TEST(LegendLayout, WorkedExampleVertical) {
  Settings settings;
  settings.vertical = true;
  const Result result = layout({entry("30"), entry("40"), entry("20")}, settings, 100);
  // The widest entry, 53, plus 5. Three rows still need only 2 × 12 + 3, as the last one adds no
  // height.
  EXPECT_EQ(result.neededWidth, 58);
  EXPECT_EQ(result.neededHeight, 27);
  EXPECT_TRUE(result.calculatedLineSizes.empty());
}

TEST(LegendLayout, StackedRuns) {
  const Entries entries = {entry(std::nullopt), entry(std::nullopt), entry("30")};
  const Result horizontal = layout(entries, {}, 1000);
  // Three forms with the stack space between them, then the label: 8 + 3 + 8 + 3 + 8 + 5 + 30 =
  // 65.
  EXPECT_EQ(horizontal.calculatedLineSizes, (std::vector<QSizeF>{{65, 12}}));
  EXPECT_EQ(horizontal.neededWidth, 70);
  EXPECT_EQ(horizontal.neededHeight, 15);
  EXPECT_EQ(horizontal.calculatedLabelSizes, (std::vector<QSizeF>{{0, 0}, {0, 0}, {30, 12}}));

  Settings settings;
  settings.vertical = true;
  const Result vertical = layout(entries, settings, 1000);
  // The vertical pass measures a run by a rule of its own, so this is not the horizontal 65 + 5.
  EXPECT_EQ(vertical.neededWidth, 57);
  EXPECT_EQ(vertical.neededHeight, 15);
}

TEST(LegendLayout, Wrapping) {
  const Entries entries = {entry("30"), entry("40"), entry("20")};
  Settings noWrap;
  noWrap.wordWrapEnabled = false;
  EXPECT_EQ(layout(entries, noWrap, 100).calculatedLineSizes.size(), 1u);

  // No room at all: the first unit stays on its line, every later one starts a new line.
  const Result zero = layout(entries, {}, 0);
  EXPECT_EQ(zero.calculatedLabelBreakPoints, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(zero.calculatedLineSizes.size(), 3u);

  // A run of label-less entries closes the list; it moves as one unit, breaking at its start.
  const Entries trailing = {entry("80"), entry(std::nullopt), entry(std::nullopt)};
  // The run is 8 + 3 + 8 = 19 wide, and 93 + 6 + 19 = 118 passes the limit of 95.
  const Result run = layout(trailing, {}, 100);
  EXPECT_EQ(run.calculatedLabelBreakPoints, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(run.calculatedLineSizes, (std::vector<QSizeF>{{93, 12}, {19, 12}}));
}

TEST(LegendLayout, FitsExactlyAtTheLimit) {
  // 43 + 6 + 46 = 95 = the limit: equality fits.
  const Result result = layout({entry("30"), entry("33")}, {}, 100);
  EXPECT_EQ(result.calculatedLineSizes.size(), 1u);
}

TEST(LegendLayout, FormSizesPerPass) {
  auto big = entry("10");
  big->setFormSize(20);
  const Entries entries = {big};
  // The horizontal pass takes the form size of the settings, 8; the vertical pass takes the
  // entry's own 20.
  EXPECT_EQ(layout(entries, {}, 1000).calculatedLineSizes[0].width(), 8 + 5 + 10);
  Settings vertical;
  vertical.vertical = true;
  EXPECT_EQ(layout(entries, vertical, 1000).neededWidth, 20 + 5 + 10 + 5);
  EXPECT_EQ(LegendLayout::maximumEntrySize(entries, 8, 5, fixedMetrics()).width(), 10 + 20 + 5);
}

TEST(LegendLayout, FormNone) {
  // A labelled entry without a form takes no form room; its size still counts as the largest.
  const Entries labelled = {entry("10", LegendForm::none)};
  EXPECT_EQ(layout(labelled, {}, 1000).calculatedLineSizes[0].width(), 10);
  EXPECT_EQ(LegendLayout::maximumEntrySize(labelled, 8, 5, fixedMetrics()).width(), 10 + 8 + 5);
  // A label-less entry without a form adds its size in the vertical pass only.
  Settings vertical;
  vertical.vertical = true;
  const Entries bare = {entry(std::nullopt, LegendForm::none)};
  EXPECT_EQ(layout(bare, vertical, 1000).neededWidth, 8 + 5);
  EXPECT_EQ(layout(bare, {}, 1000).neededWidth, 0 + 5);
}

TEST(LegendLayout, VerticalHeights) {
  Settings settings;
  settings.vertical = true;
  settings.yEntrySpace = 2;
  // The last row adds neither line height nor entry space, so a single entry needs just the offset
  // of 3 and three entries need two steps of 12 + 2.
  EXPECT_EQ(layout({entry("10")}, settings, 100).neededHeight, 3);
  EXPECT_EQ(layout({entry("10"), entry("10"), entry("10")}, settings, 100).neededHeight,
            2 * 14 + 3);
}

TEST(LegendLayout, NoEntries) {
  const Result result = layout({}, {}, 100);
  EXPECT_EQ(result.neededWidth, 5);
  EXPECT_EQ(result.neededHeight, 3);
  // The largest label and form are both 0 wide here, but the form-to-text space of 5 is still
  // added.
  EXPECT_EQ(result.textWidthMax, 5);
  EXPECT_EQ(result.textHeightMax, 0);
  EXPECT_TRUE(result.calculatedLineSizes.empty());
}

TEST(LegendLayout, AVerticalPassKeepsTheListsOfTheLastHorizontalOne) {
  Result result;
  const Entries five = {entry("1"), entry("2"), entry("3"), entry("4"), entry("5")};
  LegendLayout::calculateDimensions(five, {}, fixedMetrics(), 1000, result);
  Settings vertical;
  vertical.vertical = true;
  // The same Result goes through both passes. Its lists keep five items although this pass has
  // three entries, so after a vertical pass they must not be matched to the entries by index.
  LegendLayout::calculateDimensions({entry("1"), entry("2"), entry("3")}, vertical, fixedMetrics(),
                                    1000, result);
  EXPECT_EQ(result.calculatedLabelSizes.size(), 5u);
  EXPECT_EQ(result.calculatedLabelBreakPoints.size(), 5u);
  EXPECT_EQ(result.calculatedLineSizes.size(), 1u);
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
