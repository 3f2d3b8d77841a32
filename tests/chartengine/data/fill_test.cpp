/*
 * Paints fills into small off-screen images and reads single pixels back to check colour,
 * placement and clipping, then checks at which y value the fill of a line ends. All but the radial
 * test paint through one helper whose path covers half of the layout rectangle, so paint outside
 * the path shows up as a pixel that is no longer white. The position tests give a formatter a stub
 * chart with a fixed y range and replaceable data, so its answer depends on the set, the data and
 * that range.
 */
#include "chartengine/data/Fill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/DefaultFillFormatter.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/data/LineChartDataSet.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::points;

// Grey rises with the position along the gradient, so comparing the greys of two pixels tells
// which one lies nearer its start.
Fill::Gradient blackToWhite() {
  return std::make_shared<const QGradientStops>(
      QGradientStops{{0.0, QColor(0, 0, 0)}, {1.0, QColor(255, 255, 255)}});
}

// Paints `fill` over the left half of a 200 x 100 white image, laid out in the whole image.
QImage paint(const Fill& fill) {
  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPainterPath leftHalf;
  leftHalf.addRect(0, 0, 100, 100);
  // The rectangle is twice as wide as the path: a gradient or image is laid out over x 0 to 200,
  // yet only x below 100 may change.
  fill.fillPathWithContext(&painter, leftHalf, QRectF(0, 0, 200, 100));
  EXPECT_FALSE(painter.hasClipping()) << "the clip is removed again";
  return image;
}

int grey(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y));
}

TEST(FillTest, ColourAndEmptyFills) {
  const QImage coloured = paint(*Fill::fillWithColor(makeNSUIColor(255, 0, 0)));
  EXPECT_EQ(QColor(coloured.pixel(50, 50)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(coloured.pixel(150, 50)), QColor(255, 255, 255)) << "only the path is painted";

  const QImage empty = paint(*Fill::create());
  EXPECT_EQ(QColor(empty.pixel(50, 50)), QColor(255, 255, 255));
  EXPECT_EQ(Fill::create()->type(), Fill::Type::empty);
}

TEST(FillTest, LinearGradientFollowsTheAngle) {
  struct Case {
    double angle;
    QPoint darker, lighter;
  };
  // Within the left half; the gradient spans the whole 200 x 100 rectangle.
  const Case cases[] = {{0, {5, 50}, {95, 50}}, {90, {50, 95}, {50, 5}}, {180, {95, 50}, {5, 50}}};
  // Angle 0 runs left to right, 90 bottom to top and 180 right to left. Only the order of two
  // greys is compared, so the exact shades don't matter.
  for (const Case& c : cases) {
    const QImage image = paint(*Fill::fillWithLinearGradient(blackToWhite(), c.angle));
    EXPECT_LT(grey(image, c.darker.x(), c.darker.y()), grey(image, c.lighter.x(), c.lighter.y()))
        << c.angle;
    EXPECT_EQ(QColor(image.pixel(150, 50)), QColor(255, 255, 255)) << "clipped to the path";
  }
}

TEST(FillTest, RadialGradientStartsAtTheCentre) {
  const auto fill = Fill::fillWithRadialGradient(blackToWhite());
  EXPECT_EQ(fill->type(), Fill::Type::radialGradient);
  EXPECT_EQ(fill->gradientStartRadiusPercent(), 0);
  EXPECT_EQ(fill->gradientEndRadiusPercent(), 1.0);
  // On 200 x 100 both circles sit at (100, 50); the end radius is 100.
  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPainterPath all;
  all.addRect(0, 0, 200, 100);
  fill->fillPathWithContext(&painter, all, QRectF(0, 0, 200, 100));
  painter.end();
  // Grey follows the distance from the centre: 0 at x 100, 50 of 100 or about 128 at x 150, and 99
  // of 100 or about 252 at x 1.
  EXPECT_LT(grey(image, 100, 50), 20);
  EXPECT_NEAR(grey(image, 150, 50), 128, 10);
  EXPECT_GT(grey(image, 1, 50), 245);
}

TEST(FillTest, ImageFills) {
  // A null image gives an empty fill even when tiling is asked for.
  EXPECT_EQ(Fill::fillWithImage(QImage(), true)->type(), Fill::Type::empty);
  QImage tile(2, 2, QImage::Format_ARGB32);
  tile.fill(Qt::black);
  tile.setPixelColor(0, 0, Qt::red);
  EXPECT_EQ(Fill::fillWithCGImage(tile, true)->type(), Fill::Type::tiledImage);
  EXPECT_EQ(Fill::fillWithCGImage(tile, false)->type(), Fill::Type::image);
  EXPECT_EQ(Fill::fillWithImage(tile)->type(), Fill::Type::image);
  EXPECT_EQ(Fill::typeFromRaw(5), Fill::Type::tiledImage);
  EXPECT_FALSE(Fill::typeFromRaw(7));

  // Drawn once, scaled to 200 x 100: the red quarter covers the top-left 100 x 50.
  const QImage once = paint(*Fill::fillWithImage(tile));
  EXPECT_EQ(QColor(once.pixel(20, 20)).red(), 255);
  EXPECT_EQ(QColor(once.pixel(20, 80)), QColor(0, 0, 0));
}

// The chart seen by the fill formatter.
class FillChart : public LineChartDataProvider {
 public:
  double chartXMin() const override { return 0; }
  double chartXMax() const override { return 0; }
  // The two y bounds are what the formatter answers when the fill reaches down to the bottom or up
  // to the top of the range.
  double chartYMin() const override { return -50; }
  double chartYMax() const override { return 50; }
  double maxHighlightDistance() const override { return 500; }
  double xRange() const override { return 0; }
  QPointF centerOffsets() const override { return QPointF(); }
  std::shared_ptr<ChartData> data() const override { return chartData; }
  qint64 maxVisibleCount() const override { return 100; }
  std::shared_ptr<Transformer> getTransformer(AxisDependency) const override { return nullptr; }
  bool isInverted(AxisDependency) const override { return false; }
  double lowestVisibleX() const override { return 0; }
  double highestVisibleX() const override { return 0; }
  QPointF valueForTouchPointWithPt(QPointF, AxisDependency) const override { return QPointF(); }
  QPointF pixelForValuesWithX(double, double, AxisDependency) const override { return QPointF(); }
  std::shared_ptr<LineChartData> lineData() const override { return nullptr; }
  std::shared_ptr<YAxis> getAxis(AxisDependency) const override { return nullptr; }

  // Null until a test sets it, which is the case of a chart without data.
  std::shared_ptr<ChartData> chartData;
};

TEST(DefaultFillFormatterTest, FillLinePosition) {
  struct Case {
    const char* name;
    double setMin, setMax;
    // Y values of a second set that widens the range of the chart's data; without it the data
    // holds the tested set alone.
    std::optional<std::pair<double, double>> other;
    double expected;
  };
  // Set and data both decide. With a set of 2 to 5, data reaching down to -1 gives the zero line,
  // while data starting at 2 gives -50. Spanning needs a minimum strictly below zero, so 0 to 5 is
  // treated like a set above it.
  const Case cases[] = {
      {"a set spanning zero", -2, 3, std::nullopt, 0},
      {"above zero, chart above zero: bottom of the range", 2, 5, std::pair{2.0, 9.0}, -50},
      {"above zero, other data below zero: zero line", 2, 5, std::pair{-1.0, 9.0}, 0},
      {"below zero, chart below zero: top of the range", -5, -2, std::pair{-5.0, -1.0}, 50},
      {"below zero, other data above zero: zero line", -5, -2, std::pair{-5.0, 4.0}, 0},
      {"minimum exactly zero takes the min side", 0, 5, std::nullopt, -50},
  };
  for (const Case& c : cases) {
    const auto set = LineChartDataSet::createWithValues(points({{0, c.setMin}, {1, c.setMax}}), "");
    std::vector<IChartDataSetPtr> sets{set};
    if (c.other)
      sets.push_back(
          ChartDataSet::createWithValues(points({{0, c.other->first}, {1, c.other->second}})));
    FillChart chart;
    chart.chartData = ChartData::createWithDataSets(sets);
    const auto formatter = DefaultFillFormatter::create();
    EXPECT_EQ(formatter->getFillLinePositionWithDataSet(*set, chart), c.expected) << c.name;
  }
}

TEST(DefaultFillFormatterTest, ABlockDecidesAndNoChartDataMeansZero) {
  const auto spanning = LineChartDataSet::createWithValues(points({{0, -2}, {1, 3}}), "");
  const auto above = LineChartDataSet::createWithValues(points({{0, 2}, {1, 3}}), "");
  FillChart chart;
  // With chart data that stays above zero this set would give -50, so the 0 comes from the missing
  // data.
  EXPECT_EQ(DefaultFillFormatter::create()->getFillLinePositionWithDataSet(*above, chart), 0);

  // The block ignores its arguments, so 7 can't come from the default rule, which gives 0 for a
  // set spanning zero.
  const auto withBlock = DefaultFillFormatter::withBlock(
      [](const ILineChartDataSet&, const LineChartDataProvider&) { return 7.0; });
  ASSERT_TRUE(withBlock);
  EXPECT_EQ(withBlock->getFillLinePositionWithDataSet(*spanning, chart), 7);
  EXPECT_FALSE(DefaultFillFormatter::withBlock(nullptr));
}

}  // namespace
}  // namespace chartengine
