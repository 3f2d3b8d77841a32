#include <gtest/gtest.h>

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

TEST(CandleBatching, CandlesAreDrawnInAFewCallsShadowsFirst) {
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), 0, 10, 0, 20);
  std::vector<ChartDataEntryPtr> candles;
  for (int i = 0; i < 10; ++i) {
    // Rising and falling by turns.
    const double open = i % 2 ? 12 : 10;
    const double close = i % 2 ? 10 : 12;
    candles.push_back(CandleChartDataEntry::createWithX(i, 14, 8, open, close));
  }
  const auto set = CandleChartDataSet::createWithValues(candles, QStringLiteral("k"));
  set->setIncreasingFilled(true);
  const auto drawn = drawCandles(chart, set);
  ASSERT_EQ(drawn.size(), 4u);
  // A shadow under a filled body of its own colour is one line from the high to the low.
  for (int i : {0, 1}) {
    EXPECT_EQ(drawn[i].kind, Kind::lines);
    ASSERT_EQ(drawn[i].lines.size(), 5u);
    EXPECT_EQ(drawn[i].pen.color(), i == 0 ? kRising : kFalling);
  }
  EXPECT_EQ(drawn[0].lines[1], QLineF(chart->pixel(2, 14), chart->pixel(2, 8)));
  for (int i : {2, 3}) {
    EXPECT_EQ(drawn[i].kind, Kind::rects);
    EXPECT_EQ(drawn[i].rects.size(), 5u);
    EXPECT_EQ(drawn[i].brush.color(), i == 2 ? kRising : kFalling);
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
