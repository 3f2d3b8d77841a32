/*
 * Checks how the radar's radial axis picks its label values and how both axis renderers place what
 * they draw. The first tests call the value computation directly with a range and a rule; one then
 * shows the chart adopting the result as its axis range. The fixture tests record the painter
 * calls of each renderer and compare them with positions worked out from the centre, the factor
 * (points per unit of value) and the spoke angle. Spoke 0 lies at 270 degrees, straight up, and
 * the others follow clockwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/kinds/radar/RadarAxisValues.h"
#include "chartengine/kinds/radar/XAxisRendererRadarChart.h"
#include "chartengine/kinds/radar/YAxisRendererRadarChart.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "drawing_record.h"
#include "radar_test_support.h"

namespace chartengine {
namespace circular_test {
namespace {

// Applied to recorded text positions; plain geometry is held to 1e-9.
constexpr double kTextTolerance = 1.0 / 32.0;

TEST(RadarAxisValuesTest, RadialLabelValues) {
  const struct {
    const char* name;
    double min, max;
    AxisValueRule rule;
    std::vector<double> entries;
    qint64 decimals;
  } cases[] = {
      {"one step beyond the last multiple", 0, 100, {6}, {0, 20, 40, 60, 80, 100, 120}, 0},
      {"7 becomes 10", 0, 70, {10}, {0, 10, 20, 30, 40, 50, 60, 70, 80}, 0},
      {"0.8 becomes 1", 0, 8, {10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
      {"granularity", 0, 100, {6, true, 50}, {0, 50, 100, 150}, 0},
      {"forced count", 0, 100, {5, false, 1, true}, {0, 25, 50, 75, 100}, 0},
      {"0.08 becomes a tenth, not 0", 0, 0.5, {6}, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 1},
      {"0.05 needs two decimals", 0, 0.2, {4}, {0, 0.05, 0.1, 0.15, 0.2, 0.25}, 2},
      {"0.5 needs one", 0, 2, {4}, {0, 0.5, 1, 1.5, 2, 2.5}, 1},
      {"centred", 0, 100, {6, false, 1, false, true}, {-20, 0, 20, 40, 60, 80, 100, 120, 140}, 0},
  };
  for (const auto& c : cases) {
    std::vector<double> entries;
    std::vector<double> centered;
    // No case expects -1, so a computation that left the decimals alone would be noticed.
    qint64 decimals = -1;
    computeRadarAxisValues(c.min, c.max, c.rule, entries, centered, decimals);
    // Stops the test on a mismatch, as the loop below indexes both lists by the same position.
    ASSERT_EQ(entries.size(), c.entries.size()) << c.name;
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_NEAR(entries[i], c.entries[i], 1e-9) << c.name << " #" << i;
    EXPECT_EQ(decimals, c.decimals) << c.name;
    if (c.rule.centerAxisLabels) {
      ASSERT_EQ(centered.size(), entries.size());
      // With an interval of 20 the centred value for 0 is 10.
      EXPECT_NEAR(centered[1] - entries[1], 10, 1e-9) << "half an interval above";
    }
  }
}

TEST(RadarAxisValuesTest, NothingForAnEmptyOrUnmeasurableRangeAndNoNegativeZero) {
  std::vector<double> entries{1, 2};
  std::vector<double> centered;
  qint64 decimals = 3;
  for (const auto& [min, max] :
       std::vector<std::pair<double, double>>{{5, 5},
                                              {0, std::numeric_limits<double>::infinity()},
                                              {std::numeric_limits<double>::quiet_NaN(), 1}}) {
    // Refilled for every range, so that an empty list afterwards proves the old labels were
    // cleared. The decimals are left at their earlier 3.
    entries = {1, 2};
    computeRadarAxisValues(min, max, AxisValueRule{6}, entries, centered, decimals);
    EXPECT_TRUE(entries.empty()) << min << " … " << max;
    EXPECT_EQ(decimals, 3);
  }
  computeRadarAxisValues(0, 100, AxisValueRule{0}, entries, centered, decimals);
  EXPECT_TRUE(entries.empty()) << "no labels asked for";

  // The range of 120 over 6 labels gives an interval of 20. The first multiple not below -10 is
  // ceil(-0.5) × 20, which is -0.0 in floating point.
  computeRadarAxisValues(-10, 110, AxisValueRule{6}, entries, centered, decimals);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0], 0);
  // Needed besides the equality above, because -0.0 compares equal to 0 and the sign could still
  // show in a formatted label.
  EXPECT_FALSE(std::signbit(entries[0]));
}

// The helper asks for 0 to 80 with 4 labels, so the interval is 20 and the extra label lands on
// 100. The axis then takes 0 and 100 as its ends, so the outermost ring coincides with the rim of
// the web.
TEST(RadarAxisValuesTest, TheAxisEndsOnItsFirstAndLastLabel) {
  const auto chart = radarChart({radarValues({10, 70, 40})});
  const auto axis = chart->yAxis();
  EXPECT_EQ(axis->entries(), (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(axis->_axisMinimum(), 0);
  EXPECT_EQ(axis->_axisMaximum(), 100);
  EXPECT_EQ(axis->axisRange(), 100);

  axis->setAxisMaximum(axis->_axisMinimum());  // an empty range: no rings
  // The labels are computed on this notification, so the new maximum needs it to take effect.
  chart->notifyDataSetChanged();
  EXPECT_TRUE(axis->entries().empty());
}

// Five values give five spokes 72 degrees apart. Each test gets a fresh chart, so limit lines or
// label switches set in one don't reach the next.
class RadarAxisRendererTest : public ::testing::Test {
 protected:
  std::shared_ptr<RadarChartView> chart = radarChart({radarValues({10, 70, 40, 20, 60})});
  const QPointF center{150, 150};
  const double factor = 1.5;  // 150 points over 0 … 100
};

TEST_F(RadarAxisRendererTest, RadialLabelsSitBesideTheFirstSpokeALineAboveTheirRings) {
  // Guards the two constants: if the layout moved, the positions below would all be wrong for a
  // reason unrelated to labels.
  ASSERT_EQ(chart->centerOffsets(), center);
  ASSERT_EQ(chart->factor(), factor);
  const auto axis = chart->yAxis();
  ChartTextAttributes attributes;
  attributes.font = axis->labelFont();
  const double lineHeight = ChartPainting::lineHeight(attributes.font);

  for (bool top : {true, false}) {
    axis->setDrawTopYLabelEntryEnabled(top);
    const Recording drawn =
        record([&](QPainter& painter) { chart->yAxisRenderer()->renderAxisLabels(&painter); });
    // Switching the top entry off drops the label at 100 and leaves the five from 0 to 80.
    const size_t expected = top ? 6 : 5;
    ASSERT_EQ(drawn.texts.size(), expected);
    for (size_t j = 0; j < expected; ++j) {
      // The ring of 40 is 60 points above the centre, at y = 90. Its label starts 10 points right
      // of the spoke, with its top one line height above the ring.
      const double value = axis->entries()[j];
      EXPECT_EQ(drawn.texts[j].text, axis->getFormattedLabel(static_cast<qint64>(j)));
      // The first spoke points straight up from the centre.
      const QPointF reference = recordedTextPosition(
          drawn.texts[j].text, QPointF(center.x() + 10, center.y() - value * factor - lineHeight),
          NSTextAlignment::left, attributes);
      EXPECT_NEAR(drawn.texts[j].position.x(), reference.x(), kTextTolerance) << j;
      EXPECT_NEAR(drawn.texts[j].position.y(), reference.y(), kTextTolerance) << j;
    }
  }
}

TEST_F(RadarAxisRendererTest, LimitLinesArePolygonsWithOneCornerPerSpokeAndNoLabel) {
  const auto line = std::make_shared<ChartLimitLine>(50.0, QStringLiteral("half"));
  line->setLineColor(makeNSUIColor(200, 0, 0));
  const auto off = std::make_shared<ChartLimitLine>(30.0);
  // The disabled line stays on the axis but must add no path, which is why one path is expected
  // from two lines.
  off->setEnabled(false);
  chart->yAxis()->addLimitLine(line);
  chart->yAxis()->addLimitLine(off);

  const Recording drawn =
      record([&](QPainter& painter) { chart->yAxisRenderer()->renderLimitLines(&painter); });
  EXPECT_TRUE(drawn.texts.empty());
  const auto paths = drawn.ofKind(Kind::path);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].pen.color(), QColor(200, 0, 0));
  const auto points = corners(paths[0].path);
  ASSERT_EQ(points.size(), 6u) << "five corners and back to the first";
  for (size_t j = 0; j < 5; ++j) {
    // The limit of 50 lies 75 points out, with corners at 270, 342, 54, 126 and 198 degrees once
    // full turns are removed.
    const QPointF expected = ChartUtils::pointOnCircle(center, 50 * factor, 72.0 * j + 270);
    EXPECT_NEAR(points[j].x(), expected.x(), 1e-9);
    EXPECT_NEAR(points[j].y(), expected.y(), 1e-9);
  }
}

TEST_F(RadarAxisRendererTest, CategoryLabelsAreCentredHalfALabelBeyondTheSpokeEnds) {
  const auto x = chart->xAxis();
  x->setDrawLabelsEnabled(true);
  chart->notifyDataSetChanged();  // measures the labels and lays the web out around them
  // Centre and factor are read again because the category labels take up room; the fixture's
  // constants hold only while those labels are off.
  const QPointF c = chart->centerOffsets();
  // The full length of a spoke: the whole axis range in points.
  const double spoke = chart->yRange() * chart->factor();
  ChartTextAttributes attributes;
  attributes.font = x->labelFont();

  const Recording drawn =
      record([&](QPainter& painter) { chart->xAxisRenderer()->renderAxisLabels(&painter); });
  ASSERT_EQ(drawn.texts.size(), 5u);
  const QString first = x->valueFormatter()->stringForValue(0, x.get());
  EXPECT_EQ(drawn.texts[0].text, first);
  // Slice 0's spoke points straight up.
  const QPointF point(c.x(),
                      c.y() - spoke - x->labelRotatedWidth() / 2 - x->labelRotatedHeight() / 2);
  // The expected position is obtained by drawing the same text through the same anchoring
  // function, so the font's own metrics cancel out and just the point is compared.
  const Recording reference = record([&](QPainter& painter) {
    ChartUtils::drawAnchoredText(&painter, first, point, attributes, QPointF(0.5, 0.25), 0);
  });
  EXPECT_NEAR(drawn.texts[0].position.x(), reference.texts[0].position.x(), kTextTolerance);
  EXPECT_NEAR(drawn.texts[0].position.y(), reference.texts[0].position.y(), kTextTolerance);

  x->setDrawLabelsEnabled(false);
  // The renderer looks at the switch when it draws, so no notification is needed.
  EXPECT_TRUE(record([&](QPainter& painter) {
                chart->xAxisRenderer()->renderAxisLabels(&painter);
              }).texts.empty());
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
