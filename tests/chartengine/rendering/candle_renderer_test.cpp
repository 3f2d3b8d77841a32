/*
 * Checks what the candle renderer draws by letting it paint on a RecordingDevice and comparing the
 * recorded calls, in order, with positions computed by the fake chart. The fixture's set() puts
 * candles into the chart, colour() gives them their three colours, and drawData() paints once and
 * returns the calls. Tests change the set or the animator between those steps, because the
 * renderer reads the chart's data when it draws. Highlights and value labels are drawn by separate
 * calls and so use a device of their own.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/rendering/CandleStickChartRenderer.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;

const QColor kRising(242, 73, 87);
const QColor kFalling(29, 191, 96);
const QColor kNeutral(21, 126, 251);
// Differs from the three candle colours, so a recorded colour shows whether the renderer fell back
// to the set's own.
const QColor kOwn(1, 2, 3);

// A candle chart over x 0 … 10 and y 0 … 20.
class CandleRendererTest : public ::testing::Test {
 protected:
  // The renderer is built from chart's animator and handler, so chart must stay declared before
  // it: members are initialised in the order of their declaration.
  CandleRendererTest()
      : chart(
            std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), 0, 10, 0, 20)),
        renderer(chart, chart->animator, chart->handler) {}

  // Replaces the chart's data with this one set. The candles' arguments are x, high, low, open,
  // close. The returned set is the one the chart draws, so settings made on it later still take
  // effect.
  std::shared_ptr<CandleChartDataSet> set(std::vector<ChartDataEntryPtr> candles) {
    auto result = CandleChartDataSet::createWithValues(std::move(candles), QStringLiteral("k"));
    result->setColor(makeNSUIColor(kOwn));
    chart->setData(CandleChartData::createWithDataSet(result));
    return result;
  }

  // Kept apart from set() so that a test can also draw a set without candle colours.
  void colour(const std::shared_ptr<CandleChartDataSet>& candles) {
    candles->setIncreasingColor(makeNSUIColor(kRising));
    candles->setDecreasingColor(makeNSUIColor(kFalling));
    candles->setNeutralColor(makeNSUIColor(kNeutral));
  }

  // Each call paints on a fresh device, so a test can draw again after a change without seeing
  // earlier calls. The painter is ended before the recording is read.
  std::vector<RecordingDevice::Drawn> drawData() {
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawData(&painter);
    painter.end();
    return device.drawn();
  }

  // The order of the ends matters, since QLineF compares start with start and end with end:
  // shadows run from the high or low towards the body.
  QLineF line(double x1, double y1, double x2, double y2) const {
    return QLineF(chart->pixel(x1, y1), chart->pixel(x2, y2));
  }
  QRectF body(double left, double right, double a, double b) const {
    return QRectF(chart->pixel(left, std::max(a, b)), chart->pixel(right, std::min(a, b)));
  }

  // Reduces a filled or a stroked body to the same two corners. It reads only the first rectangle,
  // so the item must hold a single candle.
  static std::vector<QPointF> boxOf(const RecordingDevice::Drawn& item) {
    if (item.kind == Kind::rects) {
      const QRectF r = item.rects[0];
      return {r.topLeft(), r.bottomRight()};
    }
    const QRectF r = item.path.boundingRect();
    return {r.topLeft(), r.bottomRight()};
  }

  std::shared_ptr<FakeChart> chart;
  CandleStickChartRenderer renderer;
};

TEST_F(CandleRendererTest, RisingCandleIsAnOutlineBetweenItsShadows) {
  colour(set({CandleChartDataEntry::createWithX(5, 13, 9, 10, 12)}));
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_EQ(drawn[0].lines.size(), 2u);
  EXPECT_EQ(drawn[0].lines[0], line(5, 13, 5, 12));
  EXPECT_EQ(drawn[0].lines[1], line(5, 9, 5, 10));
  EXPECT_EQ(drawn[0].pen.color(), kOwn);  // no shadow colour: the set's own
  EXPECT_DOUBLE_EQ(drawn[0].pen.widthF(), 1.5);
  EXPECT_EQ(drawn[1].kind, Kind::path);  // stroked, not filled
  EXPECT_EQ(drawn[1].pen.color(), kRising);
  // The body reaches 0.4 to either side of x with the default bar space, half a unit less 0.1.
  expectPointsNear(boxOf(drawn[1]), {chart->pixel(4.6, 12), chart->pixel(5.4, 10)});
}

TEST_F(CandleRendererTest, FallingCandleIsFilled) {
  colour(set({CandleChartDataEntry::createWithX(5, 13, 9, 12, 10)}));
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].lines[0], line(5, 13, 5, 12));
  EXPECT_EQ(drawn[0].lines[1], line(5, 9, 5, 10));
  EXPECT_EQ(drawn[1].kind, Kind::rects);
  EXPECT_EQ(drawn[1].brush.color(), kFalling);
  expectPointsNear(boxOf(drawn[1]), {chart->pixel(4.6, 12), chart->pixel(5.4, 10)});
}

// Open equals close, so the body has no height and a fill would paint nothing; it has to be
// stroked to be seen.
TEST_F(CandleRendererTest, NeutralCandleIsAStrokedLineEvenWhenFillsAreOn) {
  const auto candles = set({CandleChartDataEntry::createWithX(5, 13, 9, 11, 11)});
  colour(candles);
  candles->setIncreasingFilled(true);
  candles->setDecreasingFilled(true);
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].lines[0], line(5, 13, 5, 11));
  EXPECT_EQ(drawn[0].lines[1], line(5, 9, 5, 11));
  EXPECT_EQ(drawn[1].kind, Kind::path);
  EXPECT_EQ(drawn[1].pen.color(), kNeutral);
  const QRectF box = drawn[1].path.boundingRect();
  // A path's bounding rectangle leaves out the pen's width, so the height is exactly zero.
  EXPECT_DOUBLE_EQ(box.height(), 0);
  EXPECT_DOUBLE_EQ(box.top(), chart->pixel(5, 11).y());
}

TEST_F(CandleRendererTest, ShadowColours) {
  const auto candles = set({CandleChartDataEntry::createWithX(5, 13, 9, 10, 12)});
  candles->setShadowColorSameAsCandle(true);
  // No increasing colour: shadow and body both take the set's own colour.
  auto drawn = drawData();
  EXPECT_EQ(drawn[0].pen.color(), kOwn);
  EXPECT_EQ(drawn[1].pen.color(), kOwn);
  colour(candles);
  drawn = drawData();
  EXPECT_EQ(drawn[0].pen.color(), kRising);
  candles->setShadowColorSameAsCandle(false);
  candles->setShadowColor(makeNSUIColor(9, 9, 9));
  drawn = drawData();
  EXPECT_EQ(drawn[0].pen.color(), QColor(9, 9, 9));
}

// Without bodies a candle is one unbroken line from high to low, a tick on the left for the open
// and one on the right for the close, each ending at the middle.
TEST_F(CandleRendererTest, TickMode) {
  const auto candles = set({CandleChartDataEntry::createWithX(5, 13, 9, 10, 12)});
  colour(candles);
  candles->setShowCandleBar(false);
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].lines[0], line(5, 13, 5, 9));
  EXPECT_EQ(drawn[1].lines[0], line(4.6, 10, 5, 10));
  EXPECT_EQ(drawn[2].lines[0], line(5.4, 12, 5, 12));
  for (const auto& item : drawn)
    EXPECT_EQ(item.pen.color(), kRising);
}

TEST_F(CandleRendererTest, BarSpaceAndPhaseY) {
  const auto candles = set({CandleChartDataEntry::createWithX(5, 14, 8, 12, 10)});
  colour(candles);
  candles->setBarSpace(0.45);
  chart->animator->setPhaseY(0.5);
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 2u);
  // Phase 0.5 halves the values before they become pixels: high 14 to 7, open 12 to 6, close 10 to
  // 5. Bar space 0.45 leaves 0.05 on either side of x.
  EXPECT_EQ(drawn[0].lines[0], line(5, 7, 5, 6));
  expectPointsNear(boxOf(drawn[1]), {chart->pixel(4.95, 6), chart->pixel(5.05, 5)});
}

// The set exists but has no entries, so a highlight at x 5 finds no candle to mark.
TEST_F(CandleRendererTest, EmptySetsDrawNothing) {
  set({});
  EXPECT_TRUE(drawData().empty());
  RecordingDevice device;
  QPainter painter(&device);
  renderer.drawValues(&painter);
  renderer.drawHighlighted(&painter, {std::make_shared<Highlight>(5.0, 0)});
  painter.end();
  EXPECT_TRUE(device.drawn().empty());
}

TEST_F(CandleRendererTest, HighlightMeetsAtTheMiddleOfTheShadow) {
  std::vector<ChartDataEntryPtr> candles;
  for (int i = 0; i < 10; ++i)
    candles.push_back(CandleChartDataEntry::createWithX(i, 13, 9, 10, 12));
  set(candles);
  const auto h = std::make_shared<Highlight>(3.0, 0);
  RecordingDevice device;
  QPainter painter(&device);
  renderer.drawHighlighted(&painter, {h});
  // Half the x phase uncovers about half of the ten candles, which leaves out the one at x 7.
  chart->animator->setPhaseX(0.5);
  const auto late = std::make_shared<Highlight>(7.0, 0);
  renderer.drawHighlighted(&painter, {late});
  painter.end();
  // The middle of high 13 and low 9 is 11. Drawing also writes this point back into the highlight.
  const QPointF middle = chart->pixel(3, 11);
  EXPECT_DOUBLE_EQ(h->drawX(), middle.x());
  EXPECT_DOUBLE_EQ(h->drawY(), middle.y());
  EXPECT_EQ(device.allLines().size(), 2u);  // the second highlight is not uncovered yet
}

TEST_F(CandleRendererTest, ValueLabelsFollowTheZoom) {
  chart = std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), 0, 39, 0, 20);
  // The fixture's renderer still holds the earlier chart, so the wider one needs its own. The
  // chart has to be replaced before set(), which fills whichever chart the member points to.
  CandleStickChartRenderer wide(chart, chart->animator, chart->handler);
  std::vector<ChartDataEntryPtr> candles;
  for (int i = 0; i < 40; ++i)
    candles.push_back(CandleChartDataEntry::createWithX(i, 13, 9, 10, 12));
  set(candles);
  chart->setMaxVisibleCount(30);
  RecordingDevice device;
  QPainter painter(&device);
  wide.drawValues(&painter);
  EXPECT_TRUE(device.drawn().empty());  // 40 entries, limit 30
  // The limit grows with the horizontal zoom: 30 × 1.5 = 45, now above the 40 entries. The visible
  // range shrinks to 39 / 1.5 = 26.
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(1.5, 1), nullptr, true);
  wide.drawValues(&painter);  // limit 45
  painter.end();
  const auto texts = device.ofKind(Kind::text);
  // x 0 … 26 are visible.
  ASSERT_EQ(texts.size(), 27u);
  EXPECT_EQ(texts[0].text, QStringLiteral("13.0"));
  const QFontMetricsF metrics(CandleChartDataSet::create()->valueFont());
  const QPointF high = chart->pixel(1, 13);
  EXPECT_NEAR(texts[1].position.x(), high.x() - metrics.horizontalAdvance("13.0") / 2, 1.0 / 32);
  // Text is placed by its baseline: the label's top lies its height plus 5 above the high, and the
  // ascent leads from there down to the baseline.
  EXPECT_NEAR(texts[1].position.y(), high.y() - metrics.height() - 5 + metrics.ascent(), 1.0 / 32);
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
