/*
 * Tests the views that stand in for content: a reload picture that answers taps, a loading view
 * with a spinner, and a loading cover that can be hidden and shown again. Most are pinned between
 * the bars of a simulated window, whose clock the tests advance by hand, so taps and animation
 * steps are repeatable. The last tests save pictures for each screen profile.
 */
#include <gtest/gtest.h>

#include "app/core/widgets/QVLoadingView.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/core/widgets/QVReloadView.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/constraint.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::kProfiles;
using screentest::Screen;

// The base screen's way: pinned to the root view's edges under the navigation bar.
template <class Placeholder>
void pinUnderTheBar(Screen& screen, const std::shared_ptr<Placeholder>& view) {
  // The view joins the window first, because its constraints refer to the window as an ancestor.
  screen.window->addSubview(view);
  view->makeConstraints([&screen](ui::ConstraintMaker& make) {
    // Leaves out 64 points at the top and 49 at the bottom, so a 667 point window gives the view
    // 554.
    make.edges().equalTo(*screen.window).insets({64, 0, 49, 0});
  });
  screen.driver.runUntilIdle();
}

TEST(ReloadViewTest, EveryTapRunsTheBlockOnce) {
  Screen screen;
  int reloads = 0;
  auto placeholder = QVReloadView::reloadViewWithClickBlock([&reloads] { ++reloads; });
  pinUnderTheBar(screen, placeholder);
  // A point on the background away from the picture; the second tap hits the picture itself. Both
  // have to reach the block.
  screen.driver.tap(QPointF(40, 100));
  // A second passes in between, so the two count as separate taps.
  screen.driver.advance(1);
  screen.driver.tap(*placeholder->imageView());
  EXPECT_EQ(reloads, 2);
  EXPECT_TRUE(screen.driver.visibleTexts().isEmpty());
}

TEST(ReloadViewTest, WithoutABlockATapDoesNothing) {
  Screen screen;
  auto placeholder = QVReloadView::reloadViewWithClickBlock({});
  pinUnderTheBar(screen, placeholder);
  screen.driver.tap(QPointF(40, 100));
  // Calls the tap's path directly as well; an empty block must be tolerated there too.
  placeholder->reload();
  EXPECT_EQ(placeholder->window(), screen.window.get());
}

TEST(ReloadViewTest, ThePictureStaysCentredAtItsNaturalSize) {
  Screen screen;
  auto placeholder = QVReloadView::reloadViewWithClickBlock({});
  const auto picture = placeholder->imageView()->image();
  ASSERT_FALSE(picture.isNull());
  EXPECT_DOUBLE_EQ(picture.scale(), 2);
  EXPECT_EQ(placeholder->backgroundColor(), QColor(Qt::white));
  screen.window->addSubview(placeholder);
  // The frames go down to 60 × 40 to show that the picture is neither stretched nor shrunk to fit.
  // Its centre is in the placeholder's own coordinates, so the frame's origin plays no part: 375 ×
  // 554 gives (187.5, 277).
  for (const QRectF& frame :
       {QRectF(0, 64, 375, 554), QRectF(10, 10, 200, 90), QRectF(0, 0, 60, 40)}) {
    placeholder->setFrame(frame);
    placeholder->layoutIfNeeded();
    EXPECT_EQ(placeholder->imageView()->frame().size(), picture.size());
    EXPECT_EQ(placeholder->imageView()->center(), QPointF(frame.width() / 2, frame.height() / 2));
  }
}

TEST(LoadingViewTest, AGreyIndicatorSpinsInTheMiddleFromTheStart) {
  Screen screen;
  auto loading = ui::View::create<QVLoadingView>();
  const auto indicator = loading->activity();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->isAnimating());
  EXPECT_EQ(indicator->color(), QColor::fromRgbF(0.5, 0.5, 0.5));
  EXPECT_EQ(loading->backgroundColor(), QColor(Qt::white));
  pinUnderTheBar(screen, loading);
  // The middle of the pinned area and not of the window: 277 in the view's own coordinates.
  EXPECT_EQ(indicator->center(), QPointF(187.5, (667 - 64 - 49) / 2.0));
  // isAnimating alone would not prove movement, so the step is compared before and after a quarter
  // of a second.
  const int step = indicator->step();
  screen.driver.advance(0.25);
  EXPECT_NE(indicator->step(), step);
}

TEST(MarketDetialActivityViewTest, ANewLoadingCoverSpinsUntilHidden) {
  Screen screen;
  auto cover = ui::View::create<QVMarketDetialActivityView>(QRectF(0, 0, 375, 667));
  screen.window->addSubview(cover);
  screen.driver.runUntilIdle();
  EXPECT_FALSE(cover->isHidden());
  EXPECT_TRUE(cover->activity()->isAnimating());
  EXPECT_EQ(cover->activity()->frame().center(), QPointF(187.5, 333.5));
  // Hiding has to stop the spinner too, and showing has to undo both. The indicator's own hidden
  // flag is checked because a stopped indicator may hide itself.
  cover->hidenActivity();
  EXPECT_TRUE(cover->isHidden());
  EXPECT_FALSE(cover->activity()->isAnimating());
  cover->showActivity();
  EXPECT_FALSE(cover->isHidden());
  EXPECT_FALSE(cover->activity()->isHidden());
  EXPECT_TRUE(cover->activity()->isAnimating());
}

class PlaceholderSampleTest : public ::testing::TestWithParam<QSizeF> {};

TEST_P(PlaceholderSampleTest, Samples) {
  const QColor host(0xf5, 0xf5, 0xf5);  // shows where the placeholder ends
  {
    // Each screen lives in its own block, so the first is gone before the second is made;
    // screenPicture takes no argument to tell them apart.
    Screen screen(GetParam());
    screen.window->setBackgroundColor(host);
    pinUnderTheBar(screen, QVReloadView::reloadViewWithClickBlock({}));
    screentest::saveSample(screentest::screenPicture(),
                           "placeholder-reload-" + screentest::profileName(GetParam()));
  }
  {
    Screen screen(GetParam());
    screen.window->setBackgroundColor(host);
    pinUnderTheBar(screen, ui::View::create<QVLoadingView>());
    screentest::saveSample(screentest::screenPicture(),
                           "placeholder-loading-" + screentest::profileName(GetParam()));
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PlaceholderSampleTest, ::testing::ValuesIn(kProfiles));

}  // namespace
