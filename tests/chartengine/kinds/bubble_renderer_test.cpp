/*
 * Tests how a bubble chart is painted by running the renderer against a fake chart and checking
 * the recorded painter calls rather than pixels. The fixture builds one chart and one renderer
 * over it. A test first puts a set on the chart, then records a drawing pass and filters it by
 * kind of shape or text. Expected positions come from the chart's own value-to-pixel mapping, so
 * the numbers in the tests stay in chart values. The last test leaves the fixture aside and checks
 * the real view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"
#include "chartengine/kinds/bubble/BubbleChartDataSet.h"
#include "chartengine/kinds/bubble/BubbleChartRenderer.h"
#include "chartengine/kinds/bubble/BubbleChartView.h"
#include "chartengine/rendering/ChartPainting.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

// Three distinct colours, so a disc's brush tells which colour index was picked, and index 3 would
// wrap round to red.
const QColor kRed(200, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 200);

// Plain values of one entry, kept apart from the chart entry so the expected rectangles can be
// worked out from the same table that feeds the chart.
struct Bubble {
  double x;
  double y;
  double size;
};

// Entries keep the order given. That matters because drawing can stop at the first disc beyond the
// right edge, so callers list them by rising x.
std::shared_ptr<BubbleChartDataSet> bubbleSet(std::vector<Bubble> bubbles) {
  std::vector<ChartDataEntryPtr> entries;
  for (const Bubble& bubble : bubbles)
    entries.push_back(BubbleChartDataEntry::createWithX(bubble.x, bubble.y, bubble.size));
  auto set = BubbleChartDataSet::createWithValues(std::move(entries), QStringLiteral("bubbles"));
  set->setColors({makeNSUIColor(kRed), makeNSUIColor(kGreen), makeNSUIColor(kBlue)});
  return set;
}

// One x unit is 20 points wide on a 200-point square content: x −2 … 8, y 0 … 10.
class BubbleRendererTest : public ::testing::Test {
 protected:
  // The 10-point margin makes the content start at (10, 10) and not at the view's origin, so a
  // mapping that forgets the offset shows up in the expected rectangles.
  BubbleRendererTest()
      : chart(
            std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), -2, 8, 0, 10)),
        renderer(chart, chart->animator, chart->handler) {}

  // Hands back the set that is now on the chart, so a test can still change its flags before
  // recording. Calling it again replaces the chart's data.
  std::shared_ptr<BubbleChartDataSet> show(std::vector<Bubble> bubbles) {
    auto set = bubbleSet(std::move(bubbles));
    chart->setData(BubbleChartData::createWithDataSet(set));
    return set;
  }
  // Each call paints afresh from the current state of chart and set. Calls other than ellipses are
  // dropped, so the result holds discs in drawing order.
  std::vector<Drawn> discs() {
    return ofKind(record([&](QPainter* painter) { renderer.drawData(painter); }), Kind::ellipse);
  }
  // The square of a disc of that diameter centred on the value.
  QRectF disc(double x, double y, double diameter) const {
    const QPointF centre = chart->pixel(x, y);
    return QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
  }

  // Must stay declared before the renderer: members are initialised in declaration order, and the
  // renderer's constructor reads the chart's animator and handler.
  std::shared_ptr<FakeChart> chart;
  BubbleChartRenderer renderer;
};

// The reference size here is one x unit, 20 points. With normalising on, the area follows the
// size, so the diameter is 20 * sqrt(size / maxSize): sizes 8 and 2 give 20 and 20 * sqrt(0.25) =
// 10.
TEST_F(BubbleRendererTest, DiametersFollowTheSizesAgainstTheReferenceSize) {
  const struct {
    std::vector<Bubble> bubbles;
    bool normalize;
    std::vector<double> diameters;
  } cases[] = {
      {{{1, 5, 8}, {2, 5, 2}}, true, {20, 10}},  // a quarter of the size, half the diameter
      {{{1, 5, 1}, {2, 5, 0}}, false, {20, 0}},  // sizes as fractions of the reference
      {{{1, 5, 0}, {2, 5, 0}}, true, {20, 20}},  // maxSize 0: every disc the reference size
      {{{1, 5, 4}, {2, 5, -4}}, true, {20}},     // a negative size draws nothing
  };
  for (const auto& c : cases) {
    const auto set = show(c.bubbles);
    set->setNormalizeSizeEnabled(c.normalize);
    const auto drawn = discs();
    // Stops before the loop indexes the table of diameters. A size of 0 still counts as a disc,
    // with diameter 0, while a negative one leaves the list shorter than the bubbles.
    ASSERT_EQ(drawn.size(), c.diameters.size());
    for (size_t i = 0; i < drawn.size(); ++i)
      expectRectNear(drawn[i].rects[0], disc(c.bubbles[i].x, c.bubbles[i].y, c.diameters[i]));
  }
}

// The reference is the smaller of one x unit and the content height. After the zoom only half an x
// unit fits across the 200 points, so the bubble at −1.8 is placed close to the left end to stay
// in view.
TEST_F(BubbleRendererTest, TheReferenceSizeStopsAtTheContentHeight) {
  show({{-1.8, 5, 3}});
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(20, 1), nullptr, true);
  const auto drawn = discs();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].rects[0].width(), 200, 1e-9);  // one x unit is 400 points now
}

// Truncation goes towards zero: 0.9 gives index 0 and 2.7 gives 2. The −1.5 becomes −1, and a
// negative index takes the first colour.
TEST_F(BubbleRendererTest, ColoursGoByTheTruncatedX) {
  show({{-1.5, 5, 1}, {0.2, 5, 1}, {0.9, 5, 1}, {1.2, 5, 1}, {2.7, 5, 1}});
  const auto drawn = discs();
  ASSERT_EQ(drawn.size(), 5u);
  const QColor expected[] = {kRed, kRed, kRed, kGreen, kBlue};
  for (size_t i = 0; i < drawn.size(); ++i)
    EXPECT_EQ(drawn[i].brush.color(), expected[i]) << i;
}

TEST_F(BubbleRendererTest, AnXBeyondTheIntegerRangeStillTakesAColour) {
  // The index is clamped to the 64-bit range (2^63 − 1 leaves 1 modulo 3); NaN counts as 0.
  const struct {
    double x;
    QColor color;
  } cases[] = {{1e19, kGreen}, {-1e19, kRed}, {std::numeric_limits<double>::quiet_NaN(), kRed}};
  for (const auto& c : cases) {
    // The x range has to be this wide so that ±1e19 falls inside the content and is not skipped.
    // One x unit is then a tiny fraction of a point, so only the brush is worth checking.
    const auto wide =
        std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), -2e19, 2e19, 0, 10);
    BubbleChartRenderer wideRenderer(wide, wide->animator, wide->handler);
    wide->setData(BubbleChartData::createWithDataSet(bubbleSet({{c.x, 5, 1}})));
    const auto drawn =
        ofKind(record([&](QPainter* painter) { wideRenderer.drawData(painter); }), Kind::ellipse);
    ASSERT_EQ(drawn.size(), 1u) << c.x;
    EXPECT_EQ(drawn[0].brush.color(), c.color) << c.x;
  }
}

// Discs are judged by their edges, not their centres. At 8.6 the centre is at 222 and the left
// edge at 212, past the content's 210; at −2.6 the right edge is at 8, short of 10. The left one
// is merely skipped, but the right one ends the loop.
TEST_F(BubbleRendererTest, TheFirstDiscRightOfTheContentEndsTheSet) {
  // The disc at 8.6 starts right of the content (x 8 is its edge); the one at −2.6 ends left
  // of it.
  show({{-2.6, 5, 1}, {-1, 5, 1}, {3, 5, 1}, {8.6, 5, 1}, {9, 5, 1}});
  const auto drawn = discs();
  ASSERT_EQ(drawn.size(), 2u);
  expectRectNear(drawn[0].rects[0], disc(-1, 5, 20));
  expectRectNear(drawn[1].rects[0], disc(3, 5, 20));

  const auto set = show({{1, 5, 1}});
  set->setVisible(false);
  EXPECT_TRUE(discs().empty());
  // An empty set must pass through both drawing passes without painting, so there is no first
  // entry to rely on.
  show({});
  EXPECT_TRUE(record([&](QPainter* painter) {
                renderer.drawData(painter);
                renderer.drawValues(painter);
              }).empty());
}

// The label stands centred on the value, whose height follows phaseY: at 0.3 the value 5 is drawn
// at 1.5. In these cases the opacity equals whichever phase is below 1.
TEST_F(BubbleRendererTest, LabelsShowTheSizeFadingWithTheAnimation) {
  const auto set = show({{-2.5, 5, 7}, {1, 5, 3}, {2, 6, 4}});
  const struct {
    double phaseX;
    double phaseY;
    double alpha;
  } cases[] = {{1, 1, 1}, {0.5, 1, 0.5}, {1, 0.3, 0.3}};
  const QFont font = set->valueFont();
  for (const auto& c : cases) {
    chart->animator->setPhaseX(c.phaseX);
    chart->animator->setPhaseY(c.phaseY);
    const auto texts =
        ofKind(record([&](QPainter* painter) { renderer.drawValues(painter); }), Kind::text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, QStringLiteral("3.0"));  // the size; x −2.5 lies left of the content
    // Colour channels may be rounded to 8 bits, hence the tolerance of one step.
    EXPECT_NEAR(texts[0].pen.color().alphaF(), c.alpha, 1.0 / 255) << c.phaseX << c.phaseY;
    if (c.phaseX == 1) {
      const QPointF centre = chart->pixel(1, 5 * c.phaseY);
      const QPointF topLeft = textTopLeft(texts[0], font);
      EXPECT_NEAR(topLeft.x() + QFontMetricsF(font).horizontalAdvance("3.0") / 2, centre.x(),
                  kTextTolerance);
      EXPECT_NEAR(topLeft.y() + ChartPainting::lineHeight(font) / 2, centre.y(), kTextTolerance);
    }
  }
}

// A highlight needs both x and y to match its entry. The ring has the disc's own size, 20 * sqrt(2
// / 8) = 10, and starts from the colour at index 2.
TEST_F(BubbleRendererTest, AHighlightedBubbleGetsARingAtHalfBrightness) {
  const auto set = show({{1, 5, 8}, {2, 5, 2}});
  const auto other = std::make_shared<Highlight>(1.0, 4.0, 0.0, 0.0, 0, AxisDependency::left);
  const auto match = std::make_shared<Highlight>(2.0, 5.0, 0.0, 0.0, 0, AxisDependency::left);
  const auto drawn = record([&](QPainter* painter) {
    renderer.drawHighlighted(painter, {other, match});
  });
  const auto rings = ofKind(drawn, Kind::ellipse);
  ASSERT_EQ(rings.size(), 1u);  // none for the highlight whose y differs
  expectRectNear(rings[0].rects[0], disc(2, 5, 10));
  EXPECT_EQ(rings[0].brush.style(), Qt::NoBrush);
  EXPECT_DOUBLE_EQ(rings[0].pen.widthF(), 2.5);
  EXPECT_EQ(rings[0].pen.color(),
            QColor::fromHsvF(kBlue.hsvHueF(), kBlue.hsvSaturationF(), kBlue.valueF() * 0.5f, 1));
  // The matched highlight also receives the pixel position of its bubble as a side effect of
  // drawing. The rejected one keeps its initial 0.
  const QPointF centre = chart->pixel(2, 5);
  EXPECT_DOUBLE_EQ(match->drawX(), centre.x());
  EXPECT_DOUBLE_EQ(match->drawY(), centre.y());
  EXPECT_EQ(other->drawX(), 0);
  EXPECT_TRUE(record([&](QPainter* painter) { renderer.drawExtras(painter); }).empty());
}

// The renderer is in place from creation, before there is any data, and the typed accessor returns
// null until data is set.
TEST(BubbleChartView, InstallsTheBubbleRenderer) {
  const auto view = ui::View::create<BubbleChartView>(QRectF(0, 0, 200, 200));
  EXPECT_TRUE(std::dynamic_pointer_cast<BubbleChartRenderer>(view->renderer()));
  EXPECT_FALSE(view->bubbleData());
  const auto data = BubbleChartData::createWithDataSet(bubbleSet({{0, 1, 1}}));
  view->setData(data);
  EXPECT_EQ(view->bubbleData(), data);
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
