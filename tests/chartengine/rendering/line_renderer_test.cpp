/*
 * Tests how LineChartRenderer turns a LineChartDataSet into strokes and fills: straight, stepped
 * and curved lines, several colours, fill outlines and animation phases. The helpers put a set
 * into the chart, run drawData() on a RecordingDevice and return either the bare segments or the
 * drawn items with their pens and brushes. Expected points are written in chart values and
 * converted by the chart's own pixel(), so both sides of a comparison use the same scale. The
 * state string of an entry, such as "visible" or "null_open", decides whether a line in a single
 * colour reaches it.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/Fill.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;

// A line chart over x 0 … 9 and y 0 … 20 in a 200 × 200 view with a 180 × 180 content area.
class LineRendererTest : public ::testing::Test {
 protected:
  // The chart is declared before the renderer and so exists when its animator and handler are
  // passed on.
  LineRendererTest()
      : chart(std::make_shared<FakeChart>(QSizeF(200, 200), QRectF(10, 10, 180, 180), 0, 9, 0, 20)),
        renderer(chart, chart->animator, chart->handler) {}

  // Pens and brushes are dropped here; drawnData() below keeps them for the tests that look at
  // style or order.
  std::vector<QLineF> strokedLines(const std::shared_ptr<LineChartDataSet>& set) {
    chart->setData(LineChartData::createWithDataSet(set));
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawData(&painter);
    painter.end();
    return device.allLines();
  }

  std::vector<RecordingDevice::Drawn> drawnData(const std::shared_ptr<LineChartDataSet>& set) {
    chart->setData(LineChartData::createWithDataSet(set));
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawData(&painter);
    painter.end();
    return device.drawn();
  }

  QLineF line(double x1, double y1, double x2, double y2) const {
    return QLineF(chart->pixel(x1, y1), chart->pixel(x2, y2));
  }

  void expectLines(const std::vector<QLineF>& actual, const std::vector<QLineF>& expected) {
    // A failed ASSERT leaves this helper but not the calling test. It keeps the loop from reading
    // past the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      expectNear(actual[i].p1(), expected[i].p1(), "start");
      expectNear(actual[i].p2(), expected[i].p2(), "end");
    }
  }

  std::shared_ptr<FakeChart> chart;
  LineChartRenderer renderer;
};

TEST_F(LineRendererTest, LinearLineFollowsTheEntryStates) {
  // Each entry is joined to the one before it, so the first visible entry, 3, brings in a segment
  // that starts at entry 2. The line ends at 6, the last visible one.
  expectLines(strokedLines(minuteSet()),
              {line(2, 10, 3, 10), line(3, 10, 4, 11), line(4, 11, 5, 12), line(5, 12, 6, 11)});
}

TEST_F(LineRendererTest, SteppedLineTurnsAtEachEntry) {
  const auto set = minuteSet();
  set->setMode(LineChartMode::stepped);
  const std::vector<QLineF> lines = strokedLines(set);
  // Each of the four joins becomes two segments: across at the old y, then up or down at the new
  // x. Between 2 and 3 the y does not change, so the second segment has no length but is still
  // recorded.
  ASSERT_EQ(lines.size(), 8u);
  expectLines({lines[0], lines[1]}, {line(2, 10, 3, 10), line(3, 10, 3, 10)});
  expectLines({lines[6], lines[7]}, {line(5, 12, 6, 12), line(6, 12, 6, 11)});
}

TEST_F(LineRendererTest, PlaceholderWindowsStrokeNothing) {
  struct Case {
    const char* name;
    std::shared_ptr<LineChartDataSet> set;
  };
  // In the second case visible entries follow, yet a window that opens on "null_close" strokes
  // nothing at all.
  const std::vector<Case> cases = {
      {"all null_open", lineSet({{0, 1, "null_open"}, {1, 2, "null_open"}, {2, 3, "null_open"}})},
      {"starts at null_close",
       lineSet({{0, 1, "null_close"}, {1, 2, "visible"}, {2, 3, "visible"}})},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(strokedLines(c.set).empty()) << c.name;
}

TEST_F(LineRendererTest, AWindowStartingAtZeroJoinsTheFirstEntryToItself) {
  const auto lines = strokedLines(lineSet({{0, 5, "visible"}, {1, 6, "visible"}}));
  // Entry 0 has no predecessor, so its join starts and ends at the entry itself.
  expectLines(lines, {line(0, 5, 0, 5), line(0, 5, 1, 6)});
}

TEST_F(LineRendererTest, ZoomedIntoThePlaceholdersStrokesUpToTheLastVisibleEntry) {
  // Show x 4 … 8.5: the window runs from entry 4 into the "null_close" run.
  const double scale = 9.0 / 4.5;
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(scale, 1), nullptr, true);
  // The zoomed matrix is read back so that the shift changes tx and nothing else. With a scale of
  // 2 it is -(4 / 9) × 180 × 2 = -160 pixels, which brings x 4 to the left edge.
  auto matrix = chart->handler->touchMatrix();
  matrix.tx = -(4.0 / 9.0) * 180.0 * scale;
  chart->handler->refreshWithNewMatrix(matrix, nullptr, true);
  EXPECT_NEAR(chart->lowestVisibleX(), 4, 1e-9);
  // The first segment starts at entry 3, left of the view, because entry 4 is still joined to the
  // one before it. Nothing is stroked towards the placeholders on the right.
  expectLines(strokedLines(minuteSet()),
              {line(3, 10, 4, 11), line(4, 11, 5, 12), line(5, 12, 6, 11)});
}

TEST_F(LineRendererTest, LineStyleComesFromTheDataSet) {
  const auto set = lineSet({{0, 5, "visible"}, {1, 6, "visible"}});
  set->setColor(makeNSUIColor(75, 148, 250));
  set->setLineWidth(2);
  // With a line width of 2 these lengths differ from the pen's own pattern: 4 / 2 = 2 and 2 / 2 =
  // 1.
  set->setLineDashLengths(std::vector<double>{4, 2});
  set->setLineCapType(CGLineCap::round);
  const auto drawn = drawnData(set);
  ASSERT_EQ(drawn.size(), 1u);
  const QPen& pen = drawn[0].pen;
  EXPECT_EQ(pen.color(), QColor(75, 148, 250));
  EXPECT_DOUBLE_EQ(pen.widthF(), 2);
  EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
  // Dash lengths in points, measured by Qt in pen widths.
  EXPECT_EQ(pen.dashPattern(), (QVector<qreal>{2, 1}));
}

TEST_F(LineRendererTest, SeveralColoursStrokeOneGroupPerEntry) {
  const auto set = lineSet({{0, 5, "visible"}, {1, 6, "null_close"}, {2, 7, "visible"}});
  set->setColors({makeNSUIColor(255, 0, 0), makeNSUIColor(0, 0, 255)});
  const auto drawn = drawnData(set);
  // With several colours an entry is joined to the next one, not to the one before, and the states
  // are not looked at: both groups that touch the "null_close" entry are drawn.
  ASSERT_EQ(drawn.size(), 3u);
  expectLines(drawn[0].lines, {line(0, 5, 1, 6)});
  EXPECT_EQ(drawn[0].pen.color(), QColor(255, 0, 0));
  expectLines(drawn[1].lines, {line(1, 6, 2, 7)});
  EXPECT_EQ(drawn[1].pen.color(), QColor(0, 0, 255));
  // The last index is a zero-length group in the colour of its index.
  expectLines(drawn[2].lines, {line(2, 7, 2, 7)});
  // Index 2 with two colours: 2 modulo 2 = 0, red again.
  EXPECT_EQ(drawn[2].pen.color(), QColor(255, 0, 0));
}

TEST_F(LineRendererTest, SeveralColoursSkipGroupsOutsideTheContent) {
  // y 30 lies above the content (y runs 0 … 20), y −5 below it.
  const auto set = lineSet({{0, 30, "visible"},
                            {1, 40, "visible"},
                            {2, 10, "visible"},
                            {3, -5, "visible"},
                            {4, -9, "visible"},
                            {5, 1, "visible"}});
  // Two colours select the pass that strokes group by group, which is where groups are skipped.
  set->setColors({makeNSUIColor(255, 0, 0), makeNSUIColor(0, 0, 255)});
  const auto lines = strokedLines(set);
  // 0→1 (both above) and 3→4 (both below) are passed over; 1→2 crosses into view.
  expectLines(lines, {line(1, 40, 2, 10), line(2, 10, 3, -5), line(4, -9, 5, 1), line(5, 1, 5, 1)});
}

TEST_F(LineRendererTest, FillOutlineSpansTheVisibleEntries) {
  const auto set = minuteSet();
  // drawData() is not called here, so the test sets the window that the path is built from.
  renderer.setXBounds(BarLineScatterCandleBubbleRenderer::XBounds(*chart, *set, nullptr));
  const QPainterPath path =
      renderer.buildLinearFillPath(*set, 0, renderer.xBounds(), chart->left->valueToPixelMatrix());
  // The start entry's point comes twice; a path keeps one of two equal consecutive points.
  expectPointsNear(pathPoints(path), {chart->pixel(3, 0), chart->pixel(3, 10), chart->pixel(4, 11),
                                      chart->pixel(5, 12), chart->pixel(6, 11), chart->pixel(6, 0),
                                      chart->pixel(3, 0)});
}

TEST_F(LineRendererTest, FillIsPaintedUnderTheLineWithTheSetsColourAndAlpha) {
  const auto set = minuteSet();
  set->setDrawFilledEnabled(true);
  set->setFillColor(makeNSUIColor(232, 241, 254));
  set->setFillAlpha(0.5);
  const auto drawn = drawnData(set);
  // The fill comes first, so the line lies on top of it.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, Kind::path);
  // The set's alpha goes into the fill colour.
  EXPECT_EQ(drawn[0].brush.color().rgb(), QColor(232, 241, 254).rgb());
  // rgb() reports a colour as opaque whatever its alpha, so the alpha is checked by itself, with
  // slack for the whole steps in which a colour stores it.
  EXPECT_NEAR(drawn[0].brush.color().alphaF(), 0.5, 1e-3);
  EXPECT_EQ(drawn[0].path.fillRule(), Qt::WindingFill);
  EXPECT_EQ(drawn[1].kind, Kind::lines);
  // The transparency of the fill must not carry over to the line.
  EXPECT_DOUBLE_EQ(drawn[1].opacity, 1);
}

TEST_F(LineRendererTest, FillWithAFillObjectPaintsByItsKind) {
  const auto set = minuteSet();
  set->setDrawFilledEnabled(true);
  set->setFill(Fill::fillWithColor(makeNSUIColor(1, 2, 3)));
  const auto drawn = drawnData(set);
  ASSERT_GE(drawn.size(), 2u);
  // The colour of the Fill arrives opaque; comparing two QColor values includes their alpha.
  EXPECT_EQ(drawn[0].brush.color(), QColor(1, 2, 3));
}

TEST_F(LineRendererTest, CubicCurvesRunThroughEveryEntry) {
  // Both curved modes pass through the placeholders too: the curve runs from entry 0 to entry 9,
  // where the straight line keeps to the visible stretch.
  for (const LineChartMode mode : {LineChartMode::cubicBezier, LineChartMode::horizontalBezier}) {
    const auto set = minuteSet();
    set->setMode(mode);
    set->setDrawFilledEnabled(true);
    const auto drawn = drawnData(set);
    ASSERT_EQ(drawn.size(), 2u);
    // The fill closes the curve down to the fill line under the first and last entries.
    const std::vector<QPointF> fill = pathPoints(drawn[0].path);
    // The last point closes the path back at its start, so the two corners on the fill line are
    // the third and second from the end.
    expectNear(fill.front(), chart->pixel(0, 10), "fill start");
    expectNear(fill[fill.size() - 3], chart->pixel(9, 0), "fill right");
    expectNear(fill[fill.size() - 2], chart->pixel(0, 0), "fill left");
    // The curve: a move and nine curves of three points each, ending on the last entry.
    const std::vector<QPointF> curve = pathPoints(drawn[1].path);
    ASSERT_EQ(curve.size(), 1u + 9u * 3u);
    expectNear(curve.front(), chart->pixel(0, 10), "curve start");
    expectNear(curve.back(), chart->pixel(9, 11), "curve end");
  }
}

TEST_F(LineRendererTest, CubicNeedsTwoEntries) {
  const auto one = lineSet({{0, 1, "visible"}});
  one->setMode(LineChartMode::cubicBezier);
  const auto drawn = drawnData(one);
  // A single entry may still lead to a draw call, but the path in it has to be empty.
  for (const auto& item : drawn)
    EXPECT_TRUE(item.path.isEmpty());

  const auto two = lineSet({{0, 1, "visible"}, {9, 3, "visible"}});
  two->setMode(LineChartMode::cubicBezier);
  const auto curve = drawnData(two);
  ASSERT_EQ(curve.size(), 1u);
  const std::vector<QPointF> points = pathPoints(curve[0].path);
  // One move and one curve: start, two control points, end.
  ASSERT_EQ(points.size(), 4u);
  // next = the last entry itself, so the second control point sits on the line from 0 to 9.
  const double intensity = two->cubicIntensity();
  // The missing neighbours are replaced by the end entries themselves, so both control points use
  // the full difference (9, 2). An intensity of 0.2 would put them at (1.8, 1.4) and (7.2, 2.6).
  expectNear(points[1], chart->pixel(0 + 9 * intensity, 1 + 2 * intensity));
  expectNear(points[2], chart->pixel(9 - 9 * intensity, 3 - 2 * intensity));
  expectNear(points[3], chart->pixel(9, 3));
}

TEST_F(LineRendererTest, UnknownModesDrawLinear) {
  const auto set = lineSet({{0, 5, "visible"}, {1, 6, "visible"}});
  // The value 7 is cast in to stand for a mode the renderer has no case for.
  set->setMode(static_cast<LineChartMode>(7));
  expectLines(strokedLines(set), {line(0, 5, 0, 5), line(0, 5, 1, 6)});
}

TEST_F(LineRendererTest, PhaseYScalesValuesAndPhaseXShortensTheWindow) {
  chart->animator->setPhaseY(0.5);
  chart->animator->setPhaseX(0.5);
  // The values 2 × i are halved by the y phase, so entry i is expected at y = i: entry 4 has 8 and
  // is drawn at 4.
  const auto set = visibleLineSet(10, [](int i) { return 2.0 * i; });
  const auto lines = strokedLines(set);
  // max − min = 9, range 4: entries 0 … 4 with y halved.
  expectLines(lines, {line(0, 0, 0, 0), line(0, 0, 1, 1), line(1, 1, 2, 2), line(2, 2, 3, 3),
                      line(3, 3, 4, 4)});
}

TEST_F(LineRendererTest, HiddenOrEmptySetsDrawNothing) {
  const auto hidden = minuteSet();
  hidden->setVisible(false);
  EXPECT_TRUE(drawnData(hidden).empty());
  // The second set is visible but has no entries, so there is no window to draw.
  EXPECT_TRUE(drawnData(LineChartDataSet::create()).empty());
}

TEST_F(LineRendererTest, NothingIsDrawnOnceTheChartIsGone) {
  chart->setData(LineChartData::createWithDataSet(minuteSet()));
  std::weak_ptr<FakeChart> gone = chart;
  chart.reset();
  // The chart expires only if nothing else owns it, so this also proves that the renderer holds no
  // owning pointer to it. Each of the four passes below then has to cope without a chart.
  ASSERT_TRUE(gone.expired());
  RecordingDevice device;
  QPainter painter(&device);
  renderer.drawData(&painter);
  renderer.drawValues(&painter);
  renderer.drawExtras(&painter);
  renderer.drawHighlighted(&painter, {});
  painter.end();
  EXPECT_TRUE(device.drawn().empty());
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
