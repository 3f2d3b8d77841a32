/*
 * Checks the rectangles, labels, shadows and highlights of the horizontal bar renderer by
 * recording its painter calls and comparing them with geometry computed from the chart. show puts
 * data sets on the fake chart and readies the renderer's buffers; drawData follows, then
 * drawValues where labels matter. Inversion, label side, shadows and animation phase are set on
 * the chart or its animator, so they can change between drawings with the same renderer. At the
 * starting scale an x step is 20 points up and a y step 10 across.
 */
#include <gtest/gtest.h>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/HorizontalBarChartRenderer.h"
#include "chartengine/rendering/ChartPainting.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

const QColor kRed(200, 0, 0);

// Sideways bars 0.5 thick: x −1 … 9 up the 200-point content, y −10 … 10 across it.
class HorizontalBarRendererTest : public ::testing::Test {
 protected:
  HorizontalBarRendererTest()
      : chart(std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), -1, 9, -10,
                                          10)),
        renderer(chart, chart->animator, chart->handler) {
    chart->makeHorizontal();
  }

  // The renderer was given only the chart and gets its data from there, so setData comes before
  // initBuffers, and new data needs both again.
  void show(std::vector<IChartDataSetPtr> sets) {
    auto data = BarChartData::createWithDataSets(std::move(sets));
    data->setBarWidth(0.5);
    chart->setData(data);
    renderer.initBuffers();
  }
  // Bars and labels share one recording, so label i can be measured against rectangle i.
  std::vector<Drawn> drawDataAndValues() {
    return record([&](QPainter* painter) {
      renderer.drawData(painter);
      renderer.drawValues(painter);
    });
  }
  // The bar at x from y1 to y2 in view points.
  QRectF bar(double x, double y1, double y2) const {
    // 0.25 is half the bar width set in show. At the starting scale bar(0, 0, 5) covers 110 … 160
    // across and 185 … 195 down.
    return chart->pixelRect(x - 0.25, y1, x + 0.25, y2);
  }

  std::shared_ptr<FakeChart> chart;
  HorizontalBarChartRenderer renderer;
};

// Phase 0.5 shortens 5 to 2.5 and, on a normal axis, −3 to −1.5; on an inverted one the negative
// bar is expected at its full length. The value 0 still yields a rectangle, without width.
TEST_F(HorizontalBarRendererTest, BarsGrowSidewaysAndTakeThePhaseAtTheirOuterEnd) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    chart->setInverted(inverted);
    show({plainBars({5, -3, 0})});
    chart->animator->setPhaseY(0.5);
    const auto drawn = record([&](QPainter* painter) { renderer.drawData(painter); });
    expectRectsNear(allRects(drawn),
                    {bar(0, 0, 2.5), inverted ? bar(1, -3, 0) : bar(1, -1.5, 0), bar(2, 0, 0)});
  }
  // Higher x values lie higher on the screen.
  EXPECT_LT(chart->pixel(2, 0).y(), chart->pixel(1, 0).y());
}

// Positive segments pile up from 0: 0 … 3, then 3 … 7. Negative ones start at their sum and work
// back to 0: −3 … −1, then −1 … 0. The empty stack at x 0 yields neither rectangle nor label.
TEST_F(HorizontalBarRendererTest, StackSegmentsAndTheirLabelAnchors) {
  const auto set = stackedBars({{}, {3, -2, 4, -1}});
  show({set});
  const auto drawn = drawDataAndValues();
  expectRectsNear(allRects(drawn), {bar(1, 0, 3), bar(1, -3, -1), bar(1, 3, 7), bar(1, -1, 0)});
  const auto texts = ofKind(drawn, Kind::text);
  ASSERT_EQ(texts.size(), 4u);
  const QFont font = set->valueFont();
  const QFontMetricsF metrics(font);
  // The outer end of each segment, in drawing order. The first, 3, lies at pixel 140, so its label
  // starts at 145.
  const double anchors[] = {3, -3, 7, -1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const double width = metrics.horizontalAdvance(texts[i].text);
    const bool positive = !texts[i].text.startsWith('-');
    const double anchor = chart->pixel(1, anchors[i]).x();
    // Beyond the end: right of a positive segment, left of a negative one.
    const double expectedLeft = positive ? anchor + 5 : anchor - width - 5;
    const QPointF topLeft = textTopLeft(texts[i], font);
    EXPECT_NEAR(topLeft.x(), expectedLeft, kTextTolerance);
    // Centred on the bar.
    EXPECT_NEAR(topLeft.y(), chart->pixel(1, 0).y() - ChartPainting::lineHeight(font) / 2,
                kTextTolerance);
  }
}

TEST_F(HorizontalBarRendererTest, LabelsStandBeyondOrInsideTheBarEnds) {
  const auto set = plainBars({5, -3});
  show({set});
  const QFont font = set->valueFont();
  const QFontMetricsF metrics(font);
  const struct {
    bool aboveBar;
    bool inverted;
  } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aboveBar << c.inverted);
    chart->drawValueAboveBar = c.aboveBar;
    chart->setInverted(c.inverted);
    const auto drawn = drawDataAndValues();
    const auto rects = allRects(drawn);
    const auto texts = ofKind(drawn, Kind::text);
    ASSERT_EQ(texts.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const double width = metrics.horizontalAdvance(texts[i].text);
      // A label either starts 5 points right of the edge or ends 5 points left of it, which puts
      // its left edge at −(width + 5).
      double posOffset = c.aboveBar ? 5 : -(width + 5);
      double negOffset = c.aboveBar ? -(width + 5) : 5;
      if (c.inverted) {
        // Mirrors the offset for an inverted axis: 5 becomes −(width + 5), and −(width + 5)
        // becomes 5.
        posOffset = -posOffset - width;
        negOffset = -negOffset - width;
      }
      // Every label is measured from its rectangle's right edge.
      const double expected = rects[i].right() + (i == 0 ? posOffset : negOffset);
      EXPECT_NEAR(textTopLeft(texts[i], font).x(), expected, kTextTolerance) << i;
    }
  }
  // Above the bar on a normal axis: 5 points right of a positive bar's end, ending 5 points
  // left of a negative bar's right edge, the zero line.
  chart->drawValueAboveBar = true;
  chart->setInverted(false);
  const auto texts = ofKind(drawDataAndValues(), Kind::text);
  EXPECT_NEAR(textTopLeft(texts[0], font).x(), chart->pixel(0, 5).x() + 5, kTextTolerance);
  EXPECT_NEAR(textTopLeft(texts[1], font).x() + metrics.horizontalAdvance(texts[1].text),
              chart->pixel(1, 0).x() - 5, kTextTolerance);
}

TEST_F(HorizontalBarRendererTest, ShadowsAreBandsAcrossTheContent) {
  const auto set = plainBars({2, -4});
  set->setColor(makeNSUIColor(kRed));
  show({set});
  chart->drawBarShadow = true;
  const auto drawn = record([&](QPainter* painter) { renderer.drawData(painter); });
  ASSERT_EQ(drawn.size(), 3u);  // two bands, then the bars in one colour
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(drawn[i].brush.color(), QColor(215, 215, 215));
    // Only top and height are used, so the y range 0 … 1 is arbitrary: the band spans the
    // content's full width.
    const QRectF band = bar(i, 0, 1);
    expectRectNear(drawn[i].rects[0], QRectF(10, band.top(), 200, band.height()));
  }
  EXPECT_EQ(drawn[2].brush.color(), kRed);
}

// The limit of 20 grows with the vertical scale and must exceed the 30 entries: 20 × 1.5 = 30 is
// not enough, 20 × 2 = 40 is. A horizontal scale of 4 changes nothing.
TEST_F(HorizontalBarRendererTest, ValueLabelsFollowTheVerticalZoom) {
  std::vector<double> heights(30, 1);
  show({plainBars(heights)});
  chart->setMaxVisibleCount(20);
  const struct {
    double scaleX;
    double scaleY;
    bool allowed;
  } cases[] = {{1, 1.5, false}, {4, 1.5, false}, {1, 2, true}};
  for (const auto& c : cases) {
    chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(c.scaleX, c.scaleY),
                                         nullptr, true);
    EXPECT_EQ(renderer.isDrawingValuesAllowed(chart.get()), c.allowed) << c.scaleX << c.scaleY;
  }
}

TEST_F(HorizontalBarRendererTest, AHighlightSpansTheBarSideways) {
  show({plainBars({0, 8})});
  chart->animator->setPhaseY(0.5);
  const auto highlight = std::make_shared<Highlight>(1.0, 0, -1);
  const auto drawn =
      record([&](QPainter* painter) { renderer.drawHighlighted(painter, {highlight}); });
  ASSERT_EQ(drawn.size(), 1u);
  const QRectF expected = bar(1, 0, 4);
  expectRectNear(drawn[0].rects[0], expected);
  // drawX holds the vertical centre, here 170, and drawY the right edge, here 150: the reverse of
  // screen order.
  EXPECT_NEAR(highlight->drawX(), expected.center().y(), 1e-9);
  EXPECT_NEAR(highlight->drawY(), expected.right(), 1e-9);
}

// x −3 lies below the visible −1 … 9 and is passed over. x 12 lies above it and ends the loop, so
// the 3 listed after it is not drawn although it is in range. Drawing every visible bar therefore
// depends on entries ascending by x.
TEST_F(HorizontalBarRendererTest, BarsBelowTheContentAreSkippedAndTheFirstAboveEndsThePass) {
  show({BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(-3, 1), BarChartDataEntry::createWithX(2, 1),
       BarChartDataEntry::createWithX(12, 1), BarChartDataEntry::createWithX(3, 1)},
      QStringLiteral("s"))});
  expectRectsNear(allRects(record([&](QPainter* painter) { renderer.drawData(painter); })),
                  {bar(2, 0, 1)});
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
