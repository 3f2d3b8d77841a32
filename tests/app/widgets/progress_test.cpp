/*
 * Checks two gauges: a bar that fills from the left, with its text changing colour at the
 * boundary, and a wave view whose fill rises from the bottom. The bar tests set a progress and
 * compare frames or rendered pixels directly, with no window or clock, as the fill changes at
 * once. The wave animates, so its tests put it in a window and step the clock. Both are also given
 * values that are not numbers, which the bar draws as full and the wave ignores.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <limits>

#include "app/core/QVTool.h"
#include "app/core/widgets/MQProgressView.h"
#include "app/core/widgets/YSWaterWaveView.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/renderer.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::presentedFrame;
using screentest::Screen;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The trading header's margin-ratio bar: 79 × 17, black, clipped, a 0.5-point border in
// "#df301b", white empty part, "#df301b" filled part.
std::shared_ptr<MQProgressView> marginBar(const QString& text = QStringLiteral("30.00%")) {
  auto bar = ui::View::create<MQProgressView>(QRectF(0, 0, 79, 17));
  bar->setBackgroundColor(Qt::black);
  bar->setClipsToBounds(true);
  bar->setText(text);
  bar->setTextFont(gfx::Font::system(14));
  bar->setBorderWidth(0.5);
  bar->layer().setBorderColor(QVTool::colorWithHexString("#df301b"));
  bar->setNoColor(Qt::white);
  bar->setPrsColor(QVTool::colorWithHexString("#df301b"));
  bar->setProgress(0);
  return bar;
}

// Two pixels to a point, so the 79 × 17 bar becomes 158 × 34 pixels and a half-point border is one
// whole pixel.
QImage picture(MQProgressView& bar, double progress) {
  bar.setProgress(progress);
  return ui::Renderer::render(bar, 2);
}

TEST(ProgressBarTest, FillsTheProgressOfTheWidthAndAnythingElseFillsItAll) {
  const auto bar = marginBar();
  // 0.3 × 79 = 23.7. Values outside 0 to 1 are not clamped to the nearer end: -0.2 fills the bar
  // just as 1.5 does.
  const struct {
    double progress;
    double filled;
  } cases[] = {{0.3, 23.7}, {0, 0}, {1, 79}, {1.5, 79}, {-0.2, 79}, {kNaN, 79}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    bar->setProgress(c.progress);
    EXPECT_NEAR(bar->oneView()->frame().width(), c.filled, 1e-9);
    EXPECT_EQ(bar->oneView()->frame().height(), 17);
  }
  // The getter returns what was set, even when the drawing fell back to full.
  EXPECT_TRUE(std::isnan(bar->progress()));
}

TEST(ProgressBarTest, TheTextChangesColourWhereTheFilledPartEnds) {
  const auto bar = marginBar();
  // Reference pictures of both ends: left of the boundary the part-filled bar must match the full
  // one, right of it the empty one, text included.
  const QImage empty = picture(*bar, 0);
  const QImage full = picture(*bar, 1);
  const QImage part = picture(*bar, 0.3);
  // Rows through the middle of the text, where the rounded end of the filled part is within a
  // tenth of a point of 23.7.
  int whiteOnRed = 0;
  int redOnWhite = 0;
  for (int y = 15; y < 20; ++y) {
    for (int x = 0; x < part.width(); ++x) {
      // The centre of the pixel in points; pixel 46 is at 23.25. Half a point either side of 23.7
      // is skipped, since pixels there may mix both colours.
      const double point = x / 2.0 + 0.25;
      if (point < 23.2) {
        ASSERT_EQ(part.pixel(x, y), full.pixel(x, y)) << x << "," << y;
        // The green channel tells the colours apart: white has 255, "#df301b" has 48. Bright
        // pixels on the filled side are white text, dark ones on the empty side red text; the
        // counts prove there was text to compare.
        whiteOnRed += qGreen(part.pixel(x, y)) > 200;
      } else if (point > 24.2 && point < 75) {
        ASSERT_EQ(part.pixel(x, y), empty.pixel(x, y)) << x << "," << y;
        redOnWhite += qGreen(part.pixel(x, y)) < 100;
      }
    }
  }
  EXPECT_GT(whiteOnRed, 0);
  EXPECT_GT(redOnWhite, 0);
  screentest::saveSample(part, "progress-margin-bar-0.3");
}

// The width used to be an integer, so the trading header's 0.5-point border vanished.
TEST(ProgressBarTest, AHalfPointBorderIsDrawn) {
  // With no text, only the border can colour the pixel read below, in the top row half way across
  // the 158.
  const auto bar = marginBar(QString());
  EXPECT_DOUBLE_EQ(bar->borderWidth(), 0.5);
  EXPECT_DOUBLE_EQ(bar->layer().model().borderWidth, 0.5);
  const QImage withBorder = picture(*bar, 0);
  bar->setBorderWidth(0);
  const QImage without = picture(*bar, 0);
  const QColor edge = withBorder.pixelColor(79, 0);  // the top edge, in the middle
  EXPECT_EQ(without.pixelColor(79, 0), QColor(Qt::white));
  EXPECT_GT(edge.red(), 200);
  EXPECT_LT(edge.green(), 120);
}

TEST(ProgressBarTest, AFrameChangeFillsTheBarUntilTheNextProgress) {
  const auto bar = marginBar();
  bar->setProgress(0.5);
  // Half of the new width would be 50, but the fill takes all 100. The corner radius becomes half
  // the new height, 10.
  bar->setFrame(QRectF(10, 10, 100, 20));
  EXPECT_EQ(bar->oneView()->frame(), QRectF(0, 0, 100, 20));
  EXPECT_EQ(bar->twoLabel()->frame(), QRectF(0, 0, 100, 20));
  EXPECT_EQ(bar->oneLabel()->frame(), QRectF(0, 0, 100, 20));
  EXPECT_DOUBLE_EQ(bar->layer().model().cornerRadius, 10);
  bar->setFrame(QRectF(10, 10, 100, 20));  // the same frame again is no change
  bar->setProgress(0.25);
  bar->setFrame(QRectF(10, 10, 100, 20));
  EXPECT_EQ(bar->oneView()->frame(), QRectF(0, 0, 25, 20));
}

TEST(ProgressBarTest, BothLabelsShowTheTextInTheFont) {
  const auto bar = marginBar();
  bar->setText(QStringLiteral("35.20%"));
  bar->setTextFont(gfx::Font::system(12));
  for (const auto& label : {bar->oneLabel(), bar->twoLabel()}) {
    EXPECT_EQ(label->text(), QStringLiteral("35.20%"));
    EXPECT_EQ(label->font(), gfx::Font::system(12));
  }
  // oneLabel is the text seen on the filled part, twoLabel the text on the empty part, which takes
  // the fill's colour.
  EXPECT_EQ(bar->oneLabel()->textColor(), QColor(Qt::white));
  EXPECT_EQ(bar->twoLabel()->textColor(), QVTool::colorWithHexString("#df301b"));
}

TEST(ProgressBarTest, Samples) {
  for (const double progress : {0.0, 0.3, 1.0}) {
    const auto bar = marginBar(QStringLiteral("%1%").arg(progress * 100, 0, 'f', 2));
    screentest::saveSample(picture(*bar, progress),
                           QStringLiteral("progress-bar-%1").arg(progress, 0, 'f', 1));
  }
  // The header's look before its first redraw: "--" and nothing filled; then a yellow ratio.
  const auto header = marginBar(QStringLiteral("--"));
  screentest::saveSample(picture(*header, 0), "progress-margin-bar-initial");
  header->setText(QStringLiteral("40.00%"));
  header->setPrsColor(QVTool::colorWithHexString("#ffe100"));
  screentest::saveSample(picture(*header, 0.4), "progress-margin-bar-yellow");
}

TEST(WaterWaveTest, RisesToThePercentInOneSecond) {
  Screen screen;
  auto wave = ui::View::create<YSWaterWaveView>(QRectF(100, 200, 100, 100));
  screen.window->addSubview(wave);
  const auto fill = wave->subView();
  // An empty fill lies on the bottom edge with no height, so rising to 0.4 means its top goes from
  // 100 up to 60.
  EXPECT_EQ(fill->frame(), QRectF(0, 100, 100, 0));
  EXPECT_EQ(fill->backgroundColor(), QColor::fromRgbF(186 / 255.0, 15 / 255.0, 0, 0.75));
  EXPECT_TRUE(wave->clipsToBounds());

  wave->setPercent(0.4);
  screen.advance(0.5);
  // Half the second, half the 40 points: 100 - 20 = 80.
  EXPECT_NEAR(presentedFrame(*fill).top(), 80, 1e-6);
  screentest::saveSample(ui::Renderer::render(*wave), "wave-half-way");
  screen.advance(0.5);
  EXPECT_NEAR(presentedFrame(*fill).top(), 60, 1e-6);
  EXPECT_EQ(fill->frame(), QRectF(0, 60, 100, 40));
  EXPECT_DOUBLE_EQ(wave->percent(), 0.4);

  wave->setPercent(1);
  screen.advance(1);
  screentest::saveSample(ui::Renderer::render(*wave), "wave-full");
}

// A percent that is not a number used to give the fill a frame of NaNs.
TEST(WaterWaveTest, APercentThatIsNotANumberLeavesTheFill) {
  Screen screen;
  auto wave = ui::View::create<YSWaterWaveView>(QRectF(0, 0, 100, 100));
  screen.window->addSubview(wave);
  // Gives the fill a level to keep, 40 points from the bottom; on an empty fill a reset to zero
  // would go unnoticed.
  wave->setPercent(0.4);
  screen.advance(1);
  for (const double percent :
       {kNaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    wave->setPercent(percent);
    screen.advance(1);
    EXPECT_EQ(wave->subView()->frame(), QRectF(0, 60, 100, 40));
    EXPECT_EQ(presentedFrame(*wave->subView()), QRectF(0, 60, 100, 40));
    EXPECT_DOUBLE_EQ(wave->percent(), 0.4);
  }
}

}  // namespace
