#include "platform/ui/layers/projected_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstdlib>

namespace {

// A screen-like picture: flat colour with bars of another, a translucent band and an
// antialiased ring, so both flat stretches and mixed edges are drawn.
QImage screenPicture() {
  QImage image(120, 160, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 6; ++i)
    p.fillRect(QRectF(10, 12 + i * 24, 70 + i * 5, 9.5), QColor("#ec3627"));
  p.fillRect(QRectF(0, 70, 120, 20), QColor(0, 0, 255, 90));
  p.setPen(QPen(Qt::darkGreen, 3));
  p.drawEllipse(QRectF(60, 100, 50, 40));
  return image;
}

// A turn of `angle` radians about the vertical axis through the image's left edge, seen with
// perspective `depth` (m34), then scaled and moved, in pixels.
QTransform turned(double angle, double depth, double scale, QPointF offset) {
  return QTransform(std::cos(angle), 0, std::sin(angle) * depth, 0, 1, 0, 0, 0, 1) *
         QTransform(scale, 0, 0, scale, offset.x(), offset.y());
}

QImage background() {
  QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(40, 40, 40));
  return image;
}

int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

TEST(ProjectedImageTest, FlatRunsChangeNothingAndTheTurnMatchesAGeneralPerspective) {
  struct Case {
    const char* name;
    QTransform toDevice;
    double opacity;
  };
  const Case cases[] = {
      {"turned away", turned(-0.35, -0.002, 1, {30, 10}), 1},
      {"turned towards", turned(0.5, -0.004, 0.9, {20, 20}), 1},
      {"half opacity", turned(-0.35, -0.002, 1, {30, 10}), 0.5},
      {"magnified", turned(-0.2, -0.001, 2.3, {-10, -30}), 1},
      {"partly off the picture", turned(-0.3, -0.002, 1.2, {120, -40}), 1},
      {"flat, shrunk", QTransform(0.75, 0, 0, 0.75, 10.4, 20.7), 1},
  };
  const QImage image = screenPicture();
  ui::FlatRuns runs;
  runs.measure(image);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage sampled = background();
    QImage filled = background();
    QImage general = background();
    {
      QPainter p(&sampled);
      p.setOpacity(c.opacity);
      ASSERT_TRUE(ui::drawColumnProjectedImage(p, image, c.toDevice));
    }
    {
      QPainter p(&filled);
      p.setOpacity(c.opacity);
      ASSERT_TRUE(ui::drawColumnProjectedImage(p, image, c.toDevice, runs));
    }
    {
      QPainter p(&general);
      p.setOpacity(c.opacity);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.setTransform(c.toDevice);
      p.drawImage(0, 0, image);
    }
    EXPECT_EQ(filled, sampled);
    // Away from edges, where the two ways smooth differently, the pictures agree.
    int differing = 0;
    for (int y = 0; y < general.height(); ++y) {
      for (int x = 0; x < general.width(); ++x) {
        if (channelDistance(filled.pixel(x, y), general.pixel(x, y)) > 40) ++differing;
      }
    }
    EXPECT_LT(differing, general.width() * general.height() / 50);
  }
}

TEST(ProjectedImageTest, RunsMeasuredAgainWhereAPartChangedEqualRunsMeasuredAfresh) {
  struct Case {
    const char* name;
    QRect changed;
    QColor colour;
    QRect painted = changed;  // within `changed`
  };
  const Case cases[] = {
      {"inside a flat stretch", QRect(40, 100, 12, 8), QColor("#188808")},
      {"cutting a long run short, far above it", QRect(90, 150, 10, 10), Qt::black},
      {"joining two runs", QRect(10, 21, 75, 3), QColor("#ec3627")},
      {"the top left corner", QRect(0, 0, 5, 5), Qt::black},
      {"the last column and row", QRect(110, 150, 10, 10), Qt::black},
      {"one pixel", QRect(119, 159, 1, 1), Qt::white},
      {"painted the colour it had", QRect(95, 5, 20, 5), Qt::white},
      {"changed only in its upper part", QRect(20, 100, 20, 40), Qt::black, QRect(20, 100, 20, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = screenPicture();
    ui::FlatRuns kept;
    kept.measure(image);
    QPainter(&image).fillRect(c.painted, c.colour);
    kept.measure(image, c.changed);
    ui::FlatRuns fresh;
    fresh.measure(image);
    EXPECT_EQ(kept.rows, fresh.rows);
  }
  // Of another size: measured whole.
  ui::FlatRuns kept;
  kept.measure(background());
  const QImage image = screenPicture();
  kept.measure(image, QRect(0, 0, 1, 1));
  ui::FlatRuns fresh;
  fresh.measure(image);
  EXPECT_EQ(kept.rows, fresh.rows);
  EXPECT_EQ(kept.width, 120);
}

TEST(ProjectedImageTest, TransparentPartsLeaveWhatLiesBelowExactly) {
  QImage image(60, 80, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter(&image).fillRect(QRect(20, 0, 20, 80), QColor(0, 0, 255, 128));
  ui::FlatRuns runs;
  runs.measure(image);
  QImage below(100, 100, QImage::Format_ARGB32_Premultiplied);
  below.fill(QColor(200, 150, 100));
  QImage target = below;
  {
    QPainter p(&target);
    ASSERT_TRUE(ui::drawColumnProjectedImage(p, image, turned(-0.3, -0.002, 1, {10, 10}), runs));
  }
  // Left of the band the picture is transparent: untouched, not darkened by rounding.
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 25; ++x)
      ASSERT_EQ(target.pixel(x, y), below.pixel(x, y)) << x << "," << y;
  }
  // The band itself blends half of its blue over what lies below.
  const QColor blended = target.pixelColor(40, 50);
  EXPECT_NEAR(blended.red(), 100, 2);
  EXPECT_NEAR(blended.blue(), 177, 2);
}

TEST(ProjectedImageTest, MappingsThatAreNotATurnAboutAVerticalAxisAreDeclined) {
  const QImage image = screenPicture();
  QImage target = background();
  QPainter p(&target);
  EXPECT_FALSE(ui::drawColumnProjectedImage(p, image, QTransform().rotate(10)));
  // Turned about the horizontal axis: rows, not columns, keep their line.
  EXPECT_FALSE(ui::drawColumnProjectedImage(p, image, QTransform(1, 0, 0, 0, 1, -0.002, 0, 0, 1)));
  // Part of the image behind the eye.
  EXPECT_FALSE(ui::drawColumnProjectedImage(p, image, QTransform(1, 0, -0.01, 0, 1, 0, 0, 0, 1)));
  p.setClipRect(0, 0, 50, 50);
  EXPECT_FALSE(ui::drawColumnProjectedImage(p, image, turned(-0.3, -0.002, 1, {0, 0})));
}

TEST(ProjectedImageTest, APictureFarBeyondTheDeviceDrawsNothing) {
  // Positions past any pixel index must be held in range, not converted as they are.
  const QImage image = screenPicture();
  for (const QPointF offset : {QPointF(1e15, 0), QPointF(-1e15, 0), QPointF(0, 1e15)}) {
    QImage target = background();
    {
      QPainter p(&target);
      EXPECT_TRUE(ui::drawColumnProjectedImage(p, image, turned(-0.3, -0.002, 1, offset)));
    }
    EXPECT_EQ(target, background());
  }
}

}  // namespace
