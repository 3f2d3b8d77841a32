/*
 * Checks the conversion between chart values and pixels, which chains three matrices: values to
 * content pixels, then the handler's touch matrix, then the shift to the content's place in the
 * chart. The fixture fixes round scales so that each expected pixel can be worked out by hand.
 * Most tests still have to call prepareMatrixOffset themselves, as its argument decides whether y
 * grows upwards or downwards.
 */
#include "chartengine/viewport/Transformer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// Content 10, 20, 200, 100 in a chart 150 high (offset bottom 30); x from 0 spanning 10 and y
// from 0 spanning 50.
class TransformerTest : public ::testing::Test {
 protected:
  // The offsets come first because the scales depend on the content they leave: 200 / 10 = 20
  // pixels for one x and 100 / 50 = 2 pixels for one y.
  void SetUp() override {
    handler->restrainViewPortWithOffsetLeft(10, 20, 40, 30);
    transformer.prepareMatrixValuePxWithChartXMin(0, 10, 50, 0);
  }

  // Shared with the transformer, so a test can change the touch matrix here and see it in the next
  // conversion. It must stay declared before the transformer, which is built from it.
  std::shared_ptr<ViewPortHandler> handler = std::make_shared<ViewPortHandler>(250, 150);
  Transformer transformer{handler};
};

struct PointCase {
  QPointF value;
  QPointF pixel;
};

TEST_F(TransformerTest, MapsValuesIntoTheContentAndBack) {
  transformer.prepareMatrixOffset(false);
  // For (5, 25), x is 10 + 5 * 20 = 110 and y is 120 - 25 * 2 = 70, counted up from the content's
  // bottom edge.
  for (const PointCase& c : {PointCase{{5, 25}, {110, 70}}, PointCase{{5, 0}, {110, 120}},
                             PointCase{{5, 50}, {110, 20}}, PointCase{{0, 0}, {10, 120}}}) {
    EXPECT_EQ(transformer.pixelForValuesWithX(c.value.x(), c.value.y()), c.pixel) << c.value.y();
    EXPECT_EQ(transformer.valueForTouchPoint(c.pixel), c.value);
  }

  // Inverted, y counts down from the top edge: 20 + 50 * 2 = 120. The middle value 25 stays at 70
  // either way.
  transformer.prepareMatrixOffset(true);
  for (const PointCase& c : {PointCase{{5, 0}, {110, 20}}, PointCase{{5, 50}, {110, 120}},
                             PointCase{{5, 25}, {110, 70}}}) {
    EXPECT_EQ(transformer.pixelForValuesWithX(c.value.x(), c.value.y()), c.pixel) << c.value.y();
  }
}

TEST_F(TransformerTest, AppliesTheTouchMatrixBetweenTheTwo) {
  transformer.prepareMatrixOffset(false);
  // The touch matrix works before the offset is added: (0, 0) becomes (-100, 50) and then (-90,
  // 170), while (5, 25) is its fixed point.
  handler->refreshWithNewMatrix(ui::AffineTransform{2, 0, 0, 2, -100, 50}, nullptr, true);
  EXPECT_EQ(transformer.pixelForValuesWithX(5, 25), QPointF(110, 70));
  EXPECT_EQ(transformer.pixelForValuesWithX(0, 0), QPointF(-90, 170));
  QPointF pixel(110, 70);
  transformer.convertPixelToValues(pixel);
  EXPECT_EQ(pixel, QPointF(5, 25));
}

TEST_F(TransformerTest, AZeroRangeMapsOntoTheEdgeAndCannotBeInverted) {
  // An x range of 0 has no usable scale, so every x lands on the content's left edge at 10.
  transformer.prepareMatrixValuePxWithChartXMin(0, 0, 50, 0);
  transformer.prepareMatrixOffset(false);
  EXPECT_EQ(transformer.pixelForValuesWithX(7, 0).x(), 10);
  EXPECT_EQ(transformer.pixelForValuesWithX(-3, 0).x(), 10);
  // The singular chain "inverts" to itself instead of failing.
  EXPECT_EQ(transformer.pixelToValueMatrix(), transformer.valueToPixelMatrix());
}

TEST_F(TransformerTest, RectanglesComeBackWithPositiveSizesAndScaledByThePhase) {
  transformer.prepareMatrixOffset(false);
  // The corners map to y 100 and 40. As y is flipped, the raw height would be -60, so the
  // rectangle has to be normalised.
  QRectF bar(4, 10, 2, 30);
  transformer.convertValueRectToPixels(bar);
  EXPECT_EQ(bar, QRectF(90, 40, 40, 60));

  // The phase multiplies both y edges, not just the height: 10 and 40 become 5 and 20, which gives
  // pixels 110 and 80.
  QRectF half(4, 10, 2, 30);
  transformer.convertValueRectToPixels(half, 0.5);
  EXPECT_EQ(half, QRectF(90, 80, 40, 30));  // y 5, height 15 in values

  QRectF sideways(2, 10, 4, 30);
  transformer.convertHorizontalValueRectToPixels(sideways, 0.5);
  EXPECT_EQ(sideways, QRectF(30, 40, 40, 60));  // x 1, width 2 in values

  std::vector<QRectF> rects{QRectF(0, 0, 10, 50)};
  transformer.convertValueRectsToPixels(rects);
  EXPECT_EQ(rects.front(), QRectF(10, 20, 200, 100));
}

TEST_F(TransformerTest, ArraysConvertInPlace) {
  transformer.prepareMatrixOffset(false);
  std::vector<QPointF> empty;
  transformer.convertValuePointsToPixels(empty);
  EXPECT_TRUE(empty.empty());

  std::vector<QPointF> points{{0, 0}, {10, 50}};
  transformer.convertValuePointsToPixels(points);
  EXPECT_EQ(points, (std::vector<QPointF>{{10, 120}, {210, 20}}));
  transformer.convertPixelsToValues(points);
  EXPECT_EQ(points, (std::vector<QPointF>{{0, 0}, {10, 50}}));
}

TEST(TransformerIdentityTest, ANewTransformerConvertsEveryPointToItself) {
  // Nothing has been prepared yet, so all the matrices in the chain are still the identity.
  Transformer transformer(std::make_shared<ViewPortHandler>(100, 100));
  EXPECT_EQ(transformer.pixelForValuesWithX(3.5, -7), QPointF(3.5, -7));
  EXPECT_EQ(transformer.valueForTouchPointWithX(3.5, -7), QPointF(3.5, -7));
}

}  // namespace
}  // namespace chartengine
