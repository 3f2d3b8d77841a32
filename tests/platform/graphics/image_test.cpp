/*
 * Checks images by reading back pixels and sizes: loading by name, nine-part resizing, tinting,
 * pattern brushes, encoding, and drawing into an image context. Sizes and cap insets are in
 * points, while bitmaps are in pixels, which are points times the scale. Tests that need a known
 * picture build it with gridImage and draw it through render. The tests on named images change the
 * screen size, the bundle and the image cache, which the whole process shares, so their fixture
 * puts these back after each test.
 */
#include "platform/graphics/image.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cmath>

#include "platform/graphics/image_context.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/support/test_env.h"

namespace {

using gfx::EdgeInsets;
using gfx::Image;

// A 3 × 3 grid of 10-pixel squares, each its own colour, so that every part of a nine-part
// drawing can be told apart.
const QRgb kGrid[3][3] = {{0xffff0000, 0xff00ff00, 0xff0000ff},
                          {0xffffff00, 0xff00ffff, 0xffff00ff},
                          {0xff800000, 0xff008000, 0xff000080}};

// The bitmap grows with the scale and the scale divides it again, so the image always measures 30
// × 30 points. At scale 2 a cell is 20 pixels wide and the bitmap 60.
Image gridImage(double scale = 1) {
  const int cell = static_cast<int>(10 * scale);
  QImage bitmap(3 * cell, 3 * cell, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x)
      bitmap.setPixel(x, y, kGrid[y / cell][x / cell]);
  }
  return Image(bitmap, scale);
}

// Draws the image from the origin at the given size in points, on a canvas with scale pixels to
// the point. The canvas starts transparent, so a pixel that nothing reached can be told by its
// alpha.
QImage render(const Image& image, QSizeF size, double scale = 1) {
  QImage canvas(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale),
                QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.scale(scale, scale);
  image.draw(painter, QRectF(QPointF(0, 0), size));
  return canvas;
}

class NamedImageTest : public ::testing::Test {
 protected:
  // Puts the shared state back. The cache is emptied as well, because an image loaded from a
  // scratch bundle or at another screen scale could otherwise answer for the same name in a later
  // test.
  void TearDown() override {
    rt::Device::current().setScreenSizeForTesting(QSizeF());
    rt::paths::setBundleForTesting(QString());
    Image::clearNamedImageCache();
  }
};

TEST_F(NamedImageTest, LoadsTheAppsDrawingsAtTheScreenScaleOnce) {
  const Image normal = Image::named(QStringLiteral("button_normal"));
  ASSERT_FALSE(normal.isNull());
  EXPECT_EQ(normal.name(), QStringLiteral("button_normal"));
  EXPECT_EQ(normal.size(), QSizeF(20, 40));
  EXPECT_EQ(normal.scale(), 2);
  // 20 × 40 points at scale 2 are 40 × 80 pixels, so the pixel probed next is the middle of the
  // button, far from its rounded corners.
  EXPECT_EQ(normal.bitmap().size(), QSize(40, 80));
  EXPECT_EQ(QColor(normal.bitmap().pixel(20, 40)), QColor(0xec, 0x36, 0x27));
  // Asks for the very same image, not for an equal one that was loaded again.
  EXPECT_TRUE(Image::named(QStringLiteral("button_normal")).isSameAs(normal)) << "cached";

  // A screen of 414 × 736 points has scale 3. The next drawing is one not yet asked for in this
  // test, so it can't come from a lookup at scale 2.
  rt::Device::current().setScreenSizeForTesting(QSizeF(414, 736));
  const Image large = Image::named(QStringLiteral("button_press"));
  EXPECT_EQ(large.scale(), 3);
  EXPECT_EQ(large.size(), QSizeF(20, 40));

  // The capture has to exist before the lookup whose message it should catch.
  rt::LogCapture log;
  EXPECT_TRUE(Image::named(QStringLiteral("no_such_image")).isNull());
  EXPECT_TRUE(log.contains(QStringLiteral("no_such_image")));
  EXPECT_TRUE(Image::named(QString()).isNull());
}

TEST_F(NamedImageTest, AScaleSuffixWithoutAFileOfItsOwnNamesThePlainDrawing) {
  const Image plain = Image::named(QStringLiteral("button_normal"));
  const Image suffixed = Image::named(QStringLiteral("button_normal@2x"));
  ASSERT_FALSE(suffixed.isNull());
  // The suffix changes neither the size in points nor the pixels, so it isn't applied as a second
  // scale on top of the drawing's own.
  EXPECT_EQ(suffixed.size(), plain.size());
  EXPECT_EQ(suffixed.bitmap(), plain.bitmap());
  // Falling back to the plain name must not make a name succeed that has no drawing at all.
  EXPECT_TRUE(Image::named(QStringLiteral("no_such_image@2x")).isNull());
}

TEST_F(NamedImageTest, ANameWithAnExtensionButNoSuchFileIsThePlainNamesDrawing) {
  const Image plain = Image::named(QStringLiteral("qv_head_round"));
  ASSERT_FALSE(plain.isNull());
  // The extension need not match the kind of file behind the drawing, nor its case.
  for (const char* name : {"qv_head_round.png", "qv_head_round.jpg", "qv_head_round.PNG"}) {
    const Image named = Image::named(QString::fromLatin1(name));
    ASSERT_FALSE(named.isNull()) << name;
    // The image keeps the name it was asked for by, extension included, though its pixels are
    // those of the plain name.
    EXPECT_EQ(named.name(), QString::fromLatin1(name));
    EXPECT_EQ(named.size(), plain.size()) << name;
    EXPECT_EQ(named.bitmap(), plain.bitmap()) << name;
  }
  EXPECT_FALSE(Image::named(QStringLiteral("thumb.jpg")).isNull()) << "the empty avatar";
  EXPECT_TRUE(Image::named(QStringLiteral("no_such_image.png")).isNull());
}

TEST_F(NamedImageTest, PicksTheBitmapVariantForTheScale) {
  testenv::ScratchDir bundle;
  QDir(bundle.path()).mkpath(QStringLiteral("images"));
  // The files all hold a bitmap of 8 × 6 pixels, so the size in points alone shows which scale was
  // read from the file name.
  QImage bitmap(8, 6, QImage::Format_ARGB32);
  bitmap.fill(Qt::green);
  ASSERT_TRUE(bitmap.save(bundle.file(QStringLiteral("images/icon@2x.png"))));
  ASSERT_TRUE(bitmap.save(bundle.file(QStringLiteral("images/flat.png"))));
  ASSERT_TRUE(bitmap.save(bundle.file(QStringLiteral("images/thumb.jpg"))));
  rt::paths::setBundleForTesting(bundle.path());

  // The @2x file is divided by its scale, 8 / 2 = 4 and 6 / 2 = 3. The two files without a suffix
  // count as scale 1 and keep 8 × 6.
  EXPECT_EQ(Image::named(QStringLiteral("icon")).size(), QSizeF(4, 3));
  EXPECT_EQ(Image::named(QStringLiteral("flat")).size(), QSizeF(8, 6));
  EXPECT_EQ(Image::named(QStringLiteral("thumb.jpg")).size(), QSizeF(8, 6));
  EXPECT_TRUE(Image::named(QStringLiteral("button_normal")).isNull()) << "another bundle";
}

TEST_F(NamedImageTest, ANumberedNameIsItsFamilysDrawingWithTheNumberPutIn) {
  testenv::ScratchDir bundle;
  QDir(bundle.path()).mkpath(QStringLiteral("images"));
  // The family's drawing is as wide as its number, so the size shows which number went in.
  const auto write = [&](const QString& name, const QByteArray& svg) {
    // The file is closed when the lambda returns, so its contents are complete before the first
    // lookup.
    QFile file(bundle.file(QStringLiteral("images/") + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(svg);
  };
  write(
      QStringLiteral("badge_{n}.svg"),
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="3"><rect width="{n}" height="3"/></svg>)");
  write(
      QStringLiteral("badge_2.svg"),
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="3"><rect width="40" height="3"/></svg>)");
  rt::paths::setBundleForTesting(bundle.path());

  // An empty size stands for a name that should give no image.
  struct Case {
    const char* name;
    QSizeF size;
  };
  // Putting in 07 makes the width read "07", which is 7 points. badge_2 has a file of its own, 40
  // wide, and that wins over the family's drawing, which would be 2 wide. A name gets no image if
  // its last part is no number or is missing, or if its family has no drawing.
  for (const Case& c :
       {Case{"badge_07", QSizeF(7, 3)}, Case{"badge_30", QSizeF(30, 3)},
        Case{"badge_100", QSizeF(100, 3)}, Case{"badge_2", QSizeF(40, 3)},
        Case{"badge_x", QSizeF()}, Case{"badge_", QSizeF()}, Case{"other_07", QSizeF()}}) {
    const Image image = Image::named(QString::fromLatin1(c.name));
    EXPECT_EQ(image.isNull(), c.size.isEmpty()) << c.name;
    if (!image.isNull()) EXPECT_EQ(image.size(), c.size) << c.name;
  }
}

TEST(ImageTest, HalfCapsOfAButtonImageAndStretchableCapsFollowTheImageSize) {
  const Image button = Image::named(QStringLiteral("button_normal"));
  const Image half =
      button.resizable(EdgeInsets{button.size().height() / 2, button.size().width() / 2,
                                  button.size().height() / 2, button.size().width() / 2});
  EXPECT_TRUE(half.isResizable());
  // Insets are in the order top, left, bottom, right: 40 / 2 = 20 above and below, 20 / 2 = 10 at
  // the sides.
  EXPECT_EQ(half.capInsets(), (EdgeInsets{20, 10, 20, 10}));
  EXPECT_EQ(half.name(), QStringLiteral("button_normal"));

  // 80 × 60 pixels at scale 2 are 40 × 30 points. The left and top caps are given and a single
  // point is left to stretch, so the right cap is 40 - 21 - 1 = 18 and the bottom one 30 - 14 - 1
  // = 15.
  const Image bubble = Image(QImage(80, 60, QImage::Format_ARGB32), 2).stretchable(21, 14);
  EXPECT_EQ(bubble.capInsets(), (EdgeInsets{14, 21, 15, 18}));
  EXPECT_EQ(bubble.resizingMode(), Image::ResizingMode::Stretch);

  // Caps larger than the image are cut to it.
  EXPECT_EQ(gridImage().resizable(EdgeInsets{50, -4, 50, NAN}).capInsets(),
            (EdgeInsets{30, 0, 0, 0}));
}

TEST(ImageTest, NinePartDrawingKeepsCornersAndEdgesAtTheirSize) {
  // Each part of the grid has one flat colour, so tiling and stretching must give the same picture
  // here.
  for (auto mode : {Image::ResizingMode::Stretch, Image::ResizingMode::Tile}) {
    for (double scale : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " scale " << scale);
      const Image image = gridImage(scale).resizable(EdgeInsets{10, 10, 10, 10}, mode);
      const QImage out = render(image, QSizeF(100, 60), scale);
      // Probes are given in points and turned into pixels here, so one table serves both scales.
      const auto at = [&](double x, double y) {
        return out.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
      };
      // In a rectangle of 100 × 60 with caps of 10, the parts meet at x = 10 and 90 and at y = 10
      // and 50. The probes at 9.5 and 10.5, and at 89.5 and 90.5, lie half a point to either side
      // of a border, so a cap drawn too wide or too narrow shows.
      const struct {
        double x, y;
        QRgb colour;
      } probes[] = {
          {2, 2, kGrid[0][0]},  {9.5, 9.5, kGrid[0][0]}, {10.5, 2, kGrid[0][1]},
          {50, 5, kGrid[0][1]}, {89.5, 5, kGrid[0][1]},  {90.5, 5, kGrid[0][2]},
          {5, 30, kGrid[1][0]}, {50, 30, kGrid[1][1]},   {95, 30, kGrid[1][2]},
          {5, 55, kGrid[2][0]}, {50, 59.5, kGrid[2][1]}, {99.5, 59.5, kGrid[2][2]},
      };
      for (const auto& p : probes) {
        EXPECT_EQ(QColor(at(p.x, p.y)), QColor(p.colour)) << p.x << "," << p.y;
      }
    }
  }
}

TEST(ImageTest, TheMiddleTilesOrStretchesByTheResizingMode) {
  // A middle column of two colours, 5 pixels each.
  QImage bitmap(30, 10, QImage::Format_ARGB32_Premultiplied);
  // The columns are 10 black, 5 red, 5 blue and 10 black.
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 10; ++y)
      bitmap.setPixel(x, y, x < 10 || x >= 20 ? 0xff000000 : x < 15 ? 0xffff0000 : 0xff0000ff);
  }
  const Image image(bitmap);
  const EdgeInsets caps{0, 10, 0, 10};
  // 7 points into the second tile of the middle.
  const QImage tiled = render(image.resizable(caps, Image::ResizingMode::Tile), QSizeF(100, 10));
  // Tiles begin at x = 10 and repeat every 10 points, red for 5 and then blue for 5. So 27 falls
  // in the blue half of the second tile and 22 in its red half.
  EXPECT_EQ(QColor(tiled.pixel(27, 5)), QColor(Qt::blue));
  EXPECT_EQ(QColor(tiled.pixel(22, 5)), QColor(Qt::red));
  const QImage stretched =
      render(image.resizable(caps, Image::ResizingMode::Stretch), QSizeF(100, 10));
  // Stretched, the 10 middle points spread over 80: red covers x = 10 to 49 and blue 50 to 89, so
  // the same x = 27 is now red.
  EXPECT_EQ(QColor(stretched.pixel(27, 5)), QColor(Qt::red));
  EXPECT_EQ(QColor(stretched.pixel(70, 5)), QColor(Qt::blue));
}

TEST(ImageTest, CapsThatMeetStretchTheirSeamAndShrinkInASmallerRectangle) {
  // Caps of 20 and 10 use up the whole 20 × 40 points of the drawing, so no middle is left and the
  // seam between them has to fill the rest.
  const Image button =
      Image::named(QStringLiteral("button_normal")).resizable(EdgeInsets{20, 10, 20, 10});
  const QImage wide = render(button, QSizeF(300, 49), 2);
  const QColor red(0xec, 0x36, 0x27);
  // The canvas is 600 × 98 pixels, so this is its centre, which only the stretched seam can reach.
  EXPECT_EQ(QColor(wide.pixel(300, 49)), red);
  EXPECT_EQ(QColor(wide.pixel(5, 49)), red);
  EXPECT_EQ(qAlpha(wide.pixel(0, 0)), 0) << "the rounded corner stays round";
  EXPECT_EQ(qAlpha(wide.pixel(599, 97)), 0);

  // Caps of 10 + 10 points don't fit into 10, so they have to shrink to share it. The probes must
  // still find opposite corners of the grid.
  const QImage small = render(gridImage().resizable(EdgeInsets{10, 10, 10, 10}), QSizeF(10, 10));
  EXPECT_EQ(QColor(small.pixel(2, 2)), QColor(kGrid[0][0]));
  EXPECT_EQ(QColor(small.pixel(7, 7)), QColor(kGrid[2][2]));
}

TEST(ImageTest, PiecesMeetWithoutASeamAtAFractionalWidth) {
  // (375 - 40) / 3 points wide at scale 2 puts the right cap at 203.33 pixels: the pieces meet
  // on a whole pixel, so no pixel on the way is left half covered.
  const Image button = Image::named(QStringLiteral("button_normal"))
                           .resizable(EdgeInsets{20, 10, 20, 10}, Image::ResizingMode::Stretch);
  QImage canvas(240, 100, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  // With smoothing on, a piece that ends inside a pixel covers it only in part and lets the white
  // ground show through, which is what the loop below looks for.
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(2, 2);
  button.draw(painter, QRectF(0.25, 5, 335.0 / 3, 44));
  painter.end();
  const QColor red(0xec, 0x36, 0x27);
  // Row 50 is 25 points down, inside the button's 5 to 49. Its outer edges lie at 0.5 and about
  // 223.8 pixels, and the loop keeps clear of them because a pixel there may rightly be half
  // covered.
  for (int x = 2; x < 220; ++x)
    EXPECT_EQ(canvas.pixelColor(x, 50), red) << x;
}

TEST(ImageTest, PlainImagesScaleToTheRectangleAndNothingIsDrawnForEmptyOnes) {
  // The grid doubles from 30 to 60 points, so its cells become 20 wide and the probes at 5, 30 and
  // 55 fall into the first, middle and last.
  const QImage out = render(gridImage(), QSizeF(60, 60));
  EXPECT_EQ(QColor(out.pixel(5, 5)), QColor(kGrid[0][0]));
  EXPECT_EQ(QColor(out.pixel(30, 30)), QColor(kGrid[1][1]));
  EXPECT_EQ(QColor(out.pixel(55, 55)), QColor(kGrid[2][2]));

  QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  // A null image, a NaN width and a negative width must all leave the canvas untouched.
  Image().draw(painter, QRectF(0, 0, 10, 10));
  gridImage().draw(painter, QRectF(0, 0, NAN, 10));
  gridImage().draw(painter, QRectF(0, 0, -5, 10));
  painter.end();
  EXPECT_EQ(canvas, [] {
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
  }());
}

TEST(ImageTest, TintingFillsTheShapeAndKeepsItsAlpha) {
  const Image button = Image::named(QStringLiteral("button_normal"))
                           .withRenderingMode(Image::RenderingMode::AlwaysTemplate)
                           .resizable(EdgeInsets{5, 5, 5, 5});
  const Image tinted = button.tinted(QColor(0, 0, 255));
  // The colour is now part of the pixels, so the result is no longer a template, while its caps
  // carry over.
  EXPECT_EQ(tinted.renderingMode(), Image::RenderingMode::AlwaysOriginal);
  EXPECT_EQ(tinted.capInsets(), button.capInsets());
  EXPECT_EQ(QColor(tinted.bitmap().pixel(20, 40)), QColor(0, 0, 255));
  // Only the shape is filled: the transparent corner must not turn into a blue square.
  EXPECT_EQ(qAlpha(tinted.bitmap().pixel(0, 0)), 0);
  EXPECT_EQ(button.renderingMode(), Image::RenderingMode::AlwaysTemplate) << "unchanged";
  EXPECT_EQ(QColor(button.bitmap().pixel(20, 40)), QColor(0xec, 0x36, 0x27));
}

TEST(ImageTest, PatternBrushTilesAtTheImageSizeInPoints) {
  // A 2 × 2-point checker at scale 2: each square is one point, two pixels.
  QImage bitmap(4, 4, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      bitmap.setPixel(x, y, (x / 2 + y / 2) % 2 ? 0xffffffff : 0xff000000);
  }
  // The canvas has one pixel to the point, so the 4-pixel bitmap at scale 2 must cover 2 pixels
  // and the colours change at each one. A brush that ignored the scale would give squares two
  // pixels wide.
  QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.fillRect(canvas.rect(), gfx::patternBrush(Image(bitmap, 2)));
  painter.end();
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(qGray(canvas.pixel(x, 0)), x % 2 ? 255 : 0) << x;
    EXPECT_EQ(qGray(canvas.pixel(x, 1)), x % 2 ? 0 : 255) << x;
  }
  EXPECT_EQ(gfx::patternBrush(Image()).style(), Qt::NoBrush);
}

TEST(ImageTest, PngAndJpegRoundTrip) {
  const Image image = gridImage(2);
  // The scale has to be passed in again: 60 × 60 pixels at scale 2 are the 30 × 30 points of the
  // original.
  const Image png = Image::fromData(image.pngData(), 2);
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), image.size());
  // PNG loses nothing, so the pixels must be equal, but the decoder may choose another pixel
  // format and both sides have to be in the same one to compare.
  EXPECT_EQ(png.bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied), image.bitmap());

  // Without a scale the data is read at 1, so this image has the same pixels but twice the size in
  // points.
  const Image jpeg = Image::fromData(image.jpegData(0.9));
  ASSERT_FALSE(jpeg.isNull());
  EXPECT_EQ(jpeg.scale(), 1);
  EXPECT_EQ(jpeg.bitmap().size(), image.bitmap().size());
  // The centre of the 60-pixel bitmap lies in the middle cell, which is 0, 255, 255. JPEG is
  // lossy, so the channels may be a little off.
  const QColor centre = jpeg.bitmap().pixelColor(30, 30);
  EXPECT_NEAR(centre.red(), 0, 12);
  EXPECT_NEAR(centre.green(), 255, 12);
  EXPECT_NEAR(centre.blue(), 255, 12);

  // Out-of-range qualities are clamped: the worst and the best.
  EXPECT_EQ(image.jpegData(-3), image.jpegData(0));
  EXPECT_EQ(image.jpegData(7), image.jpegData(1));
  EXPECT_FALSE(image.jpegData(NAN).isEmpty());
  EXPECT_LT(image.jpegData(0).size(), image.jpegData(1).size());

  EXPECT_TRUE(Image::fromData(QByteArrayLiteral("not an image")).isNull());
  EXPECT_TRUE(Image().pngData().isEmpty());
  // A scale that is not a number gives a null image even when the bitmap itself is fine.
  EXPECT_TRUE(Image(QImage(4, 4, QImage::Format_ARGB32), NAN).isNull());
}

TEST(ImageContextTest, DrawsInPointsAtTheScale) {
  gfx::ImageContext context(QSizeF(10, 5), false, 3);
  ASSERT_TRUE(context.isValid());
  context.painter().fillRect(QRectF(0, 0, 5, 5), Qt::red);
  // Taken between the two fills, to show that later drawing does not reach an image already handed
  // out.
  const Image halfway = context.image();
  context.painter().fillRect(QRectF(5, 0, 5, 5), Qt::blue);
  const Image done = context.end();

  EXPECT_EQ(done.size(), QSizeF(10, 5));
  EXPECT_EQ(done.bitmap().size(), QSize(30, 15));
  // The fills meet at 5 points, which is 5 × 3 = 15 pixels, so column 14 is the last red one and
  // 15 the first blue.
  EXPECT_EQ(QColor(done.bitmap().pixel(14, 7)), QColor(Qt::red));
  EXPECT_EQ(QColor(done.bitmap().pixel(15, 7)), QColor(Qt::blue));
  // Column 20 lies in the half that was painted only after this image was taken.
  EXPECT_EQ(qAlpha(halfway.bitmap().pixel(20, 7)), 0) << "an earlier image stays as it was";

  // A scale of 0 stands for the scale of the screen.
  gfx::ImageContext opaque(QSizeF(2, 2), true, 0);
  EXPECT_EQ(opaque.scale(), rt::Device::current().screenScale());
  EXPECT_EQ(QColor(opaque.end().bitmap().pixel(0, 0)), QColor(Qt::black));

  // No width, a negative one, NaN and one far too large give a context that isn't valid. Its
  // painter can still be called, and ending it gives a null image.
  for (QSizeF size : {QSizeF(0, 10), QSizeF(-1, 5), QSizeF(NAN, 3), QSizeF(1e9, 1)}) {
    gfx::ImageContext empty(size, false, 1);
    EXPECT_FALSE(empty.isValid());
    empty.painter().fillRect(QRectF(0, 0, 1, 1), Qt::red);  // harmless
    EXPECT_TRUE(empty.end().isNull());
  }
}

}  // namespace
