/*
 * Records what the pie renderer paints and compares shapes, colours and text positions with
 * figures worked out from a circle of radius 100. setValues() builds the data set, hands it to the
 * chart and checks the circle, so it has to come before any drawing. Each test then runs single
 * drawing steps through record() and picks the paths, ellipses or texts it needs. Angles are in
 * degrees, clockwise from 0 at the right, and the slices start at 270, the top, unless a test
 * turns the chart.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <limits>
#include <vector>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartRenderer.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/viewport/Animator.h"
#include "drawing_record.h"

namespace chartengine {
namespace circular_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QPointF kCenter(120, 120);
constexpr double kRadius = 100;
// Text runs are placed in 64ths of a point.
constexpr double kTextTolerance = 1.0 / 32.0;

// "v" and the value it was given, and every value it was given.
class RecordingFormatter : public IChartValueFormatter {
 public:
  QString stringForValue(double value, const std::shared_ptr<ChartDataEntry>&, qint64,
                         ViewPortHandler*) override {
    values.push_back(value);
    return QStringLiteral("v") + QString::number(value);
  }
  // The list grows with every formatted value, so a test that reads it clears it just before the
  // drawing it is about.
  std::vector<double> values;
};

// A pie of radius 100 about (120, 120): a 240-point view keeping 20 points for the selection
// shift.
class PieRendererTest : public ::testing::Test {
 protected:
  void setValues(const std::vector<double>& values, double sliceSpace = 0) {
    std::vector<ChartDataEntryPtr> entries;
    const char* labels[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < values.size(); ++i)
      entries.push_back(PieChartDataEntry::createWithValue(values[i], QString(labels[i % 4])));
    set = PieChartDataSet::createWithValues(std::move(entries), QStringLiteral("pie"));
    // The three colours differ, so the brush of a recorded path tells which slice it is.
    set->setColors({makeNSUIColor(200, 0, 0), makeNSUIColor(0, 200, 0), makeNSUIColor(0, 0, 200)});
    set->setSliceSpace(sliceSpace);
    // The shift decides the radius: half of 240 less 20 leaves 100, while the default shift of 18
    // would leave 102 and upset every figure below.
    set->setSelectionShift(20);
    set->setValueFormatter(formatter);
    chart->setData(PieChartData::createWithDataSet(set));
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_EQ(chart->centerCircleBox(), kCenter);
    ASSERT_EQ(chart->radius(), kRadius);
  }

  // The cast is unchecked and relies on the view having a PieChartRenderer as its renderer.
  PieChartRenderer& renderer() { return static_cast<PieChartRenderer&>(*chart->renderer()); }

  // Runs the data step alone and keeps its filled paths in drawing order, so index i is the i-th
  // slice that was really painted, not the i-th entry.
  std::vector<Recording::Drawn> slices() {
    return record([&](QPainter& painter) { renderer().drawData(&painter); }).ofKind(Kind::path);
  }

  std::shared_ptr<PieChartView> chart = [] {
    auto view = ui::View::create<PieChartView>(QRectF(0, 0, 240, 240));
    view->legend()->setEnabled(false);
    return view;
  }();
  std::shared_ptr<PieChartDataSet> set;
  std::shared_ptr<RecordingFormatter> formatter = std::make_shared<RecordingFormatter>();
};

double distance(QPointF a, QPointF b) {
  return QLineF(a, b).length();
}

TEST_F(PieRendererTest, TwoEqualSlicesKeepHalfTheGapFromTheirCommonEdge) {
  // Each slice takes 180 degrees: the first is the right half, from the top down, and the second
  // the left half.
  setValues({1, 1}, 4);
  EXPECT_EQ(renderer().getSliceSpace(*set), 4);
  for (bool hole : {false, true}) {
    chart->setDrawHoleEnabled(hole);
    const auto drawn = slices();
    ASSERT_EQ(drawn.size(), 2u);
    // The slices meet on the vertical through the centre; each straight edge runs 2 points
    // beside it, on the slice's own side (to within the arc's bulge over the gap).
    for (size_t i = 0; i < 2; ++i) {
      const double edgeX = i == 0 ? 122 : 118;
      const auto points = corners(drawn[i].path);
      ASSERT_GE(points.size(), 3u);
      for (const QPointF& corner : points) {
        EXPECT_NEAR(corner.x(), edgeX, 1e-3) << "hole " << hole << ", slice " << i;
        const double fromCenter = distance(corner, kCenter);
        if (hole) {
          // With the hole on, the inner corners lie on its edge at 50, half of the radius.
          EXPECT_TRUE(std::fabs(fromCenter - kRadius) < 1e-9 || std::fabs(fromCenter - 50) < 1e-9)
              << fromCenter;
        } else {
          // Without a hole the straight side of a half circle does not pass through the centre. It
          // passes beside it at half the gap, 4 / 2 = 2 points.
          EXPECT_TRUE(std::fabs(fromCenter - kRadius) < 1e-9 || std::fabs(fromCenter - 2) < 1e-3)
              << fromCenter;
        }
      }
      EXPECT_EQ(drawn[i].path.fillRule(), Qt::OddEvenFill);
      EXPECT_EQ(drawn[i].brush.color(), *set->colorAt(static_cast<qint64>(i)));
    }
    // The gap trims the straight sides only, so the arcs still reach 120 + 100 = 220 and 120 - 100
    // = 20.
    EXPECT_NEAR(drawn[0].path.boundingRect().right(), 220, 0.05) << "the outer arc reaches the rim";
    EXPECT_NEAR(drawn[1].path.boundingRect().left(), 20, 0.05);
  }
}

TEST_F(PieRendererTest, TheGapIsDroppedWhenTheThinnestSliceIsNarrowerThanIt) {
  // One part in 200 is 1.8 degrees, about 3.1 points along the rim and so less than the gap of 4.
  // The gap then becomes 0 for the whole set, not just for the thin slice.
  setValues({1, 199}, 4);
  EXPECT_EQ(renderer().getSliceSpace(*set), 0);
  chart->setDrawHoleEnabled(false);
  const auto drawn = slices();
  ASSERT_EQ(drawn.size(), 2u);
  const auto thin = corners(drawn[0].path);
  EXPECT_NEAR(thin.front().x(), 120, 1e-9) << "the first slice starts straight up";
  EXPECT_NEAR(thin.front().y(), 20, 1e-9);
  // The last corner but one is the inner end of the slice, and with no gap it is the centre
  // itself.
  EXPECT_NEAR(distance(thin[thin.size() - 2], kCenter), 0, 1e-9) << "and runs to the centre";
}

TEST_F(PieRendererTest, ASliceOfMoreThanHalfTheCircleRunsToTheCentreWithItsArcShortened) {
  // The slices take 90 and 270 degrees, so the second begins at 270 + 90.
  setValues({1, 3}, 4);
  chart->setDrawHoleEnabled(false);
  const auto drawn = slices();
  ASSERT_EQ(drawn.size(), 2u);
  const auto large = corners(drawn[1].path);
  // Turns the gap of 4 points into an angle: one degree of the rim is about 1.745 points, so the
  // gap is about 2.29 degrees and the arc begins half of that, about 1.15 degrees, late.
  const double gapAngle = 4 / (kRadius * M_PI / 180);
  const QPointF start = ChartUtils::pointOnCircle(kCenter, kRadius, 270 + 90 + gapAngle / 2);
  EXPECT_NEAR(large.front().x(), start.x(), 1e-9);
  EXPECT_NEAR(large.front().y(), start.y(), 1e-9);
  // Past 180 degrees the inner end is the centre, unlike the half circles above, whose inner end
  // keeps 2 points away from it.
  EXPECT_NEAR(distance(large[large.size() - 2], kCenter), 0, 1e-9);
}

TEST_F(PieRendererTest, ZeroValuesAreNotFilledAndALoneVisibleSliceHasNoGap) {
  setValues({0, 5, 0}, 4);
  chart->setDrawHoleEnabled(false);
  const auto drawn = slices();
  // The two zero entries leave no path at all, so the only path recorded belongs to entry 1.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].brush.color(), *set->colorAt(1));
  EXPECT_NEAR(drawn[0].path.boundingRect().width(), 200, 0.05) << "the whole circle";
  const auto points = corners(drawn[0].path);
  // With no visible neighbour the gap of 4 is not applied: the arc begins exactly at the top, not
  // half a gap later.
  EXPECT_NEAR(points.front().x(), 120, 1e-9);
  EXPECT_NEAR(points.front().y(), 20, 1e-9);
}

TEST_F(PieRendererTest, AtHalfThePhaseYEveryAngleFromTheRotationIsHalved) {
  setValues({1, 1, 2});
  chart->setDrawHoleEnabled(false);
  // The full offsets from the rotation are 0, 90 and 180 degrees, and the phase halves them to 0,
  // 45 and 90. The rotation of 270 itself is not scaled. The slices have no gap, so their first
  // corners lie exactly on these angles.
  chart->chartAnimator()->setPhaseY(0.5);
  const auto drawn = slices();
  ASSERT_EQ(drawn.size(), 3u);
  const double starts[] = {270, 270 + 45, 270 + 90};
  for (size_t i = 0; i < 3; ++i) {
    const QPointF expected = ChartUtils::pointOnCircle(kCenter, kRadius, starts[i]);
    const QPointF start = corners(drawn[i].path).front();
    EXPECT_NEAR(start.x(), expected.x(), 1e-9) << i;
    EXPECT_NEAR(start.y(), expected.y(), 1e-9) << i;
  }
}

TEST_F(PieRendererTest, AHighlightedSliceIsPushedOutAndDrawnOnce) {
  setValues({1, 1, 2});
  // Entry 2 has half of the sum of 4 and covers the left half of the circle, which is why the left
  // edge of its path shows the larger radius below.
  const auto highlight = std::make_shared<Highlight>(2.0, 2.0, 0.0, 0.0, 0, AxisDependency::left);
  chart->highlightValues({highlight});
  // The data step leaves the highlighted slice out, and drawHighlighted() paints it. Both steps
  // are needed for a full pie.
  EXPECT_EQ(slices().size(), 2u) << "the slices around it";

  const auto pushed = record([&](QPainter& painter) {
                        renderer().drawHighlighted(&painter, chart->highlighted());
                      }).ofKind(Kind::path);
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0].brush.color(), *set->colorAt(2));
  EXPECT_NEAR(pushed[0].path.boundingRect().left(), kCenter.x() - 120, 0.05)
      << "the radius grows by the selection shift";
  // The outer corners move from 100 to 120 and the inner ones stay at 50, so the slice gets longer
  // and does not slide away from the centre.
  for (const QPointF& corner : corners(pushed[0].path)) {
    const double fromCenter = distance(corner, kCenter);
    EXPECT_TRUE(std::fabs(fromCenter - 120) < 1e-6 || std::fabs(fromCenter - 50) < 1e-6)
        << "the inner edge stays at the hole: " << fromCenter;
  }

  // None of these names a slice: x below 0, NaN, x just past the last index 2, and data set 1
  // where only 0 exists. The renderer does look at the data set index, although
  // entryForHighlight() on the data does not.
  const std::vector<std::shared_ptr<Highlight>> nothing = {
      std::make_shared<Highlight>(-1.0, 0), std::make_shared<Highlight>(kNaN, 0),
      std::make_shared<Highlight>(3.0, 0), std::make_shared<Highlight>(1.0, 1)};
  EXPECT_TRUE(record([&](QPainter& painter) {
                renderer().drawHighlighted(&painter, nothing);
              }).drawn.empty());
}

TEST_F(PieRendererTest, InsideTextsSitOnTheLabelRadiusValueAboveLabel) {
  setValues({1, 1});
  for (bool hole : {true, false}) {
    chart->setDrawHoleEnabled(hole);
    // With a hole the texts sit midway between its edge at 50 and the rim at 100. Without one they
    // sit 30 points in from the rim.
    const double labelRadius = hole ? 75 : 70;
    const Recording device = record([&](QPainter& painter) { renderer().drawValues(&painter); });
    ASSERT_EQ(device.texts.size(), 4u);
    ChartTextAttributes attributes;
    attributes.font = set->valueFont();
    const double lineHeight = ChartPainting::lineHeight(attributes.font);
    // Slice 0 points right of the centre, slice 1 left.
    const QPointF right = kCenter + QPointF(labelRadius, -lineHeight);
    const QPointF left = kCenter + QPointF(-labelRadius, -lineHeight);
    const struct {
      QString text;
      QPointF point;
    } expected[] = {{QStringLiteral("v1"), right},
                    {QStringLiteral("A"), right + QPointF(0, lineHeight)},
                    {QStringLiteral("v1"), left},
                    {QStringLiteral("B"), left + QPointF(0, lineHeight)}};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(device.texts[i].text, expected[i].text);
      // The expected position comes from recording the same text with the same font and alignment,
      // so the comparison does not depend on the metrics of the installed font.
      const QPointF reference = recordedTextPosition(expected[i].text, expected[i].point,
                                                     NSTextAlignment::center, attributes);
      EXPECT_NEAR(device.texts[i].position.x(), reference.x(), kTextTolerance)
          << i << " hole " << hole;
      EXPECT_NEAR(device.texts[i].position.y(), reference.y(), kTextTolerance)
          << i << " hole " << hole;
    }
  }
}

TEST_F(PieRendererTest, OutsideTextsHangOnValueLinesLeftFromNinetyToTwoSeventyInclusive) {
  setValues({1, 1});
  set->setYValuePosition(PieChartDataSet::ValuePosition::outsideSlice);
  // With the entry labels off, each slice gives one text, its value, and one line.
  chart->setDrawEntryLabelsEnabled(false);
  chart->setRotationAngle(0);  // slice 0 points down (90), slice 1 up (270): both left
  ChartTextAttributes attributes;
  attributes.font = set->valueFont();
  const double lineHeight = ChartPainting::lineHeight(attributes.font);
  const double labelRadius = 75;

  const Recording device = record([&](QPainter& painter) { renderer().drawValues(&painter); });
  const auto lines = device.ofKind(Kind::path);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(device.texts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const double direction = i == 0 ? 1 : -1;  // down, up
    // The line starts three quarters of the way from the hole to the rim: 50 + 0.75 * 50 = 87.5
    // points from the centre.
    const QPointF pt0 = kCenter + QPointF(0, direction * (50 * 0.75 + 50));
    // The bend lies at the label radius plus the first part's length of 0.3 of it: 75 * 1.3 = 97.5
    // points.
    const QPointF pt1 = kCenter + QPointF(0, direction * labelRadius * 1.3);
    // The second part runs level to the left for 0.4 of the label radius, 30 points.
    const QPointF pt2 = pt1 - QPointF(labelRadius * 0.4, 0);  // |sin| = 1: the full length
    const auto points = corners(lines[i].path);
    ASSERT_EQ(points.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const QPointF expected = std::array<QPointF, 3>{pt0, pt1, pt2}[k];
      EXPECT_NEAR(points[k].x(), expected.x(), 1e-6) << i << ", " << k;
      EXPECT_NEAR(points[k].y(), expected.y(), 1e-6) << i << ", " << k;
    }
    EXPECT_EQ(lines[i].pen.color(), QColor(0, 0, 0));
    // The text ends 5 points left of the line's end and begins half a line height above it, which
    // centres it on the line.
    const QPointF reference =
        recordedTextPosition(QStringLiteral("v1"), pt2 + QPointF(-5, -lineHeight + lineHeight / 2),
                             NSTextAlignment::right, attributes);
    EXPECT_NEAR(device.texts[i].position.x(), reference.x(), kTextTolerance);
    EXPECT_NEAR(device.texts[i].position.y(), reference.y(), kTextTolerance);
  }

  // Pointing along x the second segment has no length; without a line colour nothing is
  // stroked but the texts stay where they were.
  chart->setRotationAngle(270);  // slice 0 points right, slice 1 left
  set->setValueLineColor(nullptr);
  const Recording sideways = record([&](QPainter& painter) { renderer().drawValues(&painter); });
  EXPECT_TRUE(sideways.ofKind(Kind::path).empty());
  ASSERT_EQ(sideways.texts.size(), 2u);
  const QPointF pt1 = kCenter + QPointF(labelRadius * 1.3, 0);
  // On the right side the text is aligned left and begins 5 points past the bend, which is also
  // where the line would end.
  const QPointF reference = recordedTextPosition(
      QStringLiteral("v1"), pt1 + QPointF(5, -lineHeight / 2), NSTextAlignment::left, attributes);
  EXPECT_NEAR(sideways.texts[0].position.x(), reference.x(), kTextTolerance);
  EXPECT_NEAR(sideways.texts[0].position.y(), reference.y(), kTextTolerance);
}

TEST_F(PieRendererTest, PercentValuesAreSharesOfTheSum) {
  setValues({1, 3});
  chart->setUsePercentValuesEnabled(true);
  formatter->values.clear();
  record([&](QPainter& painter) { renderer().drawValues(&painter); });
  // The shares of the sum of 4 are 1 / 4 and 3 / 4, and the formatter is given them as 25 and 75,
  // not as fractions.
  EXPECT_EQ(formatter->values, (std::vector<double>{25, 75}));

  // The values cancel out to a sum of 0. Dividing by it would give infinities, so both shares have
  // to come out as 0. Percent values are still switched on from above.
  setValues({2, -2});
  formatter->values.clear();
  record([&](QPainter& painter) { renderer().drawValues(&painter); });
  EXPECT_EQ(formatter->values, (std::vector<double>{0, 0})) << "no sum, no share";
}

TEST_F(PieRendererTest, TheHoleAndItsTranslucentRing) {
  setValues({1, 1});
  // Only phase X is halved and phase Y stays at 1, so the product is 0.5. The phase fades the ring
  // but leaves the size of the hole as it is.
  chart->chartAnimator()->setPhaseX(0.5);
  Recording device = record([&](QPainter& painter) { renderer().drawHole(&painter); });
  const auto hole = device.ofKind(Kind::ellipse);
  ASSERT_EQ(hole.size(), 1u);
  // The hole has half the radius, 50, so its box starts at 120 - 50 = 70 and is 100 wide.
  EXPECT_EQ(hole[0].rects[0], QRectF(70, 70, 100, 100));
  EXPECT_EQ(hole[0].brush.color(), QColor(255, 255, 255));
  const auto ring = device.ofKind(Kind::path);
  ASSERT_EQ(ring.size(), 1u);
  // With the odd-even rule an inner circle in the path cuts the hole out of the ring, so the ring
  // does not tint it.
  EXPECT_EQ(ring[0].path.fillRule(), Qt::OddEvenFill);
  EXPECT_NEAR(ring[0].path.boundingRect().width(), 110, 1e-6);
  EXPECT_DOUBLE_EQ(ring[0].opacity, 0.5) << "the phases multiplied";

  chart->setHoleColor(makeNSUIColor(QColor(Qt::transparent)));
  // At 0.5 the ring's outer radius equals the hole's, so there is no band left to fill.
  chart->setTransparentCircleRadiusPercent(0.5);
  device = record([&](QPainter& painter) { renderer().drawHole(&painter); });
  EXPECT_TRUE(device.drawn.empty()) << "a clear hole and a ring no wider than the hole";
}

TEST_F(PieRendererTest, TheCentreTextIsLaidOutInItsShareOfTheHoleAndClippedToIt) {
  setValues({1, 1});
  chart->setCenterText(QStringLiteral("总资产"));
  // Half of the hole's 100-point box is a 50-point box in its middle, from 95 to 145 in both
  // directions.
  chart->setCenterTextRadiusPercent(0.5);
  for (double shift : {0.0, 10.0}) {
    chart->setCenterTextOffset(QPointF(shift, 0));
    const Recording device =
        record([&](QPainter& painter) { renderer().drawCenterText(&painter); });
    ASSERT_EQ(device.texts.size(), 1u);
    const auto& text = device.texts[0];
    EXPECT_TRUE(text.clipEnabled);
    // The clip is the box of the whole hole, wider than the text's box, and the offset moves it
    // together with the text.
    EXPECT_EQ(text.clip.boundingRect(), QRectF(70 + shift, 70, 100, 100));
    // Centred in the 50 × 50 box in the middle of the hole.
    const QSizeF size = chart->centerAttributedText()->boundingSize(QSizeF(50, 50));
    EXPECT_NEAR(text.position.x(), 95 + shift + (50 - size.width()) / 2, kTextTolerance);
    // The height is only bounded by the box, from 95 to 145, and not compared with an exact
    // figure.
    EXPECT_GT(text.position.y(), 95);
    EXPECT_LT(text.position.y(), 145);
  }
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
