/*
 * Checks a pie chart from the angles computed out of its values through to the slice, marker and
 * legend lookups that depend on them. The two helpers at the top build a laid-out chart of known
 * size with its legend off, so the geometry depends on the values and the maximum angle alone.
 * Angles are worked out when data arrives, so the maximum angle is set before the data, or the
 * chart is notified afterwards. Lookups by angle are turned by the chart's rotation of 270
 * degrees, which puts the start of slice 0 at the top.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <QString>
#include <cmath>
#include <limits>
#include <vector>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartRenderer.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/kinds/pie/PieHighlighter.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/graphics/font.h"

namespace chartengine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Entries get no label of their own. An empty list would give a data object holding one empty set,
// which is not the same as a chart without data; pieChart avoids that case by not calling this.
std::shared_ptr<PieChartData> pieData(const std::vector<double>& values) {
  std::vector<ChartDataEntryPtr> entries;
  for (double value : values)
    entries.push_back(PieChartDataEntry::createWithValue(value));
  return PieChartData::createWithDataSet(
      PieChartDataSet::createWithValues(std::move(entries), QStringLiteral("pie")));
}

// The maximum angle goes in before the data because setting it later leaves the computed angles as
// they were. With an empty list the chart never receives data, which is how the tests reach the
// no-data state.
std::shared_ptr<PieChartView> pieChart(const std::vector<double>& values, double maxAngle = 360) {
  auto chart = ui::View::create<PieChartView>(QRectF(0, 0, 300, 200));
  chart->legend()->setEnabled(false);
  chart->setMaxAngle(maxAngle);
  if (!values.empty()) chart->setData(pieData(values));
  return chart;
}

// Runs on a chart without data, so these values come from construction and the helper, not from a
// data set.
TEST(PieChartViewTest, Defaults) {
  const auto chart = pieChart({});
  EXPECT_TRUE(chart->isDrawHoleEnabled());
  EXPECT_EQ(chart->holeRadiusPercent(), 0.5);
  EXPECT_EQ(chart->transparentCircleRadiusPercent(), 0.55);
  ASSERT_TRUE(chart->transparentCircleColor());
  EXPECT_EQ(*chart->transparentCircleColor(), QColor(255, 255, 255, 105));
  EXPECT_EQ(*chart->holeColor(), QColor(255, 255, 255));
  EXPECT_EQ(chart->rotationAngle(), 270);
  EXPECT_EQ(chart->maxAngle(), 360);
  EXPECT_TRUE(chart->isDrawEntryLabelsEnabled());
  EXPECT_FALSE(chart->isUsePercentValuesEnabled());
  EXPECT_NEAR(gfx::Font::pointSizeOf(*chart->entryLabelFont()), 13, 1e-9);
  EXPECT_TRUE(std::dynamic_pointer_cast<PieChartRenderer>(chart->renderer()));
  EXPECT_TRUE(std::dynamic_pointer_cast<PieHighlighter>(chart->highlighter()));
  EXPECT_EQ(chart->requiredBaseOffset(), 0);
  // The legend is off here, yet its font still decides the offset: 24 is twice the 12 points set
  // on this line.
  chart->legend()->setFont(chartSystemFont(12));
  EXPECT_NEAR(chart->requiredLegendOffset(), 24, 1e-9);
}

// Each slice takes |value| / sum × maximum angle, and the absolute angles are the running totals.
// With 1, 1, 2 and 180 degrees the sum is 4, so the slices get 45, 45 and 90 and end at 45, 90 and
// 180. For 2 and -1 the signed sum is 1, which gives 720 and 360, well past a full turn. A sum of
// zero or NaN gives zeros rather than a division result.
TEST(PieChartViewTest, SliceAnglesShareTheMaximumAngleByMagnitude) {
  const struct {
    std::vector<double> values;
    double maxAngle;
    std::vector<double> drawAngles;
    std::vector<double> absoluteAngles;
  } cases[] = {
      {{1, 1, 2}, 360, {90, 90, 180}, {90, 180, 360}},
      {{1, 1, 2}, 180, {45, 45, 90}, {45, 90, 180}},
      {{2, -1}, 360, {720, 360}, {720, 1080}},  // magnitudes over the signed sum
      {{1, -1}, 360, {0, 0}, {0, 0}},           // no sum, no share
      {{3, kNaN}, 360, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const auto chart = pieChart(c.values, c.maxAngle);
    // The comparison is exact, and NaN equals nothing, so a NaN that reached the angles would fail
    // here too.
    EXPECT_EQ(chart->drawAngles(), c.drawAngles);
    EXPECT_EQ(chart->absoluteAngles(), c.absoluteAngles);
  }
}

TEST(PieChartViewTest, TheMaximumAngleIsKeptWithinAQuarterAndAFullTurnAndWaitsForData) {
  const struct {
    double written;
    double stored;
  } cases[] = {{400, 360}, {45, 90}, {180, 180}};
  // Laid out at 360 degrees, so both slices start with 180.
  const auto chart = pieChart({1, 1});
  for (const auto& c : cases) {
    chart->setMaxAngle(c.written);
    EXPECT_EQ(chart->maxAngle(), c.stored);
  }
  // The last write stored 180, but the angles still reflect the 360 in force when the data was
  // set. The notification below recomputes them to 90 each.
  EXPECT_EQ(chart->drawAngles(), (std::vector<double>{180, 180}));
  chart->notifyDataSetChanged();
  EXPECT_EQ(chart->drawAngles(), (std::vector<double>{90, 90}));
}

// The angle is first measured from the rotation: 0 becomes 90 degrees into the pie. A slice owns
// its start but not its end, so 90 falls to slice 1 of the full pie, whose slices end at 90, 180
// and 360, and 269 becomes 359, in slice 2. In the half pie 90 becomes 180, exactly the end of the
// last slice, so no slice is found and the answer is -1.
TEST(PieChartViewTest, TheSliceUnderAnAngle) {
  const auto full = pieChart({1, 1, 2});
  const auto half = pieChart({1, 1, 2}, 180);
  const struct {
    // Borrowed pointers: full and half above own the charts and must outlive the table.
    const PieChartView* chart;
    double angle;
    qint64 index;
  } cases[] = {
      {full.get(), 270, 0}, {full.get(), 0, 1},   {full.get(), 269, 2},
      {full.get(), 359, 0}, {half.get(), 90, -1}, {half.get(), 0, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.chart->indexForAngle(c.angle), c.index) << c.angle;
  EXPECT_EQ(pieChart({})->indexForAngle(10), -1);
}

// A highlight's x is cut down to a whole index, so 1.7 marks slice 1.
TEST(PieChartViewTest, HighlightsNameSlicesByWholeNonNegativeIndices) {
  const auto chart = pieChart({1, 2, 3});
  for (qint64 i = 0; i < 3; ++i)
    EXPECT_FALSE(chart->needsHighlight(i));
  chart->highlightValues({std::make_shared<Highlight>(1.7, 0)});
  EXPECT_TRUE(chart->needsHighlight(1));
  EXPECT_FALSE(chart->needsHighlight(0));
  // Plain truncation would turn -0.5 into 0 and wrongly mark the first slice, so the sign has to
  // be looked at before the fraction is dropped. NaN has no integer value at all and must match no
  // slice.
  chart->highlightValues(
      {std::make_shared<Highlight>(-0.5, 0), std::make_shared<Highlight>(kNaN, 0)});
  EXPECT_FALSE(chart->needsHighlight(0));
}

TEST(PieChartViewTest, TheSelectionShiftIsKeptFreeAroundTheCircle) {
  const auto chart = pieChart({1, 2});
  const auto set = std::dynamic_pointer_cast<PieChartData>(chart->data())->dataSet();
  // Diameter and centre are read once, before the shift changes. The expected boxes therefore also
  // require that neither depends on the shift.
  const double diameter = chart->diameter();
  const QPointF center = chart->centerOffsets();
  // The box shrinks by the shift on all four sides, leaving room for a selected slice to move
  // outwards. A shift of 10 takes 20 off the width and height but 10 off the radius, and 0 lets
  // the circle fill the whole diameter.
  for (double shift : {18.0, 10.0, 0.0}) {
    set->setSelectionShift(shift);
    // Needed after each new shift: the circle box is laid out here.
    chart->calculateOffsets();
    EXPECT_EQ(chart->circleBox(),
              QRectF(center.x() - diameter / 2 + shift, center.y() - diameter / 2 + shift,
                     diameter - 2 * shift, diameter - 2 * shift));
    EXPECT_EQ(chart->radius(), diameter / 2 - shift);
  }
}

TEST(PieChartViewTest, TheMarkerSitsInTheMiddleOfItsSliceBetweenHoleAndRim) {
  const auto chart = pieChart({1, 1, 2});
  const QPointF center = chart->centerCircleBox();
  const double r = chart->radius();
  // Slice 1 runs from 270 + 90 to 270 + 180: its middle lies at 405, that is 45 degrees.
  const QPointF withHole = chart->getMarkerPositionWithHighlight(Highlight(1.0, 0));
  // Half-way between the hole's edge at 0.5 r and the rim at r, which is 0.75 r from the centre.
  const double holeDistance = r - (r - r * 0.5) * 0.5;
  EXPECT_NEAR(withHole.x(), center.x() + holeDistance * std::cos(M_PI / 4), 1e-9);
  EXPECT_NEAR(withHole.y(), center.y() + holeDistance * std::sin(M_PI / 4), 1e-9);

  chart->setDrawHoleEnabled(false);
  const QPointF withoutHole = chart->getMarkerPositionWithHighlight(Highlight(1.0, 0));
  // Without a hole the marker sits at r - 0.36 r = 0.64 r, a little outside the middle of the
  // radius. The length is compared instead of the coordinates, as the direction was settled above.
  EXPECT_NEAR(QLineF(center, withoutHole).length(), r - r / 10 * 3.6, 1e-9);

  // One before the first slice, one past the last, and no number: each falls back to the centre of
  // the circle instead of indexing the angles out of range.
  for (double x : {-1.0, 3.0, kNaN})
    EXPECT_EQ(chart->getMarkerPositionWithHighlight(Highlight(x, 0)), center) << x;
}

// Plain text is stored as attributed text with a default style, and both getters read back from
// the one setter.
TEST(PieChartViewTest, TheCentreTextSetterBuildsACentredTruncatingText) {
  const auto chart = pieChart({1});
  chart->setCenterText(QStringLiteral("总资产"));
  ASSERT_TRUE(chart->centerAttributedText());
  EXPECT_EQ(chart->centerText(), QStringLiteral("总资产"));
  const gfx::TextAttributes attributes = chart->centerAttributedText()->attributesAt(0);
  EXPECT_EQ(attributes.font, gfx::Font::system(12));
  EXPECT_EQ(attributes.foregroundColor, QColor(0, 0, 0));
  ASSERT_TRUE(attributes.paragraphStyle);
  EXPECT_EQ(attributes.paragraphStyle->alignment, gfx::TextAlignment::Center);
  EXPECT_EQ(attributes.paragraphStyle->lineBreakMode, gfx::LineBreakMode::TruncateTail);
  // A single run means the attributes read at position 0 hold for the whole string.
  EXPECT_EQ(chart->centerAttributedText()->runs().size(), 1u);

  // Clearing has to empty the attributed text as well as the plain one, or the old text would
  // still be there to draw.
  chart->setCenterText(std::nullopt);
  EXPECT_FALSE(chart->centerAttributedText());
  EXPECT_FALSE(chart->centerText());
}

// Entries come in slice order, followed by one more for the data set's own label. The third slice
// has no label and keeps its place with an empty one, so labels and colours stay aligned by
// position.
TEST(PieChartViewTest, TheLegendNamesEverySliceAfterItsEntry) {
  const auto set = PieChartDataSet::createWithValues(
      {PieChartDataEntry::createWithValue(1, QStringLiteral("外汇")),
       PieChartDataEntry::createWithValue(2, QStringLiteral("原油")),
       PieChartDataEntry::createWithValue(3)},
      QStringLiteral("持仓"));
  set->setColors({makeNSUIColor(1, 0, 0), makeNSUIColor(2, 0, 0), makeNSUIColor(3, 0, 0)});
  // Built directly because pieChart switches the legend off, and here it must be filled and take
  // its share of the height.
  const auto chart = ui::View::create<PieChartView>(QRectF(0, 0, 300, 200));
  chart->setData(PieChartData::createWithDataSet(set));

  std::vector<std::optional<QString>> labels;
  std::vector<QColor> colors;
  for (const auto& entry : chart->legend()->entries()) {
    labels.push_back(entry->label());
    // A missing form colour is recorded as an invalid QColor, which keeps this list the same
    // length as the labels.
    colors.push_back(entry->formColor() ? *entry->formColor() : QColor());
  }
  EXPECT_EQ(labels,
            (std::vector<std::optional<QString>>{QStringLiteral("外汇"), QStringLiteral("原油"),
                                                 std::nullopt, QStringLiteral("持仓")}));
  EXPECT_EQ(colors[1], QColor(2, 0, 0));
  EXPECT_GT(chart->legend()->neededHeight(), 0);
  EXPECT_LT(chart->viewPortHandler()->contentHeight(), 200) << "the legend has its room";
}

// The call ends the process, so googletest runs it in a child process and matches the text against
// what that child writes to stderr.
TEST(PieChartViewDeathTest, APieHasNoXAxis) {
  EXPECT_DEATH(pieChart({})->xAxis(), "PieChart has no XAxis");
}

}  // namespace
}  // namespace chartengine
