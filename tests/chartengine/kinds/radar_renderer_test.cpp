/*
 * Checks what the radar renderer paints by recording the painter calls and reading back paths,
 * lines and texts. Expected points come from one formula: value times factor as the distance from
 * the centre, and 270 degrees plus index times slice angle as the direction. The slice angle is a
 * full turn divided by the entry count of the longest set, so shorter sets share the same spokes.
 * Drawing a highlight also writes the point it found back into the highlight, which is how a
 * marker learns its place. The fixed centre and the default factor hold for the helper's chart
 * with category labels off and the radial axis ending at 100.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <limits>
#include <vector>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartRenderer.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Animator.h"
#include "drawing_record.h"
#include "radar_test_support.h"

namespace chartengine {
namespace circular_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTextTolerance = 1.0 / 32.0;
const QPointF kCenter(150, 150);

// The default factor is 150 points over a range of 100, so a value of 40 lies 60 points from the
// centre. Charts with another axis end must pass their own factor.
QPointF corner(double value, double angle, double factor = 1.5) {
  return ChartUtils::pointOnCircle(kCenter, value * factor, angle);
}

// ASSERT_EQ returns from this helper alone, which keeps the loop within bounds; the calling test
// carries on after a size mismatch.
void expectPoints(const std::vector<QPointF>& actual, const std::vector<QPointF>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << i;
    EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << i;
  }
}

// The cast is unchecked and relies on the radar view creating this type of renderer. The reference
// is valid for as long as the chart lives.
RadarChartRenderer& rendererOf(RadarChartView& chart) {
  return static_cast<RadarChartRenderer&>(*chart.renderer());
}

// Six entries set the slice angle to 60 degrees. The four values reach 270, 330, 30 and 90, and
// the outline then passes through the centre on its way back, so the missing values aren't bridged
// by a straight edge.
TEST(RadarRendererTest, AShorterDataSetClosesThroughTheCentre) {
  const auto six = radarValues({10, 20, 30, 40, 50, 60});
  const auto four = radarValues({40, 40, 40, 40});
  const auto chart = radarChart({six, four});
  const Recording drawn = record([&](QPainter& painter) { rendererOf(*chart).drawData(&painter); });
  const auto outlines = drawn.ofKind(Kind::path);
  ASSERT_EQ(outlines.size(), 2u);
  expectPoints(corners(outlines[1].path), {corner(40, 270), corner(40, 330), corner(40, 30),
                                           corner(40, 90), kCenter, corner(40, 270)});
  EXPECT_EQ(corners(outlines[0].path).size(), 7u) << "six corners, closed";
}

// With slices of 90 degrees the missing entry 1 would sit at 0 degrees. Its neighbours keep their
// own directions, 270 and 90, and are joined directly; the outline doesn't dip to the centre as it
// does for a short set.
TEST(RadarRendererTest, AValueThatIsNotANumberIsLeftOutAndItsNeighboursJoined) {
  const auto chart = radarChart({radarValues({20, kNaN, 40, 60})});
  const auto outlines =
      record([&](QPainter& painter) { rendererOf(*chart).drawData(&painter); }).ofKind(Kind::path);
  ASSERT_EQ(outlines.size(), 1u);
  expectPoints(corners(outlines[0].path),
               {corner(20, 270), corner(40, 90), corner(60, 180), corner(20, 270)});
}

// At full opacity the fill is the one path drawn. At 0.5 a second path follows in the set's own
// colour.
TEST(RadarRendererTest, AnOpaqueFillHasNoOutline) {
  const auto set = radarValues({20, 40, 60});
  set->setColor(makeNSUIColor(0, 0, 200));
  set->setFillColor(makeNSUIColor(0, 200, 0));
  set->setDrawFilledEnabled(true);
  const auto chart = radarChart({set});
  const struct {
    double fillAlpha;
    bool outline;
  } cases[] = {{1, false}, {0.5, true}};
  for (const auto& c : cases) {
    set->setFillAlpha(c.fillAlpha);
    const auto paths = record([&](QPainter& painter) {
                         rendererOf(*chart).drawData(&painter);
                       }).ofKind(Kind::path);
    ASSERT_EQ(paths.size(), c.outline ? 2u : 1u) << c.fillAlpha;
    QColor fill(0, 200, 0);
    fill.setAlphaF(static_cast<float>(c.fillAlpha));
    EXPECT_EQ(paths[0].brush.color(), fill);
    if (c.outline) {
      EXPECT_EQ(paths[1].pen.color(), QColor(0, 0, 200));
      EXPECT_EQ(paths[1].brush.style(), Qt::NoBrush);
      // The fill's transparency must not carry over to the outline drawn after it.
      EXPECT_EQ(paths[1].opacity, 1);
    }
  }
}

// A top of 40 gives rings at 0, 20, 40 and 60. Skipping one spoke after each drawn one leaves 0, 2
// and 4, which are 120 degrees apart, while rings keep all six sides.
TEST(RadarRendererTest, TheWebSkipsSpokesButNotRingSegments) {
  const auto chart = radarChart({radarValues({10, 20, 30, 40, 50, 60})}, 40);  // rings 0 … 60
  chart->setSkipWebLineCount(1);
  // The range ends at 60 here, so the factor is 2.5 and not the default of corner().
  const double factor = chart->factor();
  ASSERT_EQ(factor, 150.0 / 60);
  const Recording drawn = record([&](QPainter& painter) { rendererOf(*chart).drawWeb(&painter); });
  const auto lines = drawn.allLines();
  ASSERT_EQ(lines.size(), 3u + 4 * 6) << "spokes 0, 2 and 4; four rings of six segments";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].p1(), kCenter);
    const QPointF end = corner(60, 270 + 120.0 * i, factor);
    EXPECT_NEAR(lines[i].p2().x(), end.x(), 1e-9);
    EXPECT_NEAR(lines[i].p2().y(), end.y(), 1e-9);
  }
  // A hexagon's side is its radius; the ring at the axis minimum is the centre itself.
  for (size_t i = 3; i < lines.size(); ++i) {
    // The integer division groups the segments in sixes after the three spokes. Segment 9 is the
    // first of ring 1, so its length is 20 × 2.5 = 50 points. This relies on rings being drawn
    // from the centre outwards.
    const double ring = 20.0 * static_cast<double>((i - 3) / 6);
    EXPECT_NEAR(lines[i].length(), ring * factor, 1e-9) << i;
  }

  const auto strokes = drawn.ofKind(Kind::lines);
  ASSERT_FALSE(strokes.empty());
  // The web's transparency is set on the painter, not in the pen colour. Spokes come first with
  // the wider pen, rings last with the thinner one.
  EXPECT_DOUBLE_EQ(strokes.front().opacity, 150.0 / 255.0);
  EXPECT_EQ(strokes.front().pen.widthF(), 1.5);
  EXPECT_EQ(strokes.back().pen.widthF(), 0.75);

  // Without data sets there are no entries to divide the circle by, and nothing must be drawn.
  const auto empty = radarChart({});
  EXPECT_TRUE(
      record([&](QPainter& painter) { rendererOf(*empty).drawWeb(&painter); }).allLines().empty());
}

TEST(RadarRendererTest, ValueTextsAreCentredJustAboveTheirCorners) {
  const auto set = radarValues({20, 40});
  set->setDrawValuesEnabled(true);
  const auto chart = radarChart({set});
  const Recording drawn =
      record([&](QPainter& painter) { rendererOf(*chart).drawValues(&painter); });
  ASSERT_EQ(drawn.texts.size(), 2u);
  ChartTextAttributes attributes;
  attributes.font = set->valueFont();
  const double lineHeight = ChartPainting::lineHeight(attributes.font);
  for (size_t j = 0; j < 2; ++j) {
    // Two entries lie opposite each other: 20 is 30 points above the centre and 40 is 60 points
    // below it. Both texts still go above their corner, 5 points plus a line height, rather than
    // outwards from the centre.
    const QPointF vertex = corner(j == 0 ? 20 : 40, 270 + 180.0 * j);
    const QPointF reference =
        recordedTextPosition(drawn.texts[j].text, vertex - QPointF(0, 5 + lineHeight),
                             NSTextAlignment::center, attributes);
    EXPECT_NEAR(drawn.texts[j].position.x(), reference.x(), kTextTolerance);
    EXPECT_NEAR(drawn.texts[j].position.y(), reference.y(), kTextTolerance);
  }
}

TEST(RadarRendererTest, DataSetsOfAnotherKindAreLeftOut) {
  const auto radar = radarValues({20, 40, 60});
  radar->setDrawValuesEnabled(true);
  const auto line = LineChartDataSet::createWithValues(
      {ChartDataEntry::createWithX(0, 30), ChartDataEntry::createWithX(1, 50)},
      QStringLiteral("line"));
  const auto chart = radarChart({line, radar});
  const Recording drawn = record([&](QPainter& painter) {
    rendererOf(*chart).drawData(&painter);
    rendererOf(*chart).drawValues(&painter);
    // The highlight points at set 0, the line set, so the renderer has to check the set's type
    // here as well before using it.
    rendererOf(*chart).drawHighlighted(&painter, {std::make_shared<Highlight>(1.0, 0)});
  });
  EXPECT_EQ(drawn.ofKind(Kind::path).size(), 1u);
  EXPECT_EQ(drawn.texts.size(), 3u);
  EXPECT_TRUE(drawn.allLines().empty());
}

// Entry 1 of 4 lies at 270 + 90 degrees, which is straight to the right. The value 40 puts the
// point 60 points out, at (210, 150).
TEST(RadarRendererTest, AHighlightDrawsItsLinesAndCircleAndTellsTheMarkerWhere) {
  const auto set = radarValues({20, 40, 60, 80});
  set->setDrawHighlightCircleEnabled(true);
  set->setColor(makeNSUIColor(0, 0, 200));
  set->setHighlightColor(makeNSUIColor(200, 0, 0));
  const auto chart = radarChart({set});
  const auto highlight = std::make_shared<Highlight>(1.0, 40.0, 0.0, 0.0, 0, AxisDependency::left);
  const Recording drawn =
      record([&](QPainter& painter) { rendererOf(*chart).drawHighlighted(&painter, {highlight}); });
  const QPointF point = corner(40, 0);
  EXPECT_NEAR(highlight->drawX(), point.x(), 1e-9);
  EXPECT_NEAR(highlight->drawY(), point.y(), 1e-9);

  const auto lines = drawn.allLines();
  ASSERT_EQ(lines.size(), 2u) << "vertical and horizontal";
  EXPECT_NEAR(lines[0].x1(), point.x(), 1e-9);
  EXPECT_NEAR(lines[1].y1(), point.y(), 1e-9);
  EXPECT_EQ(drawn.ofKind(Kind::lines)[0].pen.color(), QColor(200, 0, 0));

  const auto paths = drawn.ofKind(Kind::path);
  ASSERT_EQ(paths.size(), 2u) << "the ring, then its outline";
  EXPECT_EQ(paths[0].brush.color(), QColor(255, 255, 255));
  // The set has no stroke colour, so the outline falls back to its first colour, with the default
  // stroke alpha of 0.3.
  QColor stroke(0, 0, 200);
  stroke.setAlphaF(0.3f);
  EXPECT_EQ(paths[1].pen.color(), stroke) << "the first colour at the stroke alpha";
  EXPECT_EQ(paths[1].pen.widthF(), 2);

  // At a quarter of the animation 4 × 0.25 = 1 entry is shown, so index 1 is still hidden and
  // neither lines nor circle may appear.
  chart->chartAnimator()->setPhaseX(0.25);  // entry 1 of 4 not yet revealed
  EXPECT_TRUE(record([&](QPainter& painter) {
                rendererOf(*chart).drawHighlighted(&painter, {highlight});
              }).drawn.empty());
}

// Two ellipses in one odd-even path make a ring, because the inner area is covered twice and so
// left unfilled. An inner radius of 0 adds no second ellipse, and the result is a full disc.
TEST(RadarRendererTest, TheHighlightCircleIsARingOrADisc) {
  // The chart merely supplies a renderer; the circle is drawn at a point of its own.
  const auto chart = radarChart({radarValues({1})});
  const QPointF point(40, 60);
  const struct {
    double inner;
    int ellipses;
  } cases[] = {{3, 2}, {0, 1}};
  for (const auto& c : cases) {
    const auto paths = record([&](QPainter& painter) {
                         rendererOf(*chart).drawHighlightCircle(
                             &painter, point, c.inner, 4, makeNSUIColor(255, 255, 255), nullptr, 2);
                       }).ofKind(Kind::path);
    ASSERT_EQ(paths.size(), 1u) << "no outline without a stroke colour";
    EXPECT_EQ(paths[0].path.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(paths[0].path.toSubpathPolygons().size(), static_cast<size_t>(c.ellipses));
    EXPECT_EQ(paths[0].path.boundingRect(), QRectF(36, 56, 8, 8));
    // A point 3.5 from the middle lies between the radii 3 and 4, so it is filled in both cases,
    // while the middle itself is filled in the disc alone.
    EXPECT_TRUE(paths[0].path.contains(QPointF(point.x() + 3.5, point.y())));
    EXPECT_EQ(paths[0].path.contains(point), c.inner == 0);
  }
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
