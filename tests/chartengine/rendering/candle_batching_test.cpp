#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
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

std::vector<RecordingDevice::Drawn> drawCandles(const std::shared_ptr<FakeChart>& chart,
                                                const std::shared_ptr<CandleChartDataSet>& set) {
  set->setIncreasingColor(makeNSUIColor(kRising));
  set->setDecreasingColor(makeNSUIColor(kFalling));
  set->setShadowColorSameAsCandle(true);
  chart->setData(CandleChartData::createWithDataSet(set));
  CandleStickChartRenderer renderer(chart, chart->animator, chart->handler);
  RecordingDevice device;
  QPainter painter(&device);
  renderer.drawData(&painter);
  painter.end();
  return device.drawn();
}

TEST(CandleBatching, NeighboursInTheSameColoursAreDrawnTogetherInTheCandlesOrder) {
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), 0, 10, 0, 20);
  std::vector<ChartDataEntryPtr> candles;
  // Four rising candles, three falling ones, one more rising.
  for (int i = 0; i < 8; ++i) {
    const bool rising = i < 4 || i == 7;
    candles.push_back(
        CandleChartDataEntry::createWithX(i, 14, 8, rising ? 10 : 12, rising ? 12 : 10));
  }
  const auto set = CandleChartDataSet::createWithValues(candles, QStringLiteral("k"));
  set->setIncreasingFilled(true);
  const auto drawn = drawCandles(chart, set);
  // Per run its shadows, then its bodies.
  ASSERT_EQ(drawn.size(), 6u);
  const std::vector<std::pair<Kind, size_t>> expected = {{Kind::lines, 8}, {Kind::rects, 4},
                                                         {Kind::lines, 6}, {Kind::rects, 3},
                                                         {Kind::lines, 2}, {Kind::rects, 1}};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].kind, expected[i].first) << "call " << i;
    EXPECT_EQ(std::max(drawn[i].lines.size(), drawn[i].rects.size()), expected[i].second)
        << "call " << i;
    const QColor color = i == 2 || i == 3 ? kFalling : kRising;
    EXPECT_EQ(drawn[i].kind == Kind::lines ? drawn[i].pen.color() : drawn[i].brush.color(), color)
        << "call " << i;
  }
  // Two shadows each, also under a filled body of their own colour: the high to the body's
  // top, the low to its bottom.
  EXPECT_EQ(drawn[0].lines[2], QLineF(chart->pixel(1, 14), chart->pixel(1, 12)));
  EXPECT_EQ(drawn[0].lines[3], QLineF(chart->pixel(1, 8), chart->pixel(1, 10)));
}

TEST(CandleBatching, AShadowWiderThanItsBodyDoesNotShowBesideTheBody) {
  // One falling candle, filled in its shadow's colour, with a shadow 30 points wide over a body
  // 10 points wide: the part of the picture beside the body, between its top and its bottom,
  // stays empty: a candle has two shadow segments, high to the body's top and low to its bottom.
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(100, 220), QRectF(0, 10, 100, 200), -0.5, 0.5, 0, 20);
  const auto set = CandleChartDataSet::createWithValues(
      {CandleChartDataEntry::createWithX(0, 18, 2, 14, 6)}, QStringLiteral("k"));
  set->setBarSpace(0.45);
  set->setShadowWidth(30);
  set->setIncreasingColor(makeNSUIColor(kRising));
  set->setDecreasingColor(makeNSUIColor(kFalling));
  set->setShadowColorSameAsCandle(true);
  chart->setData(CandleChartData::createWithDataSet(set));
  CandleStickChartRenderer renderer(chart, chart->animator, chart->handler);
  QImage image(100, 220, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.drawData(&painter);
  painter.end();

  const QPointF middle = chart->pixel(0, 10);
  const QPointF shadow = chart->pixel(0, 16);
  EXPECT_EQ(image.pixelColor(shadow.toPoint()), kFalling) << "the upper shadow is drawn";
  EXPECT_EQ(image.pixelColor(middle.toPoint()), kFalling) << "the body is drawn";
  for (const int dx : {-12, -8, 8, 12}) {
    const QPoint beside(int(middle.x()) + dx, int(middle.y()));
    EXPECT_EQ(image.pixelColor(beside).alpha(), 0)
        << "beside the body at " << dx << ": no shadow shows through";
  }
}

TEST(CandleBatching, CandlesSharingADevicePixelColumnAreDrawnAsOne) {
  // 200 candles over 20 points at one device pixel per point: ten to a column.
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(40, 220), QRectF(10, 10, 20, 200), 0, 199, 0, 30);
  std::vector<ChartDataEntryPtr> candles;
  for (int i = 0; i < 200; ++i) {
    const double open = 10 + i % 10;
    const double close = open + 1;
    candles.push_back(
        CandleChartDataEntry::createWithX(i, close + 1 + i % 3, open - 1 - i % 2, open, close));
  }
  const auto drawn = drawCandles(chart, CandleChartDataSet::createWithValues(candles, "k"));
  // Rising bodies are outlined: shadows, then one outline per column.
  const auto outlines = [&] {
    std::vector<RecordingDevice::Drawn> paths;
    for (const auto& item : drawn)
      if (item.kind == Kind::path) paths.push_back(item);
    return paths;
  }();
  ASSERT_GE(outlines.size(), 20u);
  EXPECT_LE(outlines.size(), 21u);
  // Candles 0 to 9: the first open, the last close, the highest high, the lowest low, as wide
  // as their bodies together.
  const QRectF body = outlines[0].path.boundingRect();
  expectNear(body.topLeft(), chart->pixel(-0.4, 20), "body top left");
  expectNear(body.bottomRight(), chart->pixel(9.4, 10), "body bottom right");
  ASSERT_EQ(drawn[0].kind, Kind::lines);
  EXPECT_EQ(drawn[0].lines[0], QLineF(chart->pixel(4.5, 22), chart->pixel(4.5, 20)));
  EXPECT_EQ(drawn[0].lines[1], QLineF(chart->pixel(4.5, 9), chart->pixel(4.5, 10)));
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
