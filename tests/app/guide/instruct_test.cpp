/*
 * Checks the full-window instructions shown to a user: a picture that appears once per key and
 * goes away on a tap, and an overlay that darkens the screen around a blank. The pictures are put
 * on the window by UIWindowInstruct, which remembers finished keys in the user defaults, while a
 * QVInstruct is added and removed by the test itself. Both are probed through a screen that counts
 * the taps reaching it, so a swallowed touch shows as an unchanged count.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "app/guide/QVInstruct.h"
#include "app/guide/UIWindowInstruct.h"
#include "guide_test_support.h"
#include "platform/graphics/image.h"

namespace {

using guidetest::TourOverScreen;

// A picture of one colour, the size of the screen's top half.
gfx::Image picture(const QColor& color) {
  // The size matters: the picture's view takes it as its frame at the top left, so points below y
  // = 300 stay free.
  QImage image(375, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  return gfx::Image(image);
}

class InstructTest : public ::testing::Test {
 protected:
  TourOverScreen world;
  ui::Window& window() { return *world.app.window; }
};

TEST_F(InstructTest, AKeyShowsItsPictureOnceAlsoAfterARelaunch) {
  int done = 0;
  UIWindowInstruct::showInstruct(window(), picture(Qt::red), QStringLiteral("seen.trade"),
                                 [&done] { ++done; });
  ASSERT_EQ(world.windowExtras().size(), 1u);
  EXPECT_EQ(world.windowExtras().front()->frame(), QRectF(0, 0, 375, 300));
  // One tap does three things that are checked in turn: it is kept from the screen, removes the
  // picture and runs the completion.
  EXPECT_FALSE(world.reachesScreen({100, 100})) << "the picture takes the tap";
  EXPECT_TRUE(world.windowExtras().empty());
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(UIWindowInstruct::hasCompletion(QStringLiteral("seen.trade"))) << "kept after it ran";

  // The key is now known, so nothing is shown and the completion is not run either; done is still
  // 1 at the end.
  UIWindowInstruct::showInstruct(window(), picture(Qt::red), QStringLiteral("seen.trade"),
                                 [&done] { ++done; });
  EXPECT_TRUE(world.windowExtras().empty());

  // The store is read again from its file, as at the next launch.
  rt::UserDefaults::resetForTesting(world.app.scratch.file(QStringLiteral("defaults.json")));
  // Reset after the store was reloaded, so that what is known about the key has to come from the
  // file.
  UIWindowInstruct::reset();
  UIWindowInstruct::showInstruct(window(), picture(Qt::red), QStringLiteral("seen.trade"), [] {});
  EXPECT_TRUE(world.windowExtras().empty());
  // The titled form shows nothing even for a key that was never seen, and leaves its completion
  // alone.
  UIWindowInstruct::showInstructIn(window(), QRectF(0, 0, 100, 100), QStringLiteral("title"),
                                   QStringLiteral("unseen"), [&done] { ++done; });
  EXPECT_TRUE(world.windowExtras().empty());
  EXPECT_EQ(done, 1);
}

// Fault: with a second picture up, a tap on the first took away the second and left the first
// on the window for good, swallowing every touch.
TEST_F(InstructTest, EachTapTakesAwayThePictureItLandedOn) {
  std::vector<QString> done;
  UIWindowInstruct::showInstruct(window(), picture(Qt::red), QStringLiteral("first"),
                                 [&done] { done.push_back(QStringLiteral("first")); });
  const auto first = world.windowExtras().front();
  UIWindowInstruct::showInstruct(window(), picture(Qt::green), QStringLiteral("second"),
                                 [&done] { done.push_back(QStringLiteral("second")); });
  // The newest view is last among the window's subviews, so back() is the second picture and
  // front() remains the first.
  const auto second = world.windowExtras().back();
  // Both would otherwise cover the same area. Moved down, the second spans y 350 to 650 and takes
  // the tap at 400, while the tap at 100 can meet only the first.
  second->setFrame(QRectF(0, 350, 375, 300));  // beside the first, so each can be tapped

  world.app.driver.tap(QPointF(100, 100));
  world.app.driver.advance(0.1);
  EXPECT_FALSE(first->superview());
  EXPECT_TRUE(second->superview());
  EXPECT_EQ(done, std::vector<QString>{QStringLiteral("first")});
  world.app.driver.tap(QPointF(100, 400));
  world.app.driver.advance(0.1);
  EXPECT_TRUE(world.windowExtras().empty());
  EXPECT_EQ(done, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_TRUE(world.reachesScreen({100, 100}));
}

TEST_F(InstructTest, AnInstructionDarkensAllButItsBlankAndATapRunsTheCompletion) {
  auto empty = ui::View::create<QVInstruct>();
  empty->setFrame(window().bounds());
  int taps = 0;
  empty->setCompletion([&taps] { ++taps; });
  window().addSubview(empty);
  // What is left of the screen's colour under the overlay: 40, 160 and 220 times 0.27 give 11, 43
  // and 59.
  const QColor dark(qRound(40 * 0.27), qRound(160 * 0.27), qRound(220 * 0.27));
  for (const QPointF& point : {QPointF(20, 40), QPointF(187, 333), QPointF(360, 650)})
    EXPECT_TRUE(guidetest::near(world.colorAt(point), dark)) << point.x() << "," << point.y();
  // This call makes the tap that the completion counts, so it has to come before the check of
  // taps.
  EXPECT_FALSE(world.reachesScreen({187, 333}));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(empty->superview()) << "the completion decides";
  // Removed before the next overlay goes up; two layers of darkness would spoil the colours
  // compared below.
  empty->removeFromSuperview();

  // The blank spans 100 to 180 both ways and the icon starts at y = 190, so the probe at (140,
  // 140) meets neither. An empty image with an empty rectangle leaves the text picture out.
  auto holed = ui::View::create<QVInstruct>(
      QRectF(100, 100, 80, 80), gfx::Image::named(QStringLiteral("guide_ico_click")),
      QRectF(130, 190, 19, 20), gfx::Image(), QRectF(), QStringLiteral("holed"));
  holed->setFrame(window().bounds());
  window().addSubview(holed);
  EXPECT_TRUE(guidetest::near(world.colorAt({140, 140}), guidetest::TappedScreen::kColor));
  EXPECT_TRUE(guidetest::near(world.colorAt({40, 140}), dark));
}

}  // namespace
