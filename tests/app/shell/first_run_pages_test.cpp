/*
 * Launches without a saved version, so the root is the first-run controller, and pages through its
 * pictures. The start button doesn't exist until scrolling comes to rest on the third page; it is
 * then kept and reused. Tapping it runs the operation that launch() replaces with a counter, so
 * the tests see the hand-over without the app changing its root.
 */
#include <gtest/gtest.h>

#include "app/shell/QVNewFeatureController.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;

// The first-run pages as the launch shows them on a fresh install.
class FirstRunPagesTest : public ::testing::Test {
 protected:
  void launch() {
    shell.launch();
    pages = std::dynamic_pointer_cast<QVNewFeatureController>(shell.root());
    ASSERT_TRUE(pages);
    pages->setOperation([this] { ++handOvers; });
  }
  // A swipe from right to left (or back) across the middle of the screen.
  void swipe(bool forward) {
    // The drag runs between points 40 from either edge, 295 points on a 375-point screen, and
    // settling lets the paging finish before offsets are read.
    const double w = shell.window()->bounds().width();
    const double y = shell.window()->bounds().height() / 2;
    if (forward)
      shell.driver.drag(QPointF(w - 40, y), QPointF(40, y));
    else
      shell.driver.drag(QPointF(40, y), QPointF(w - 40, y));
    shell.settle();
  }
  int startButtons() const {
    return static_cast<int>(shell.driver.findAll(QStringLiteral("马上开始")).size());
  }

  App shell;
  std::shared_ptr<QVNewFeatureController> pages;
  int handOvers = 0;
};

TEST_F(FirstRunPagesTest, ThreeFullScreenPicturesWithoutTheStatusBar) {
  launch();
  EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  const auto scroll = pages->scrollView();
  EXPECT_TRUE(scroll->isPagingEnabled());
  // Three pages of 375 make 1125 points. The height of 0 leaves nothing to scroll vertically.
  EXPECT_EQ(scroll->contentSize(), QSizeF(3 * 375, 0));
  int pictures = 0;
  for (const auto& view : scroll->subviews()) {
    const auto picture = std::dynamic_pointer_cast<ui::ImageView>(view);
    // The scroll view may hold other subviews, so only image views are counted and placed.
    if (!picture) continue;
    EXPECT_EQ(picture->frame(), QRectF(pictures * 375, 0, 375, 667));
    EXPECT_FALSE(picture->image().isNull());
    // The third picture alone carries tag 1000, by which the button's parent is looked up in the
    // next test.
    EXPECT_EQ(picture->tag(), pictures == 2 ? 1000 : 0);
    ++pictures;
  }
  EXPECT_EQ(pictures, 3);
}

TEST_F(FirstRunPagesTest, TheStartButtonAppearsOnceOnlyOnTheThirdPage) {
  launch();
  swipe(true);
  EXPECT_EQ(pages->scrollView()->contentOffset().x(), 375);
  EXPECT_FALSE(pages->clickBtn()) << "page 2";
  swipe(true);
  ASSERT_EQ(pages->scrollView()->contentOffset().x(), 750);
  const auto button = pages->clickBtn();
  ASSERT_TRUE(button);
  // The button is 100 wide and starts at 255, which leaves 20 points on the right. Its height
  // scales with the screen width: 375 / 320 * 24 = 28.125.
  EXPECT_EQ(button->frame(), QRectF(375 - 120, 20, 100, 375.0 / 320 * 24));
  EXPECT_EQ(button->superview(), pages->scrollView()->viewWithTag(1000).get());
  EXPECT_EQ(startButtons(), 1);

  // Going back and returning makes the third page come to rest a second time, which must not add a
  // second button.
  swipe(false);
  swipe(true);
  EXPECT_EQ(pages->clickBtn(), button) << "made once";
  EXPECT_EQ(startButtons(), 1);

  EXPECT_TRUE(shell.driver.tap(*button));
  EXPECT_EQ(handOvers, 1);
}

TEST_F(FirstRunPagesTest, TheStartButtonFadesInOverOneSecond) {
  launch();
  pages->scrollView()->setContentOffset(QPointF(750, 0));
  // Setting the offset in code involves no finger and no deceleration, so the delegate method that
  // makes the button is called by hand.
  pages->scrollViewDidEndDecelerating(*pages->scrollView());
  const auto button = pages->clickBtn();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->alpha(), 1) << "the model value at once";
  shell.driver.advance(0.5);
  // The model alpha is already 1, so the running fade can be seen only in the presentation layer.
  // The wide range around one half leaves the timing curve open.
  const double halfway = button->layer().presentation().opacity;
  EXPECT_GT(halfway, 0.2);
  EXPECT_LT(halfway, 0.8);
  // Together with the first step, 1.1 s have passed, just beyond the one-second fade.
  shell.driver.advance(0.6);
  EXPECT_EQ(button->layer().presentation().opacity, 1);
}

}  // namespace
