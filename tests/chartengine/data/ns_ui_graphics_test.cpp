/*
 * Checks a stack of current painters and the image contexts that push one of their own onto it. A
 * begun image context is drawn through the current painter, read back as an image and then ended,
 * in that order, because ending it takes the image away. The resulting image also goes through the
 * PNG and JPEG encoders.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "chartengine/data/NSUIGraphics.h"

namespace chartengine {
namespace {

TEST(NSUIGraphicsTest, ContextsStackPerThread) {
  QImage a(1, 1, QImage::Format_ARGB32), b(1, 1, QImage::Format_ARGB32);
  QPainter first(&a), second(&b);
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
  NSUIGraphicsPushContext(&first);
  NSUIGraphicsPushContext(&second);
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), &second);
  NSUIGraphicsPopContext();
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), &first);
  NSUIGraphicsPopContext();
  // One pop more than there were pushes: popping an empty stack does nothing.
  NSUIGraphicsPopContext();
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
}

TEST(NSUIGraphicsTest, ImageContextDrawsInPointsAtItsScale) {
  NSUIGraphicsBeginImageContextWithOptions(QSizeF(10, 5), false, 2);
  QPainter* context = NSUIGraphicsGetCurrentContext();
  ASSERT_TRUE(context);
  context->fillRect(QRectF(0, 0, 5, 5), Qt::red);
  const QImage image = NSUIGraphicsGetImageFromCurrentImageContext();
  NSUIGraphicsEndImageContext();
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
  EXPECT_TRUE(NSUIGraphicsGetImageFromCurrentImageContext().isNull());

  // The 10 by 5 points at scale 2 give 20 by 10 pixels. The red square of 5 points covers pixels 0
  // to 9, so column 10 is still transparent.
  ASSERT_EQ(image.size(), QSize(20, 10));
  EXPECT_EQ(image.devicePixelRatio(), 2);
  EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(10, 0).alpha(), 0);

  const auto png = NSUIImagePNGRepresentation(image);
  ASSERT_TRUE(png);
  const QImage decoded = QImage::fromData(*png, "PNG");
  EXPECT_EQ(decoded.pixelColor(9, 9), QColor(Qt::red));
  const auto best = NSUIImageJPEGRepresentation(image, 1.0);
  const auto worst = NSUIImageJPEGRepresentation(image, 0.0);
  ASSERT_TRUE(best && worst);
  EXPECT_GE(best->size(), worst->size());
  EXPECT_FALSE(NSUIImagePNGRepresentation(QImage()));
}

TEST(NSUIGraphicsTest, UnusableSizesMakeNoContext) {
  for (QSizeF size : {QSizeF(0, 5), QSizeF(-1, 5), QSizeF(std::nan(""), 5), QSizeF(INFINITY, 5),
                      QSizeF(1e12, 5)}) {
    NSUIGraphicsBeginImageContextWithOptions(size, true, 1);
    EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
    EXPECT_TRUE(NSUIGraphicsGetImageFromCurrentImageContext().isNull());
  }
  // A scale of NaN counts as 1: 3 points stay 3 pixels.
  NSUIGraphicsBeginImageContextWithOptions(QSizeF(3, 3), true, std::nan(""));
  EXPECT_EQ(NSUIGraphicsGetImageFromCurrentImageContext().size(), QSize(3, 3));
  NSUIGraphicsEndImageContext();
}

}  // namespace
}  // namespace chartengine
