/*
 * Checks how scatter charts are painted by recording the drawing calls and comparing their shapes,
 * colours and positions. The first tests drive a shape renderer directly at a fixed point; the
 * fixture then runs the whole scatter renderer against a fake chart with a known scale. There,
 * data must be installed with show() before anything is drawn, and the animator's x phase, held by
 * the chart, carries over from one drawing to the next within a test. The last test looks at what
 * a real scatter view installs by itself.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "chartengine/data/ChartHighlighter.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/scatter/ChevronDownShapeRenderer.h"
#include "chartengine/kinds/scatter/ChevronUpShapeRenderer.h"
#include "chartengine/kinds/scatter/CircleShapeRenderer.h"
#include "chartengine/kinds/scatter/CrossShapeRenderer.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ScatterChartRenderer.h"
#include "chartengine/kinds/scatter/ScatterChartView.h"
#include "chartengine/kinds/scatter/SquareShapeRenderer.h"
#include "chartengine/kinds/scatter/TriangleShapeRenderer.h"
#include "chartengine/kinds/scatter/XShapeRenderer.h"
#include "chartengine/rendering/ChartPainting.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

using Shape = ScatterChartDataSet::Shape;

const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kHole(250, 250, 0);

// Lists the raw path elements, including any that close an outline. Callers therefore ask for at
// least the number of corners they need and compare only the leading points.
std::vector<QPointF> pathPoints(const QPainterPath& path) {
  std::vector<QPointF> points;
  for (int i = 0; i < path.elementCount(); ++i)
    points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
  return points;
}

// One shape of size 10 at (50, 50) in red.
std::vector<Drawn> drawShape(Shape shape, double holeRadius, bool holeColor, double size = 10) {
  // With `holeColor` false the set's own default stays in place, which is how the empty hole is
  // tested. The third argument of renderShape is null, so the shapes have to draw without it.
  const auto set = ScatterChartDataSet::create();
  set->setScatterShape(shape);
  set->setScatterShapeSize(size);
  set->setScatterShapeHoleRadius(holeRadius);
  if (holeColor) set->setScatterShapeHoleColor(makeNSUIColor(kHole));
  return record([&](QPainter* painter) {
    set->shapeRenderer()->renderShape(*painter, *set, nullptr, QPointF(50, 50), kRed);
  });
}

TEST(ScatterShapes, FilledShapesWithoutAHoleAreSolid) {
  // A hole radius of 0 ignores the hole colour; one wider than the shape draws it solid.
  for (const double radius : {0.0, 6.0, -1.0}) {
    SCOPED_TRACE(radius);
    auto drawn = drawShape(Shape::square, radius, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::rects);
    EXPECT_EQ(drawn[0].brush.color(), kRed);
    expectRectNear(drawn[0].rects[0], QRectF(45, 45, 10, 10));

    drawn = drawShape(Shape::circle, radius, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::ellipse);
    EXPECT_EQ(drawn[0].brush.color(), kRed);
    // An outline would straddle the edge and make the circle wider than its size of 10.
    EXPECT_EQ(drawn[0].pen.style(), Qt::NoPen);
    expectRectNear(drawn[0].rects[0], QRectF(45, 45, 10, 10));

    drawn = drawShape(Shape::triangle, radius, true);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].brush.color(), kRed);
    const auto points = pathPoints(drawn[0].path);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[0], QPointF(50, 45));
    EXPECT_EQ(points[1], QPointF(55, 55));
    EXPECT_EQ(points[2], QPointF(45, 55));
  }
}

TEST(ScatterShapes, AHoleLeavesARingAndTakesTheHoleColour) {
  // Radius 3 in a shape of 10: a band 2 wide whose centre line is 8 across.
  const auto square = drawShape(Shape::square, 3, true);
  ASSERT_EQ(square.size(), 2u);
  EXPECT_EQ(square[0].pen.color(), kRed);
  EXPECT_DOUBLE_EQ(square[0].pen.widthF(), 2);
  EXPECT_EQ(square[0].brush.style(), Qt::NoBrush);
  // A pen 2 wide centred on the edge at 46 covers 45 to 47: the ring's outer edge stays on the
  // shape's edge, and its inner edge meets the hole, which starts at 47.
  expectRectNear(square[0].rects[0], QRectF(46, 46, 8, 8));
  EXPECT_EQ(square[1].brush.color(), kHole);
  expectRectNear(square[1].rects[0], QRectF(47, 47, 6, 6));

  const auto circle = drawShape(Shape::circle, 3, true);
  ASSERT_EQ(circle.size(), 2u);
  EXPECT_EQ(circle[0].kind, Kind::ellipse);
  EXPECT_DOUBLE_EQ(circle[0].pen.widthF(), 2);
  EXPECT_EQ(circle[0].brush.style(), Qt::NoBrush);
  expectRectNear(circle[0].rects[0], QRectF(46, 46, 8, 8));
  EXPECT_EQ(circle[1].brush.color(), kHole);
  expectRectNear(circle[1].rects[0], QRectF(47, 47, 6, 6));

  // Without a hole colour the hole stays empty.
  EXPECT_EQ(drawShape(Shape::circle, 3, false).size(), 1u);

  // Radius 2: the inner triangle lies 3 inside, running the other way round.
  const auto triangle = drawShape(Shape::triangle, 2, true);
  ASSERT_EQ(triangle.size(), 2u);
  // Winding fill adds up the directions of the outlines around a point. The outer triangle and the
  // inner one run opposite ways and cancel to 0 inside the hole; running the same way they would
  // add up to 2 and the hole would be filled.
  EXPECT_EQ(triangle[0].path.fillRule(), Qt::WindingFill);
  // The hole is 2 × 2 = 4 across, so the inset is (10 - 4) / 2 = 3: the inner apex drops from 45
  // to 48 and the inner base rises from 55 to 52.
  const std::vector<QPointF> outline = {{50, 45}, {55, 55}, {45, 55}, {50, 45},
                                        {48, 52}, {52, 52}, {50, 48}, {48, 52}};
  const auto points = pathPoints(triangle[0].path);
  ASSERT_GE(points.size(), outline.size());
  for (size_t i = 0; i < outline.size(); ++i)
    EXPECT_EQ(points[i], outline[i]) << i;
  EXPECT_FALSE(triangle[0].path.contains(QPointF(50, 51)));  // the hole is not filled
  EXPECT_TRUE(triangle[0].path.contains(QPointF(50, 46.5)));
  EXPECT_EQ(triangle[1].brush.color(), kHole);
  const auto hole = pathPoints(triangle[1].path);
  ASSERT_GE(hole.size(), 3u);
  // The coloured hole is a path of its own over the same inner corners, starting at the apex like
  // the outer triangle.
  EXPECT_EQ(hole[0], QPointF(50, 48));
  EXPECT_EQ(hole[1], QPointF(52, 52));
  EXPECT_EQ(hole[2], QPointF(48, 52));
}

TEST(ScatterShapes, StrokedShapesIgnoreHolesAndKeepAOnePointLine) {
  // Cross and x reach half the size, 5, from the point. The chevrons reach the full size: their
  // arms span 20 and their tip lies 10 above or below the point.
  const struct {
    Shape shape;
    std::vector<QLineF> lines;
  } cases[] = {
      {Shape::cross, {QLineF(45, 50, 55, 50), QLineF(50, 45, 50, 55)}},
      {Shape::x, {QLineF(45, 45, 55, 55), QLineF(55, 45, 45, 55)}},
      {Shape::chevronUp, {QLineF(50, 40, 60, 50), QLineF(50, 40, 40, 50)}},
      {Shape::chevronDown, {QLineF(50, 60, 60, 50), QLineF(50, 60, 40, 50)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    const auto drawn = drawShape(c.shape, 3, true);
    ASSERT_EQ(drawn.size(), 1u);  // one stroke of two segments
    EXPECT_EQ(drawn[0].lines, c.lines);
    EXPECT_EQ(drawn[0].pen.color(), kRed);
    EXPECT_DOUBLE_EQ(drawn[0].pen.widthF(), 1);
    // Tripling the size must lengthen the strokes without thickening them.
    EXPECT_DOUBLE_EQ(drawShape(c.shape, 0, false, 30)[0].pen.widthF(), 1);
  }
}

// Scatter points over x 0 … 10 and y 0 … 10 on a 200-point square content.
class ScatterRendererTest : public ::testing::Test {
 protected:
  // The content is 200 points for 10 units, 20 points per unit with a margin of 10: x 3 lies at
  // pixel 70, and y 5 at 110, halfway down.
  ScatterRendererTest()
      : chart(
            std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), 0, 10, 0, 10)),
        renderer(chart, chart->animator, chart->handler) {}

  std::shared_ptr<ScatterChartDataSet> scatterSet(
      const std::vector<std::pair<double, double>>& xy) {
    std::vector<ChartDataEntryPtr> entries;
    for (const auto& [x, y] : xy)
      entries.push_back(ChartDataEntry::createWithX(x, y));
    auto set = ScatterChartDataSet::createWithValues(std::move(entries), QStringLiteral("s"));
    // Fewer colours than points, so they are reused in turn.
    set->setColors({makeNSUIColor(kRed), makeNSUIColor(kBlue)});
    return set;
  }
  void show(std::vector<IChartDataSetPtr> sets) {
    chart->setData(ScatterChartData::createWithDataSets(std::move(sets)));
  }
  std::vector<Drawn> drawData() {
    return record([&](QPainter* painter) { renderer.drawData(painter); });
  }
  // Where a point should be painted. It relies on the default shape being a square of size 10,
  // since scatterSet() sets neither shape nor size.
  QRectF square(double x, double y) const {
    const QPointF centre = chart->pixel(x, y);
    return QRectF(centre.x() - 5, centre.y() - 5, 10, 10);
  }

  // Must be declared before `renderer`, which is constructed from the chart's animator and
  // handler.
  std::shared_ptr<FakeChart> chart;
  ScatterChartRenderer renderer;
};

TEST_F(ScatterRendererTest, PointsAlternateColoursAndTheXPhaseLimitsThem) {
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < 10; ++i)
    xy.emplace_back(i, 5);
  show({scatterSet(xy)});
  const auto all = drawData();
  ASSERT_EQ(all.size(), 10u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].brush.color(), i % 2 == 0 ? kRed : kBlue) << i;
    expectRectNear(all[i].rects[0], square(static_cast<double>(i), 5));
  }
  // Ten points times the phase, rounded up: 0.55 gives 5.5 and so 6 points. A negative phase
  // counts as 0 and must not turn into a huge or negative count.
  const struct {
    double phaseX;
    size_t points;
  } cases[] = {{0.5, 5}, {0.55, 6}, {0, 0}, {-0.3, 0}};
  for (const auto& c : cases) {
    chart->animator->setPhaseX(c.phaseX);
    EXPECT_EQ(drawData().size(), c.points) << c.phaseX;
  }
}

TEST_F(ScatterRendererTest, TheFirstPointRightOfTheContentEndsTheSet) {
  // Out of order: the point at 5 after the one at 11 is not drawn; those outside are skipped.
  show({scatterSet({{-1, 5}, {2, 11}, {2, -1}, {3, 5}, {11, 5}, {5, 5}})});
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 1u);
  expectRectNear(drawn[0].rects[0], square(3, 5));
}

TEST_F(ScatterRendererTest, ASetWithoutAShapeRendererIsPassedOverWithALine) {
  const auto first = scatterSet({{1, 1}});
  const auto bare = scatterSet({{2, 2}});
  // The bare set sits in the middle, so the test also shows that the sets after it are still
  // drawn.
  bare->setShapeRenderer(nullptr);
  const auto last = scatterSet({{3, 3}});
  show({first, bare, last});
  // Capturing has to start before the drawing and end right after it; the comparison then also
  // proves that the line is printed just once.
  testing::internal::CaptureStdout();
  const auto drawn = drawData();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "There's no IShapeRenderer specified for ScatterDataSet\n");
  ASSERT_EQ(drawn.size(), 2u);
  expectRectNear(drawn[1].rects[0], square(3, 3));
}

TEST_F(ScatterRendererTest, LabelsStandAboveTheShapes) {
  const auto set = scatterSet({{1, 5}, {4, 2}});
  set->setValueFont(chartSystemFont(12));
  show({set});
  const auto texts =
      ofKind(record([&](QPainter* painter) { renderer.drawValues(painter); }), Kind::text);
  ASSERT_EQ(texts.size(), 2u);
  const QFont font = set->valueFont();
  const double lineHeight = ChartPainting::lineHeight(font);
  // Labels show the y value, here of the point (4, 2), with one decimal.
  EXPECT_EQ(texts[1].text, QStringLiteral("2.0"));
  const QPointF point = chart->pixel(4, 2);
  const QPointF topLeft = textTopLeft(texts[1], font);
  EXPECT_NEAR(topLeft.x(), point.x() - QFontMetricsF(font).horizontalAdvance("2.0") / 2,
              kTextTolerance);
  // The text ends 10 points above the point's centre, which leaves 5 points between it and the
  // square's upper edge.
  EXPECT_NEAR(topLeft.y(), point.y() - 10 - lineHeight, kTextTolerance);

  // One data set of another kind anywhere, visible or not, and no set has labels.
  const auto line = LineChartDataSet::createWithValues({}, QStringLiteral("line"));
  // The two passes treat a foreign set differently. Labels are dropped for all sets as soon as one
  // is present, whereas the points only stumble over it when it is visible, and then the program
  // stops.
  line->setVisible(false);
  show({set, line});
  EXPECT_TRUE(record([&](QPainter* painter) { renderer.drawValues(painter); }).empty());
  EXPECT_EQ(drawData().size(), 2u);  // the invisible one does not stop the points
  line->setVisible(true);
  // The death test runs its statement in a child process, so the fixture can be used afterwards;
  // the next show() replaces the offending data.
  EXPECT_DEATH(drawData(),
               "Datasets for ScatterChartRenderer must conform to IScatterChartDataSet");

  show({scatterSet({})});  // an empty set: its window holds no entry
  EXPECT_TRUE(record([&](QPainter* painter) { renderer.drawValues(painter); }).empty());
}

TEST_F(ScatterRendererTest, HighlightsDrawTheirCrossHairUntilTheAnimationPassesThem) {
  const auto set = scatterSet({{2, 4}, {8, 6}});
  set->setHighlightColor(makeNSUIColor(kBlue));
  show({set});
  const auto near = std::make_shared<Highlight>(2.0, 4.0, 0.0, 0.0, 0, AxisDependency::left);
  const auto far = std::make_shared<Highlight>(8.0, 6.0, 0.0, 0.0, 0, AxisDependency::left);
  // Data set index 3 does not exist, as only one set is shown; such a highlight must be passed
  // over quietly.
  const auto missing = std::make_shared<Highlight>(2.0, 4.0, 0.0, 0.0, 3, AxisDependency::left);
  chart->animator->setPhaseX(0.6);  // chartXMax × phaseX = 6
  const auto lines = allLinesOf(record([&](QPainter* painter) {
    renderer.drawHighlighted(painter, {near, far, missing});
  }));
  const QPointF point = chart->pixel(2, 4);
  // The vertical line comes first, then the horizontal one. Both cross the whole content from 10
  // to 210 and meet at (50, 130), the pixel for (2, 4).
  EXPECT_EQ(lines, (std::vector<QLineF>{QLineF(point.x(), 10, point.x(), 210),
                                        QLineF(10, point.y(), 210, point.y())}));
  EXPECT_EQ(QPointF(near->drawX(), near->drawY()), point);
  // x 8 lies beyond the limit of 6, so this highlight is skipped before its draw position is
  // written and keeps the initial 0.
  EXPECT_EQ(far->drawX(), 0);
  EXPECT_EQ(missing->drawX(), 0);

  // With both indicators off the position is still recorded.
  chart->animator->setPhaseX(1);
  // The position does not depend on the lines being drawn, so code that reads it from the
  // highlight works with the indicators off.
  set->setDrawHighlightIndicators(false);
  EXPECT_TRUE(allLinesOf(record([&](QPainter* painter) {
                renderer.drawHighlighted(painter, {far});
              })).empty());
  EXPECT_EQ(QPointF(far->drawX(), far->drawY()), chart->pixel(8, 6));
}

TEST(ScatterChartView, InstallsTheScatterRendererAndTheDefaultHighlighter) {
  const auto view = ui::View::create<ScatterChartView>(QRectF(0, 0, 200, 200));
  EXPECT_TRUE(std::dynamic_pointer_cast<ScatterChartRenderer>(view->renderer()));
  const auto highlighter = view->highlighter();
  ASSERT_TRUE(highlighter);
  const IChartHighlighter& installed = *highlighter;
  // typeid on the dereferenced object compares the exact class; a dynamic cast would also accept a
  // subclass.
  EXPECT_EQ(typeid(installed), typeid(ChartHighlighter));
  EXPECT_FALSE(view->scatterData());
  const auto data = ScatterChartData::create();
  view->setData(data);
  EXPECT_EQ(view->scatterData(), data);
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
