/*
 * Checks font metrics, the round trip between fonts and their names, the fallback for odd sizes,
 * and the pixels that text really leaves behind. Two tests paint into an image and measure the
 * dark pixels, because a font's description alone can't show that its strokes or its size on a
 * device are right. The expected metrics depend on the installed font files, so other fonts need
 * other numbers.
 */
#include "platform/graphics/font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

using gfx::Font;

// Values measured once on this machine with the Debian fonts-noto-cjk package; they must not
// drift, since layouts all over the app follow from them.
TEST(FontTest, MetricsOfTheSystemFontAreStable) {
  const struct {
    double size;
    double ascender, descender, lineHeight, capHeight;
  } cases[] = {
      {12, 13.92, -3.45, 17.38, 8.80},
      {14, 16.23, -4.03, 20.27, 10.27},
      {14.5, 17.41, -4.31, 21.72, 11.00},
      {16, 18.56, -4.61, 23.17, 11.73},
  };
  for (const auto& c : cases) {
    const Font font = Font::system(c.size);
    SCOPED_TRACE(c.size);
    EXPECT_EQ(font.pointSize(), c.size);
    EXPECT_NEAR(font.ascender(), c.ascender, 0.5);
    EXPECT_NEAR(font.descender(), c.descender, 0.5);
    EXPECT_NEAR(font.lineHeight(), c.lineHeight, 0.5);
    EXPECT_NEAR(font.capHeight(), c.capHeight, 0.5);
    // The descender is negative, so subtracting it adds its depth: at size 12, 13.92 + 3.45 =
    // 17.37, which is the measured 17.38 but for rounding.
    EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender() + font.leading(), 1e-9);
  }
}

TEST(FontTest, WeightsAndNamesRoundTrip) {
  EXPECT_TRUE(Font::bold(16).isBold());
  EXPECT_EQ(Font::bold(16).withSize(9), Font::bold(9));
  // The name has to carry the weight as well as the family, or bold and medium would come back as
  // regular.
  EXPECT_EQ(Font::withName(Font::bold(13).fontName(), 13), Font::bold(13));
  EXPECT_EQ(Font::withName(Font::medium(13).fontName(), 13), Font::medium(13));
  EXPECT_EQ(Font::withName(Font::system(13).fontName(), 13), Font::system(13));
  // A family this machine lacks falls back to the system family, keeping the weight.
  EXPECT_EQ(Font::withName(QStringLiteral("NoSuchFamily-Bold"), 10), Font::bold(10));
  EXPECT_NE(Font::system(13), Font::bold(13));
}

// Medium is a face of its own (fonts-noto-cjk-extra), not regular under another name: its
// strokes are heavier than regular's and lighter than bold's.
TEST(FontTest, MediumWeightDrawsItsOwnFace) {
  // QFontInfo describes the font Qt actually matched, while QFont would only repeat what was asked
  // for.
  EXPECT_EQ(QFontInfo(Font::medium(20).qfont()).weight(), QFont::Medium);
  EXPECT_EQ(QFontInfo(Font::system(20).qfont()).weight(), QFont::Normal);
  EXPECT_EQ(QFontInfo(Font::bold(20).qfont()).weight(), QFont::Bold);

  // Adds up the darkness of the pixels, 0 for white and 255 for black, so heavier strokes give a
  // larger sum and smoothed edges count in part.
  const auto ink = [](const Font& font) {
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      // The inner scope ends the painter before the image is read.
      QPainter painter(&image);
      gfx::setPainterFont(painter, font);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(4, 40), QStringLiteral("持仓 Medium 1234"));
    }
    double darkness = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        darkness += 255 - qGray(image.pixel(x, y));
    }
    return darkness;
  };
  const double regular = ink(Font::system(20));
  const double medium = ink(Font::medium(20));
  const double bold = ink(Font::bold(20));
  // The margins ask for a real difference: if medium were drawn with the regular or the bold face,
  // the sums would be equal and one of these checks would fail.
  EXPECT_GT(medium, regular * 1.1);
  EXPECT_LT(medium, bold * 0.95);
}

TEST(FontTest, SizesThatAreNotPositiveNumbersFallBackToTheDefault) {
  // Zero, negative, NaN and infinite sizes give the default, while a finite size that is merely
  // too large is cut to 4096.
  for (double size : {0.0, -3.0, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(Font::system(size).pointSize(), Font::kDefaultSize) << size;
  }
  EXPECT_EQ(Font::system(1e9).pointSize(), 4096);
  EXPECT_EQ(Font().pointSize(), Font::kDefaultSize);
}

// Height in pixels of the dark pixels of the image.
int inkHeight(const QImage& image) {
  // The limits start crossed over, so an image without dark pixels leaves bottom below top and the
  // height comes out as 0.
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return bottom < top ? 0 : bottom - top + 1;
}

TEST(FontTest, APointIsOnePixelOnAnyDevice) {
  const Font font = Font::system(40);
  for (int dpi : {72, 96, 144}) {
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 metres, so 96 dots per inch become 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // Qt scales point sizes by the resolution of the device, which would make the letter twice as
    // high at 144 as at 72. The same height is expected at each resolution.
    gfx::setPainterFont(painter, font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 60), QStringLiteral("H"));
    painter.end();
    EXPECT_NEAR(inkHeight(image), font.capHeight(), 1.5) << dpi;
  }
}

}  // namespace
