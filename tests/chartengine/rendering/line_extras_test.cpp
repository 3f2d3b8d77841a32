/*
 * Tests what LineChartRenderer draws besides the line: value labels, circles and highlight lines.
 * The label and circle tests use a chart whose visible range is pinned, so the entries that a pass
 * should cover are known in advance. Each helper gives the data to the chart, paints one pass on a
 * RecordingDevice and returns what arrived there. The renderer reads data and animation phases
 * through the shared chart and animator, so these must be set before the pass runs.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;

// Text engines place glyphs on a 1/64-point grid.
constexpr double kTextTolerance = 1.0 / 32.0;

// A chart over x 0 … 99 whose draw passes cover the entries of x 10.5 … 20.2.
class WindowedChart : public FakeChart {
 public:
  // Both ends of the visible range are fixed between two entries, which shows how a pass rounds
  // them: the circles run from entry 10 to entry 21, outwards on both sides.
  WindowedChart() : FakeChart(QSizeF(220, 120), QRectF(10, 10, 200, 100), 0, 99, 0, 20) {}
  double lowestVisibleX() const override { return 10.5; }
  double highestVisibleX() const override { return 20.2; }
};

class LineExtrasTest : public ::testing::Test {
 protected:
  LineExtrasTest()
      : chart(std::make_shared<WindowedChart>()), renderer(chart, chart->animator, chart->handler) {
    // Well above the 100 entries used here, as labels are left out once the entries reach this
    // count.
    chart->setMaxVisibleCount(1000);
  }

  // The pass is handed over as a member function pointer, so one helper serves both drawValues()
  // and drawExtras().
  std::vector<RecordingDevice::Drawn> draw(const std::shared_ptr<LineChartDataSet>& set,
                                           void (LineChartRenderer::*operation)(QPainter*)) {
    chart->setData(LineChartData::createWithDataSet(set));
    RecordingDevice device;
    QPainter painter(&device);
    (renderer.*operation)(&painter);
    painter.end();
    return device.drawn();
  }

  std::shared_ptr<WindowedChart> chart;
  LineChartRenderer renderer;
};

TEST_F(LineExtrasTest, ValueLabelsStandAboveTheirPointsWithinTheAnimatedWindow) {
  const auto set = visibleLineSet(100, [](int) { return 10.0; });
  set->setDrawValuesEnabled(true);
  struct Case {
    double phaseX;
    int first;
    int last;
  };
  // At full phase eleven labels are drawn, 10 to 20, one fewer than the circles of the same
  // window. At half phase the window of 11 steps shrinks to 5.5, and the last label is the one of
  // entry 15.
  for (const Case& c : {Case{1.0, 10, 20}, Case{0.5, 10, 15}}) {
    chart->animator->setPhaseX(c.phaseX);
    const auto texts = draw(set, &LineChartRenderer::drawValues);
    ASSERT_EQ(static_cast<int>(texts.size()), c.last - c.first + 1) << c.phaseX;
    for (const auto& text : texts)
      EXPECT_EQ(text.kind, Kind::text);
  }
}

TEST_F(LineExtrasTest, ValueLabelOffsetComesFromTheCircleRadius) {
  struct Case {
    double radius;
    bool circles;
    double offset;
  };
  // The offsets fit radius × 1.75 cut to a whole number, then halved as a whole number when
  // circles are off: 8 gives 14 and 7, while 1 gives 1.75, cut to 1, and then 0. The small radius
  // is there to show the cutting.
  for (const Case& c :
       {Case{8, true, 14}, Case{8, false, 7}, Case{1, true, 1}, Case{1, false, 0}}) {
    const auto set = visibleLineSet(100, [](int) { return 10.0; });
    set->setCircleRadius(c.radius);
    set->setDrawCirclesEnabled(c.circles);
    const auto texts = draw(set, &LineChartRenderer::drawValues);
    ASSERT_FALSE(texts.empty());
    const QFontMetricsF metrics(set->valueFont());
    // Entry 10 is the first one in the window, so its label comes first.
    const QPointF point = chart->pixel(10, 10);
    // Drawn text reports its baseline: the top plus the ascent.
    EXPECT_NEAR(texts[0].position.y(), point.y() - c.offset - metrics.height() + metrics.ascent(),
                kTextTolerance)
        << c.radius << " " << c.circles;
    // The label is centred on its point, so its left edge lies half its width to the left.
    const double width = metrics.horizontalAdvance(texts[0].text);
    EXPECT_NEAR(texts[0].position.x(), point.x() - width / 2, kTextTolerance);
  }
}

TEST_F(LineExtrasTest, ValueLabelsNeedRoomAndTheSetsConsent) {
  const auto set = visibleLineSet(100, [](int) { return 10.0; });
  chart->setMaxVisibleCount(100);  // 100 entries are not fewer than 100
  EXPECT_TRUE(draw(set, &LineChartRenderer::drawValues).empty());
  chart->setMaxVisibleCount(1000);
  set->setDrawValuesEnabled(false);
  EXPECT_TRUE(draw(set, &LineChartRenderer::drawValues).empty());
}

TEST_F(LineExtrasTest, ValueLabelColoursRepeatByIndex) {
  const auto set = visibleLineSet(100, [](int) { return 10.0; });
  // Two colours repeat by entry index modulo 2, so even indices are red and odd ones blue.
  set->setValueColors({makeNSUIColor(255, 0, 0), makeNSUIColor(0, 0, 255)});
  const auto texts = draw(set, &LineChartRenderer::drawValues);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0].pen.color(), QColor(255, 0, 0));  // index 10
  EXPECT_EQ(texts[1].pen.color(), QColor(0, 0, 255));  // index 11
}

TEST_F(LineExtrasTest, CirclesWithAndWithoutHoles) {
  struct Case {
    const char* name;
    double hole;
    NSUIColor holeColor;
    int fills;
  };
  // The last member counts the paths per circle. A hole gets a path of its own only if its colour
  // is set and not fully transparent and its radius lies above 0 and below that of the circle.
  const std::vector<Case> cases = {
      {"white hole", 2, makeNSUIColor(255, 255, 255), 2},
      {"transparent hole", 2, nullptr, 1},
      {"clear hole", 2, makeNSUIColor(QColor(Qt::transparent)), 1},
      {"no hole radius", 0, makeNSUIColor(255, 255, 255), 1},
      {"hole as big as the circle", 4, makeNSUIColor(255, 255, 255), 1},
  };
  for (const Case& c : cases) {
    const auto set = visibleLineSet(100, [](int) { return 10.0; });
    set->setCircleRadius(4);
    set->setCircleHoleRadius(c.hole);
    set->setCircleHoleColor(c.holeColor);
    set->setCircleColor(makeNSUIColor(75, 148, 250));
    const auto drawn = draw(set, &LineChartRenderer::drawExtras);
    // Entries 10 … 21: twelve circles.
    ASSERT_EQ(drawn.size(), static_cast<size_t>(12 * c.fills)) << c.name;
    const QRectF circle = drawn[0].path.boundingRect();
    const QPointF center = chart->pixel(10, 10);
    EXPECT_NEAR(circle.width(), 8, 1e-6) << c.name;
    EXPECT_NEAR(circle.center().x(), center.x(), 1e-6) << c.name;
    EXPECT_EQ(drawn[0].brush.color(), QColor(75, 148, 250)) << c.name;
    if (c.fills == 2) {
      // Each hole follows its own circle, so the second path is the hole of entry 10: radius 2,
      // width 4.
      EXPECT_NEAR(drawn[1].path.boundingRect().width(), 4, 1e-6);
      EXPECT_EQ(drawn[1].brush.color(), QColor(255, 255, 255));
    }
  }
}

TEST_F(LineExtrasTest, CirclesAreDrawnOnPlaceholdersToo) {
  const auto set = minuteSet();
  // Without holes there is one path per circle, so the ten paths below match the ten entries,
  // placeholders included.
  set->setDrawCircleHoleEnabled(false);
  auto full = std::make_shared<FakeChart>(QSizeF(220, 120), QRectF(10, 10, 200, 100), 0, 9, 0, 20);
  full->setData(LineChartData::createWithDataSet(set));
  LineChartRenderer fullRenderer(full, full->animator, full->handler);
  RecordingDevice device;
  QPainter painter(&device);
  fullRenderer.drawExtras(&painter);
  painter.end();
  EXPECT_EQ(device.drawn().size(), 10u);
}

class LineHighlightTest : public ::testing::Test {
 protected:
  LineHighlightTest()
      : chart(std::make_shared<FakeChart>(QSizeF(220, 120), QRectF(10, 10, 200, 100), 0, 9, 0, 20)),
        renderer(chart, chart->animator, chart->handler) {
    set = minuteSet();
    set->setHighlightColor(makeNSUIColor(255, 0, 0));
    set->setHighlightLineWidth(2);
    chart->setData(LineChartData::createWithDataSet(set));
  }

  // Returns the segments of the highlight pass; the pass also writes the drawn position into the
  // Highlight itself, which the tests read afterwards.
  std::vector<QLineF> highlight(const std::shared_ptr<Highlight>& h) {
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawHighlighted(&painter, {h});
    painter.end();
    return device.allLines();
  }

  std::shared_ptr<FakeChart> chart;
  LineChartRenderer renderer;
  std::shared_ptr<LineChartDataSet> set;
};

TEST_F(LineHighlightTest, VisibleEntriesGetACrossHairAndADrawPosition) {
  const auto h = std::make_shared<Highlight>(4.0, 11.0, 0.0, 0.0, 0, AxisDependency::left);
  const auto lines = highlight(h);
  const QPointF point = chart->pixel(4, 11);
  ASSERT_EQ(lines.size(), 2u);
  // The vertical line comes first. Both lines span the whole content area, 10 to 110 down and 10
  // to 210 across, and cross at the entry.
  EXPECT_EQ(lines[0], QLineF(point.x(), 10, point.x(), 110));
  EXPECT_EQ(lines[1], QLineF(10, point.y(), 210, point.y()));
  EXPECT_DOUBLE_EQ(h->drawX(), point.x());
  EXPECT_DOUBLE_EQ(h->drawY(), point.y());
}

TEST_F(LineHighlightTest, PlaceholdersAndHiddenEntriesGetNone) {
  struct Case {
    const char* name;
    double x;
    double phaseX;
  };
  // At phase 0.52 the limit is 9 × 0.52 = 4.68, just short of x 5. Ten entries × 0.52 = 5.2 would
  // still admit index 5, so a check by entry count alone is not enough.
  for (const Case& c : {Case{"null_open", 1, 1}, Case{"null_close", 8, 1},
                        Case{"not yet uncovered", 6, 0.5}, Case{"beyond chartXMax", 5, 0.52}}) {
    chart->animator->setPhaseX(c.phaseX);
    const auto h = std::make_shared<Highlight>(c.x, 10.0, 0.0, 0.0, 0, AxisDependency::left);
    // Marker values: they survive only if the pass leaves the draw position of a skipped highlight
    // alone.
    h->setDrawWithX(-1, -2);
    EXPECT_TRUE(highlight(h).empty()) << c.name;
    EXPECT_EQ(h->drawX(), -1) << c.name;
    EXPECT_EQ(h->drawY(), -2) << c.name;
  }
}

TEST_F(LineHighlightTest, OtherDataSetsAndDisabledHighlightingAreSkipped) {
  // The chart holds a single data set, index 0, so index 1 matches nothing.
  EXPECT_TRUE(highlight(std::make_shared<Highlight>(4.0, 1)).empty());
  set->setHighlightEnabled(false);
  EXPECT_TRUE(highlight(std::make_shared<Highlight>(4.0, 0)).empty());
}

TEST_F(LineHighlightTest, LeavesTheContextAsItWas) {
  RecordingDevice device;
  QPainter painter(&device);
  painter.setPen(QPen(Qt::green, 7));
  renderer.drawHighlighted(&painter, {});
  renderer.drawHighlighted(&painter, {std::make_shared<Highlight>(4.0, 0)});
  // The pen is checked before end(), since an ended painter has no state left to ask for. The pass
  // with an empty list must leave it alone as well.
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
  EXPECT_EQ(painter.pen().widthF(), 7);
  painter.end();
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
