/*
 * Checks the chart's axis, limit line and legend objects on their own, without painting. Most
 * tests write through a setter and read back a value that was clamped, derived or left alone,
 * since several getters depend on more than one setting. The axis tests cover ranges, labels and
 * the room an axis takes; the legend tests cover its positions and the way lists of colours and
 * labels become entries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/DefaultAxisValueFormatter.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"

namespace chartengine {
namespace rendering_test {
namespace {

TEST(AxisComponents, Defaults) {
  XAxis x;
  EXPECT_EQ(x.xOffset(), 5.0);
  EXPECT_EQ(x.yOffset(), 4.0);
  EXPECT_EQ(x.labelPosition(), XAxis::LabelPosition::top);
  YAxis left;
  EXPECT_EQ(left.xOffset(), 5.0);
  EXPECT_EQ(left.yOffset(), 0.0);
  EXPECT_EQ(left.axisDependency(), AxisDependency::left);
  EXPECT_EQ(YAxis(AxisDependency::right).axisDependency(), AxisDependency::right);
  EXPECT_EQ(left.labelCount(), 6);
  EXPECT_EQ(left.axisLineWidth(), 0.5);
  // Colours are held through a pointer, so the values behind it are compared.
  EXPECT_EQ(*left.gridColor(), QColor::fromRgbF(0.5, 0.5, 0.5, 0.9));
  EXPECT_TRUE(left.isDrawTopYLabelEntryEnabled());
  EXPECT_FALSE(left.drawZeroLineEnabled());
}

// The count is held between 2 and 25. Each case turns forcing on first, so that the call without
// the second argument has something to clear.
TEST(AxisComponents, LabelCountIsClampedAndClearsForcing) {
  XAxis axis;
  const std::pair<qint64, qint64> cases[] = {{0, 2},   {1, 2},   {-5, 2},  {2, 2},
                                             {25, 25}, {26, 25}, {100, 25}};
  for (const auto& [set, read] : cases) {
    axis.setLabelCount(set, true);
    axis.setLabelCount(set);
    EXPECT_EQ(axis.labelCount(), read) << set;
    EXPECT_FALSE(axis.isForceLabelsEnabled());
  }
  axis.setLabelCount(10, true);
  EXPECT_EQ(axis.labelCount(), 10);
  EXPECT_TRUE(axis.isForceLabelsEnabled());
}

// Setting a granularity also switches it on. Centring reads as off while there are fewer than two
// entries, but the setting is kept and returns with the second entry.
TEST(AxisComponents, GranularityAndCentring) {
  XAxis axis;
  axis.setGranularity(0.5);
  EXPECT_TRUE(axis.isGranularityEnabled());
  axis.setCenterAxisLabelsEnabled(true);
  axis.setEntries({1});
  EXPECT_FALSE(axis.isCenterAxisLabelsEnabled());
  axis.setEntries({1, 2});
  EXPECT_TRUE(axis.isCenterAxisLabelsEnabled());
}

TEST(AxisComponents, RangeRules) {
  struct Case {
    const char* name;
    bool yAxis;
    // An empty optional leaves that end to be taken from the data.
    std::optional<double> fixedMin;
    std::optional<double> fixedMax;
    // Percentages of the range, used only for y axes: 10 on a range of 50 adds 5, so the top
    // becomes 55.
    double spaceTop;
    double spaceBottom;
    double dataMin;
    double dataMax;
    double min;
    double max;
    double range;
  };
  // Equal ends are moved apart by 1 each, even when both are fixed. A y axis with a single value
  // gets no extra room, as its range was 0. A fixed end gets none either, but it counts in the
  // range: fixed 0 and data up to 20 give 0.1 % of 20, so the top is 20.02.
  const std::vector<Case> cases = {
      {"x empty range", false, {}, {}, 0, 0, 3, 3, 2, 4, 2},
      {"x zero", false, {}, {}, 0, 0, 0, 0, -1, 1, 2},
      {"x fixed min above data", false, 10, {}, 0, 0, 0, 5, 10, 5, 5},
      {"x fixed equal ends", false, 4, 4, 0, 0, 0, 9, 3, 5, 2},
      {"y default room", true, {}, {}, 0.1, 0.1, 100, 200, 99.9, 200.1, 100.2},
      {"y single value", true, {}, {}, 0.1, 0.1, 5, 5, 4, 6, 2},
      {"y room on top", true, {}, {}, 10, 0, 0, 50, 0, 55, 55},
      {"y fixed min", true, 0, {}, 0.1, 0.1, 10, 20, 0, 20.02, 20.02},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AxisBase> axis;
    if (c.yAxis) {
      // The spaces are set through the YAxis type before the pointer is handed over as a plain
      // AxisBase.
      auto y = std::make_unique<YAxis>();
      y->setSpaceTop(c.spaceTop);
      y->setSpaceBottom(c.spaceBottom);
      axis = std::move(y);
    } else {
      axis = std::make_unique<XAxis>();
    }
    if (c.fixedMin) axis->setAxisMinimum(*c.fixedMin);
    if (c.fixedMax) axis->setAxisMaximum(*c.fixedMax);
    // Has to follow the fixed ends, which it reads while working out the range.
    axis->calculateWithMin(c.dataMin, c.dataMax);
    EXPECT_NEAR(axis->axisMinimum(), c.min, 1e-9) << c.name;
    EXPECT_NEAR(axis->axisMaximum(), c.max, 1e-9) << c.name;
    EXPECT_NEAR(axis->axisRange(), c.range, 1e-9) << c.name;
  }
}

TEST(AxisComponents, CustomEnds) {
  XAxis axis;
  axis.set_axisMinimum(20);
  axis.setAxisMaximum(100);
  EXPECT_EQ(axis.axisRange(), 80);
  EXPECT_TRUE(axis.isAxisMaxCustom());
  axis.setAxisMinValue(5);
  EXPECT_TRUE(axis.isAxisMinCustom());
  // Drops only the mark. The value 5 stays until the next calculation, which then takes the
  // minimum from the data.
  axis.resetCustomAxisMin();
  EXPECT_FALSE(axis.isAxisMinCustom());
  EXPECT_EQ(axis.axisMinimum(), 5);
  axis.calculateWithMin(1, 2);
  EXPECT_EQ(axis.axisMinimum(), 1);
}

// Ignores the axis and its decimals, so its texts can't be mistaken for those of the automatic
// formatter.
class FixedFormatter : public IChartAxisValueFormatter {
 public:
  QString stringForValue(double value, AxisBase*) override {
    return QStringLiteral("v%1").arg(value);
  }
};

TEST(AxisComponents, LabelTexts) {
  XAxis axis;
  axis.setEntries({9.5, 10, 11});
  axis.setDecimals(1);
  // Indices outside the entries give an empty text on both sides, not an error.
  EXPECT_EQ(axis.getFormattedLabel(-1), "");
  EXPECT_EQ(axis.getFormattedLabel(3), "");
  // 9.5 has three characters, 10.0 and 11.0 have four; the first of equal length is kept.
  EXPECT_EQ(axis.getLongestLabel(), "10.0");
  axis.setDecimals(2);
  EXPECT_EQ(axis.getFormattedLabel(0), "9.50");
  axis.setEntries({});
  EXPECT_EQ(axis.getLongestLabel(), "");

  const auto own = std::make_shared<FixedFormatter>();
  axis.setValueFormatter(own);
  // The decimals change while the own formatter is in use. The automatic one must still show 4
  // once it takes over again.
  axis.setDecimals(4);
  EXPECT_EQ(axis.valueFormatter(), own);
  // Null means going back to the automatic formatter, so the getter doesn't return null
  // afterwards.
  axis.setValueFormatter(nullptr);
  const auto automatic =
      std::dynamic_pointer_cast<DefaultAxisValueFormatter>(axis.valueFormatter());
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->decimals(), 4);
}

TEST(AxisComponents, LongestLabelCountsUserPerceivedCharacters) {
  XAxis axis;
  class Texts : public IChartAxisValueFormatter {
   public:
    // The literal is split because a hex escape takes in every hex digit that follows, and e is
    // one. Counted in code units the second text would win with 4 against 3; as characters it has
    // 2.
    QString stringForValue(double value, AxisBase*) override {
      // "é" as e + combining acute: two code units, one character.
      return value == 0 ? QStringLiteral("abc")
                        : QString::fromUtf8(
                              "e\xCC\x81"
                              "e\xCC\x81");
    }
  };
  axis.setValueFormatter(std::make_shared<Texts>());
  axis.setEntries({0, 1});
  EXPECT_EQ(axis.getLongestLabel(), "abc");
}

// The same line may be added twice, and one removal takes out one of the two. Removal looks for
// the same object, so another line with the limit 3.5 changes nothing.
TEST(AxisComponents, LimitLinesAreHeldByReference) {
  YAxis axis;
  const auto line = std::make_shared<ChartLimitLine>(3.5);
  axis.addLimitLine(line);
  axis.addLimitLine(line);
  axis.removeLimitLine(line);
  ASSERT_EQ(axis.limitLines().size(), 1u);
  axis.removeLimitLine(std::make_shared<ChartLimitLine>(3.5));
  EXPECT_EQ(axis.limitLines().size(), 1u);
  axis.removeAllLimitLines();
  EXPECT_TRUE(axis.limitLines().empty());
}

TEST(AxisComponents, YAxisRoom) {
  YAxis axis;
  axis.setEntries({100});
  ChartTextAttributes attributes;
  attributes.font = axis.labelFont();
  const QSizeF label = ChartUtils::sizeOfText(axis.getLongestLabel(), attributes);
  // The extra 10 is the x offset of 5 on both sides. The y offset is 0, so the height is the
  // label's alone.
  EXPECT_NEAR(axis.requiredSize().width(), label.width() + 10, 1e-9);
  EXPECT_NEAR(axis.requiredSize().height(), label.height(), 1e-9);
  axis.setMaxWidth(label.width() + 5);
  EXPECT_NEAR(axis.requiredSize().width(), label.width() + 5, 1e-9);
  // The minimum wins over the smaller maximum that is still set.
  axis.setMinWidth(label.width() + 20);
  EXPECT_NEAR(axis.requiredSize().width(), label.width() + 20, 1e-9);
  // Zero switches either bound off, so the width returns to the label plus its offsets.
  axis.setMinWidth(0);
  axis.setMaxWidth(0);
  EXPECT_NEAR(axis.requiredSize().width(), label.width() + 10, 1e-9);

  // Room is needed only while the axis is enabled, draws labels and has them outside. The steps
  // below break one condition at a time and restore it before the next.
  EXPECT_TRUE(axis.needsOffset());
  axis.setLabelPosition(YAxis::LabelPosition::insideChart);
  EXPECT_FALSE(axis.needsOffset());
  axis.setLabelPosition(YAxis::LabelPosition::outsideChart);
  axis.setDrawLabelsEnabled(false);
  EXPECT_FALSE(axis.needsOffset());
  axis.setDrawLabelsEnabled(true);
  axis.setEnabled(false);
  EXPECT_FALSE(axis.needsOffset());
}

// Widths are held between 0.2 and 12. NaN ends at the lower bound too, so it can't reach the pen.
TEST(LimitLine, WidthIsClamped) {
  ChartLimitLine line;
  const std::pair<double, double> cases[] = {{0, 0.2}, {0.1, 0.2}, {0.2, 0.2}, {0.5, 0.5},
                                             {12, 12}, {20, 12},   {NAN, 0.2}};
  for (const auto& [set, read] : cases) {
    line.setLineWidth(set);
    EXPECT_EQ(line.lineWidth(), read) << set;
  }
}

TEST(LimitLine, Constructors) {
  const ChartLimitLine line(3.5);
  EXPECT_EQ(line.limit(), 3.5);
  EXPECT_EQ(line.label(), "");
  EXPECT_EQ(line.labelPosition(), ChartLimitLine::LabelPosition::rightTop);
  EXPECT_EQ(line.lineWidth(), 2.0);
  EXPECT_TRUE(line.isDrawLabelEnabled());
  EXPECT_TRUE(line.isEnabled());
  EXPECT_EQ(*line.lineColor(), QColor(237, 91, 91));
  EXPECT_EQ(ChartLimitLine(1, "midline").label(), "midline");
}

// The position is a single number standing for alignment, orientation and the inside flag
// together. Writing and reading every value from 0 to 12 shows that no two of them fall together.
TEST(LegendComponent, PositionTableReadsBackItself) {
  Legend legend;
  EXPECT_EQ(legend.position(), Legend::Position::bottomLeft);
  for (qint64 raw = 0; raw <= 12; ++raw) {
    legend.setPositionRaw(raw);
    EXPECT_EQ(static_cast<qint64>(legend.position()), raw);
  }
  legend.setPosition(Legend::Position::rightTopInside);
  EXPECT_TRUE(legend.drawInside());
  legend.setPosition(Legend::Position::bottomCenter);
  EXPECT_FALSE(legend.drawInside());
  // A number outside the table ends at leftTop instead of keeping the position set before.
  legend.setPositionRaw(99);
  EXPECT_EQ(legend.position(), Legend::Position::leftTop);
}

// Alignment, orientation and the inside flag can be set separately to a mix that no position
// describes. Reading then gives up the part that doesn't fit: the bottom alignment in the vertical
// case, the inside flag in the horizontal one.
TEST(LegendComponent, UnwrittenCombinationsReadAsTheNearestRow) {
  Legend legend;
  legend.setOrientation(Legend::Orientation::vertical);
  legend.setHorizontalAlignment(Legend::HorizontalAlignment::right);
  legend.setVerticalAlignment(Legend::VerticalAlignment::bottom);
  EXPECT_EQ(legend.position(), Legend::Position::rightTop);
  legend.setOrientation(Legend::Orientation::horizontal);
  legend.setDrawInside(true);
  EXPECT_EQ(legend.position(), Legend::Position::bottomRight);
}

// A legend built from lists starts with a y offset of 5 even if they are empty, against 3 for the
// plain one. The list types are spelled out to choose the constructor.
TEST(LegendComponent, ConstructorOffsets) {
  EXPECT_EQ(Legend().yOffset(), 3.0);
  EXPECT_EQ(Legend(Legend::Entries{}).yOffset(), 5.0);
  EXPECT_EQ(Legend(std::vector<NSUIColor>{}, std::vector<std::optional<QString>>{}).yOffset(), 5.0);
  EXPECT_EQ(Legend().xOffset(), 5.0);
}

TEST(LegendComponent, NewEntryDefaults) {
  const LegendEntry entry;
  EXPECT_EQ(entry.form(), LegendForm::default_);
  // NaN is unequal to itself, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(entry.formSize()));
  EXPECT_TRUE(std::isnan(entry.formLineWidth()));
  EXPECT_EQ(entry.formLineDashPhase(), 0.0);
  EXPECT_FALSE(entry.formLineDashLengths());
  EXPECT_FALSE(entry.formColor());
  EXPECT_FALSE(entry.label());
}

// The colour decides the form: null gives none, a transparent colour gives empty and any other
// gives the default.
TEST(LegendComponent, ColourListsSetTheForms) {
  const NSUIColor clear = makeNSUIColor(QColor(Qt::transparent));
  const NSUIColor red = makeNSUIColor(255, 0, 0);
  Legend legend;
  legend.setColors({nullptr, clear, red});
  ASSERT_EQ(legend.entries().size(), 3u);
  EXPECT_EQ(legend.entries()[0]->form(), LegendForm::none);
  EXPECT_EQ(legend.entries()[1]->form(), LegendForm::empty);
  EXPECT_EQ(legend.entries()[2]->form(), LegendForm::default_);
  const auto colors = legend.colors();
  EXPECT_EQ(colors[0], nullptr);
  EXPECT_EQ(*colors[1], QColor(Qt::transparent));
  EXPECT_EQ(*colors[2], QColor(255, 0, 0));

  // A form none hides its colour; a shorter list changes only the first entries.
  legend.entries()[2]->setForm(LegendForm::none);
  EXPECT_EQ(legend.colors()[2], nullptr);
  // Four labels on three entries add a fourth entry.
  legend.setLabels(
      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  // The third entry keeps the form none set above, as only the first two are written.
  legend.setColors({red, red});
  EXPECT_EQ(legend.entries()[2]->form(), LegendForm::none);
  EXPECT_EQ(legend.entries().size(), 4u);
  EXPECT_EQ(legend.getLabel(3), QStringLiteral("d"));
  EXPECT_EQ(legend.getLabel(4), std::nullopt);
}

TEST(LegendComponent, ExtraEntries) {
  Legend legend;
  const NSUIColor red = makeNSUIColor(255, 0, 0);
  // The shorter list decides: three colours with two labels make two entries.
  legend.setExtra({red, red, red}, {QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(legend.extraEntries().size(), 2u);
  legend.setExtra({red, red, red}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  // Unlike a short list of main colours, a short list of extra labels cuts the entries down to its
  // own length.
  legend.setExtraLabels({QStringLiteral("z")});
  ASSERT_EQ(legend.extraEntries().size(), 1u);
  EXPECT_EQ(legend.extraLabels()[0], QStringLiteral("z"));
}

// Lists of std::any may mix types: NSNull as a colour gives the form none, and a label that isn't
// a string is left out.
TEST(LegendComponent, ObjectLists) {
  Legend legend(std::vector<std::any>{std::any(makeNSUIColor(1, 2, 3)), std::any(NSNull{})},
                std::vector<std::any>{std::any(QStringLiteral("a")), std::any(42)});
  ASSERT_EQ(legend.entries().size(), 2u);
  EXPECT_EQ(legend.entries()[1]->form(), LegendForm::none);
  EXPECT_FALSE(legend.entries()[1]->label());
  const auto colors = legend.colorsObjc();
  // The cast throws unless the element holds an NSNull, so this checks that a missing colour is
  // handed back as one.
  EXPECT_NO_THROW(std::any_cast<NSNull>(colors[1]));
}

// Resetting clears only the custom mark; the entries stay in place.
TEST(LegendComponent, CustomEntriesStayUntilReset) {
  Legend legend;
  legend.setCustom({makeNSUIColor(1, 2, 3)}, {QStringLiteral("a")});
  EXPECT_TRUE(legend.isLegendCustom());
  legend.resetCustom();
  EXPECT_FALSE(legend.isLegendCustom());
  EXPECT_EQ(legend.entries().size(), 1u);
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
