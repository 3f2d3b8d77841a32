/*
 * Checks how markers are placed, sized and drawn, from the shared geometry helpers up to the
 * image, view, balloon and candle markers. The drawing tests follow one path: build a marker, give
 * it content and perhaps a chart view, draw it at a point, then read back what reached the
 * painter. Mostly a recording device captures paths, texts and images with their coordinates,
 * while the view marker is checked by pixel colour. Size matters to placement, so content and
 * minimum size are set before drawing. The tests keep the chart view in a local variable, because
 * a marker does not own it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/markers/BalloonMarker.h"
#include "chartengine/markers/MarkerGeometry.h"
#include "chartengine/markers/MarkerImage.h"
#include "chartengine/markers/MarkerView.h"
#include "chartengine/markers/XYMarkerView.h"
#include "chartengine/views/LineChartView.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using MarkerGeometry::keptInsideOffset;

// The helper returns a corrected offset, not a position: the marker is drawn at point plus offset,
// and the offset moves just enough to bring that box inside the chart.
TEST(MarkerGeometry, KeepInsideRule) {
  struct Case {
    const char* name;
    QPointF offset;
    QPointF point;
    QSizeF size;
    // Without a chart size there is no right or bottom limit, so a marker at (300, 190) keeps its
    // zero offset.
    std::optional<QSizeF> chart;
    QPointF expected;
  };
  const QSizeF chart(320, 200);
  // Left edge: 10 - 20 = -10, so the offset becomes -10 and the box starts at 0. Right and bottom:
  // 300 + 40 passes 320 by 20, and 190 + 20 passes 200 by 10. A box that ends exactly on the edge
  // is not moved. For the box wider than the chart the right edge wins: 320 - 400 - 10 = -90,
  // which leaves its left side at -80.
  const std::vector<Case> cases = {
      {"left edge", {-20, 0}, {10, 50}, {40, 20}, chart, {-10, 0}},
      {"right and bottom", {0, 0}, {300, 190}, {40, 20}, chart, {-20, -10}},
      {"exactly on the right edge", {0, 0}, {280, 50}, {40, 20}, chart, {0, 0}},
      {"wider than the chart", {0, 0}, {10, 10}, {400, 20}, chart, {-90, 0}},
      {"no chart: left and top only", {0, 0}, {300, 190}, {40, 20}, std::nullopt, {0, 0}},
      {"no chart, above", {0, -60}, {300, 50}, {40, 20}, std::nullopt, {0, -50}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keptInsideOffset(c.offset, c.point, c.size, c.chart), c.expected) << c.name;
}

TEST(MarkerGeometry, DefaultNumberText) {
  // The rows fix a format of 15 significant digits: 0.1 + 0.2, stored slightly above 0.3, prints
  // as 0.3. Whole numbers gain ".0" unless they are large enough for exponent form, as 1e15 is.
  const std::pair<double, const char*> cases[] = {
      {3, "3.0"},
      {1234.5, "1234.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.1 + 0.2, "0.3"},
      {1e15, "1e+15"},
      {0.00001, "1e-05"},
      {3260.25, "3260.25"},
      {-2, "-2.0"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  // Comparing the texts lets the NaN row be checked, since NaN is unequal even to itself as a
  // number.
  for (const auto& [value, text] : cases)
    EXPECT_EQ(MarkerGeometry::defaultNumberText(value), QString::fromLatin1(text)) << value;
}

class MarkerTest : public ::testing::Test {
 protected:
  // The caller must keep the returned pointer for as long as the marker should see the chart; a
  // temporary would be gone before the marker is drawn.
  std::shared_ptr<LineChartView> chartView(QSizeF size) {
    return ui::View::create<LineChartView>(QRectF(QPointF(0, 0), size));
  }
};

// The first draw would start at x = 10 - 20 = -10 and is moved to 0. The second would end at (340,
// 210) in a 320 by 200 chart and is moved back to (280, 180).
TEST_F(MarkerTest, ImageMarkerDrawsItsImageKeptInside) {
  QImage bitmap(40, 20, QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::red);
  MarkerImage marker;
  marker.setImage(gfx::Image(bitmap));
  marker.setOffset(QPointF(-20, 0));
  const auto view = chartView(QSizeF(320, 200));
  marker.setChartView(view);

  RecordingDevice device;
  QPainter painter(&device);
  marker.drawWithContext(&painter, QPointF(10, 50));
  marker.setOffset(QPointF(0, 0));
  marker.drawWithContext(&painter, QPointF(300, 190));
  painter.end();
  const auto images = device.ofKind(RecordingDevice::Kind::image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].rects[0], QRectF(0, 50, 40, 20));
  EXPECT_EQ(images[1].rects[0], QRectF(280, 180, 40, 20));
  // The stored offset is never changed.
  EXPECT_EQ(marker.offset(), QPointF(0, 0));
}

// A zero width takes the image's 40, while the height of 30 is kept although the image is 20 high.
// No chart is set, so the marker stays at (5, 5).
TEST_F(MarkerTest, ImageMarkerSizeFallsBackToTheImagePerDimension) {
  QImage bitmap(40, 20, QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(Qt::red);
  MarkerImage marker;
  marker.setImage(gfx::Image(bitmap));
  marker.setSize(QSizeF(0, 30));
  RecordingDevice device;
  QPainter painter(&device);
  marker.drawWithContext(&painter, QPointF(5, 5));
  painter.end();
  const auto images = device.ofKind(RecordingDevice::Kind::image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rects[0], QRectF(5, 5, 40, 30));
}

// The same point gives two answers: with the chart alive the right and bottom limits apply, and
// once it is gone just the left and top ones do, which this point does not break.
TEST_F(MarkerTest, AMarkerDoesNotKeepItsChartAlive) {
  MarkerImage marker;
  marker.setSize(QSizeF(40, 20));
  {
    // This local is the last owner, so leaving the block destroys the view. Moving it out of the
    // block would make the expiry check fail.
    const auto view = chartView(QSizeF(320, 200));
    marker.setChartView(view);
    EXPECT_EQ(marker.offsetForDrawingAtPos(QPointF(300, 190)), QPointF(-20, -10));
  }
  EXPECT_TRUE(marker.chartView().expired());
  EXPECT_EQ(marker.offsetForDrawingAtPos(QPointF(300, 190)), QPointF(0, 0));
}

TEST_F(MarkerTest, ViewFromXibAnswersOnlyMarkerViews) {
  MarkerView::registerNib("PriceMarker",
                          [] { return ui::View::create<MarkerView>(QRectF(0, 0, 40, 20)); });
  // A registered factory that builds some other kind of view gives null, the same answer as a name
  // that was never registered.
  MarkerView::registerNib("NotAMarker", [] { return ui::View::create<ui::View>(QRectF()); });
  EXPECT_NE(MarkerView::viewFromXib("PriceMarker"), nullptr);
  EXPECT_EQ(MarkerView::viewFromXib("NotAMarker"), nullptr);
  EXPECT_EQ(MarkerView::viewFromXib("Missing"), nullptr);
  // Registration is not tied to a marker object, so both names are removed here to keep them from
  // reaching later tests. The checks above are EXPECTs, so a failed one still gets this far.
  MarkerView::unregisterNib("PriceMarker");
  MarkerView::unregisterNib("NotAMarker");
}

TEST_F(MarkerTest, ViewMarkerRendersItsLayerAtTheCorrectedPoint) {
  const auto marker = ui::View::create<MarkerView>(QRectF(0, 0, 40, 20));
  marker->setBackgroundColor(QColor(Qt::blue));
  const auto view = chartView(QSizeF(100, 100));
  marker->setChartView(view);
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  marker->drawWithContext(&painter, QPointF(90, 10));  // kept inside: drawn at (60, 10)
  painter.end();
  // The marker covers x 60 to 100 and y 10 to 30 after the correction, so x = 70 lies inside it
  // and x = 50 just outside, where the white background must remain.
  EXPECT_EQ(image.pixelColor(70, 20), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));
}

// The app's line-chart balloon, with a font whose line fits the minimum height.
std::shared_ptr<BalloonMarker> appBalloon() {
  // The insets are top, left, bottom, right. With 8 above and 20 below, a minimum height of 40
  // leaves 12 for the text line; a taller font would make the balloon grow and shift the numbers
  // the tests expect.
  auto marker =
      std::make_shared<BalloonMarker>(makeNSUIColor(0, 0, 0, 0.7), chartSystemFont(8),
                                      makeNSUIColor(255, 255, 255), ui::EdgeInsets{8, 8, 20, 8});
  marker->setMinimumSize(QSizeF(80, 40));
  return marker;
}

// Returns the points of the first path drawn, or an empty list if there was none, so a caller's
// size check fails cleanly instead of reading past the end.
std::vector<QPointF> balloonPoints(const RecordingDevice& device) {
  const auto paths = device.ofKind(RecordingDevice::Kind::path);
  return paths.empty() ? std::vector<QPointF>{} : pathPoints(paths[0].path);
}

TEST_F(MarkerTest, BalloonGeometry) {
  const auto marker = appBalloon();
  const auto view = chartView(QSizeF(320, 200));
  marker->setChartView(view);
  marker->refreshContentWithEntry(ChartDataEntry::createWithX(1, 3), nullptr);
  EXPECT_EQ(marker->labelns(), QStringLiteral("3.0"));
  EXPECT_EQ(marker->size(), QSizeF(80, 40));

  struct Case {
    QPointF point;
    double left;
    double top;
    QPointF tip;
  };
  // The balloon is 80 by 40, so at (100, 120) its left is 100 - 40 = 60 and its top 120 - 40 = 80.
  // At y = 30 the top would be -10 and becomes 0, which pushes the tip down to 40. At x = 300 the
  // expected tip is 240, where 240 + 80 meets the right edge, and the left lies half a width
  // before it at 200. At x = 20 the left stays at -20.
  for (const Case& c :
       {Case{{100, 120}, 60, 80, {100, 120}}, Case{{100, 30}, 60, 0, {100, 40}},
        Case{{300, 120}, 200, 80, {240, 120}}, Case{{20, 120}, -20, 80, {20, 120}}}) {
    // A fresh device for each case keeps the first recorded path the one that belongs to this
    // point.
    RecordingDevice device;
    QPainter painter(&device);
    marker->drawWithContext(&painter, c.point);
    painter.end();
    // The 15 by 11 size is the arrow, and its height is part of the balloon's 40: the box ends at
    // 80 + 40 - 11 = 109 and the tip reaches 120.
    const auto expected =
        MarkerGeometry::balloonOutline(c.left, c.top, QSizeF(80, 40), QSizeF(15, 11));
    const std::vector<QPointF> points = balloonPoints(device);
    ASSERT_EQ(points.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
      expectNear(points[i], expected[i]);
    // Point 4 is the arrow tip. Checking it against a literal keeps the test from resting on the
    // outline helper alone.
    expectNear(points[4], c.tip, "tip");
  }
  // The worked outline of the first case.
  EXPECT_EQ(MarkerGeometry::balloonOutline(60, 80, QSizeF(80, 40), QSizeF(15, 11)),
            (std::array<QPointF, 8>{QPointF(60, 80), QPointF(140, 80), QPointF(140, 109),
                                    QPointF(107.5, 109), QPointF(100, 120), QPointF(92.5, 109),
                                    QPointF(60, 109), QPointF(60, 80)}));
}

TEST_F(MarkerTest, BalloonLabelBox) {
  const auto marker = appBalloon();
  marker->refreshContentWithEntry(ChartDataEntry::createWithX(1, 3260.25), nullptr);
  EXPECT_EQ(marker->labelns(), QStringLiteral("3260.25"));
  RecordingDevice device;
  QPainter painter(&device);
  marker->drawWithContext(&painter, QPointF(100, 120));
  painter.end();
  const auto texts = device.ofKind(RecordingDevice::Kind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, QStringLiteral("3260.25"));
  // Centred across the balloon, starting at its top inset.
  const QFontMetricsF metrics(chartSystemFont(8));
  // The expected width is measured with the balloon's own font, so the test holds whatever font
  // the system supplies.
  const double width = metrics.horizontalAdvance(QStringLiteral("3260.25"));
  EXPECT_NEAR(texts[0].position.x(), 100 - width / 2, 0.5);
  EXPECT_NEAR(texts[0].position.y(), 88 + metrics.ascent(), 0.5);
}

TEST_F(MarkerTest, BalloonGrowsWithItsLabelAndDrawsNothingWithout) {
  const auto marker = appBalloon();
  const QString wide = QStringLiteral("1234567890.12345");
  marker->setLabel(wide);
  const QFontMetricsF metrics(chartSystemFont(8));
  // The 16 is the left and right inset of 8 each. This text is wider than the minimum of 80 allows
  // for, so the label decides the width.
  EXPECT_NEAR(marker->size().width(), metrics.horizontalAdvance(wide) + 16, 1e-9);
  marker->setLabel(std::nullopt);
  RecordingDevice device;
  QPainter painter(&device);
  marker->drawWithContext(&painter, QPointF(100, 120));
  painter.end();
  EXPECT_TRUE(device.drawn().empty());
}

// The last colour is the border's, which the placement test reads back from the pen of the second
// path.
std::shared_ptr<XYMarkerView> appCandleMarker() {
  auto marker = std::make_shared<XYMarkerView>(makeNSUIColor(255, 255, 255), chartSystemFont(12),
                                               makeNSUIColor(0, 0, 0), ui::EdgeInsets{8, 8, 20, 8},
                                               makeNSUIColor(200, 200, 200));
  marker->setMinimumSize(QSizeF(150, 100));
  return marker;
}

TEST_F(MarkerTest, CandleMarkerLines) {
  const auto marker = appCandleMarker();
  // The values after x are high, low, open and close, in that order. The attached string becomes
  // the marker's time line.
  const auto entry = CandleChartDataEntry::createWithX(
      3, 3262, 3248, 3250, 3260.5, std::make_shared<const QVariant>(QStringLiteral("03-15")));
  marker->refreshContentWithEntry(entry, nullptr);
  EXPECT_EQ(marker->open(), QStringLiteral("开：3250.0"));
  EXPECT_EQ(marker->close(), QStringLiteral("收：3260.5"));
  EXPECT_EQ(marker->high(), QStringLiteral("高：3262.0"));
  EXPECT_EQ(marker->low(), QStringLiteral("低：3248.0"));
  EXPECT_EQ(marker->time(), QStringLiteral("03-15"));

  // This entry carries no data, so the refresh must clear the earlier "03-15" instead of keeping
  // it.
  marker->refreshContentWithEntry(CandleChartDataEntry::createWithX(3, 2, 1, 1, 2), nullptr);
  EXPECT_EQ(marker->time(), std::nullopt);
}

TEST_F(MarkerTest, CandleMarkerPlacement) {
  const auto marker = appCandleMarker();
  const auto view = chartView(QSizeF(375, 300));
  marker->setChartView(view);
  marker->refreshContentWithEntry(CandleChartDataEntry::createWithX(3, 3262, 3248, 3250, 3260.5),
                                  nullptr);
  struct Case {
    QPointF point;
    double left;
  };
  // The marker is 150 wide. Up to half of that, x = 75 included, its left side sits on the point;
  // beyond it the marker is centred, so 200 gives 200 - 75 = 125. The top is 150 - 100 = 50 in all
  // three cases.
  for (const Case& c : {Case{{60, 150}, 60}, Case{{75, 150}, 75}, Case{{200, 150}, 125}}) {
    RecordingDevice device;
    QPainter painter(&device);
    marker->drawWithContext(&painter, c.point);
    painter.end();
    const auto paths = device.ofKind(RecordingDevice::Kind::path);
    ASSERT_EQ(paths.size(), 2u);  // fill, then the border
    EXPECT_EQ(paths[1].pen.widthF(), 1);
    EXPECT_EQ(paths[1].pen.color(), QColor(200, 200, 200));
    const std::vector<QPointF> points = pathPoints(paths[0].path);
    expectNear(points[0], QPointF(c.left, 50));
    const auto texts = device.ofKind(RecordingDevice::Kind::text);
    ASSERT_EQ(texts.size(), 4u);  // no time text
    // The lines are measured at size 10, not at the size 12 passed to the constructor.
    const QFontMetricsF metrics(chartSystemFont(10));
    // Baselines are 15 apart, starting at the top 50 plus the inset of 8: 58, 73, 88 and 103, each
    // plus the ascent.
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_NEAR(texts[i].position.x(), c.left + 5, 0.05);
      EXPECT_NEAR(texts[i].position.y(), 58 + 15.0 * static_cast<double>(i) + metrics.ascent(),
                  0.05);
    }
  }
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
