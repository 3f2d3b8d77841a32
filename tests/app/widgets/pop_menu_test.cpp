/*
 * Checks how a bottom panel menu lays itself out, slides in and out, takes taps and reports
 * completion. Screen supplies a window and a manual clock: show() or dismiss() starts a slide and
 * advance() carries it to a chosen moment. Positions during a slide are read from the presented
 * frame, since the model frame need not be what is on screen. CountedMenu tallies the completions,
 * so a test can tell one run from two or none.
 */
#include <gtest/gtest.h>

#include "app/core/widgets/QVPopMenu.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::kProfiles;
using screentest::presentedFrame;
using screentest::Screen;

// A menu with counters on both completions, and a record of whether it was still in a window
// when its dismiss completion ran. The counts outlive the test: an animation still running at
// its end may complete later.
struct CountedMenu {
  struct Counts {
    int pops = 0;
    int dismissals = 0;
    // Starts true so that a dismiss completion which never ran cannot pass for one that ran after
    // the removal.
    bool inWindowAtDismissal = true;
  };
  std::shared_ptr<QVPopMenu> menu = ui::View::create<QVPopMenu>();
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();

  // The closures share the counts and do not capture this, so they stay valid after the
  // CountedMenu is gone. The menu is captured weakly because it holds the closure itself; a strong
  // pointer there would be a cycle that keeps it alive.
  CountedMenu() {
    const auto shared = counts;
    const std::weak_ptr<QVPopMenu> weakMenu = menu;
    menu->setPopCompletion([shared] { ++shared->pops; });
    menu->setDismissCompletion([shared, weakMenu] {
      ++shared->dismissals;
      const auto shown = weakMenu.lock();
      shared->inWindowAtDismissal = shown && shown->window() != nullptr;
    });
  }
  int pops() const { return counts->pops; }
  int dismissals() const { return counts->dismissals; }
};

// The close button where it is on screen now (it moves with the panel).
QPointF closeButtonOnScreen(const QVPopMenu& menu) {
  // Half the bar's height serves for both directions because the button is a square as high as the
  // bar: with the default 60 the point is 30 right of and 30 below the panel's corner.
  const QRectF panel = presentedFrame(*menu.container());
  return QPointF(panel.left() + menu.topViewHeight() / 2, panel.top() + menu.topViewHeight() / 2);
}

class PopMenuProfileTest : public ::testing::TestWithParam<QSizeF> {};

TEST_P(PopMenuProfileTest, DefaultsRestWithThePanelsBottomOnTheScreensBottom) {
  Screen screen(GetParam());
  const double width = screen.width();
  const double height = screen.height();
  CountedMenu counted;
  QVPopMenu& menu = *counted.menu;
  menu.show();
  screen.advance(0.125);
  // Half of the quarter second has passed, so half of the 500-point panel is in view: on a
  // 667-point screen its top is at 417.
  EXPECT_NEAR(presentedFrame(*menu.container()).top(), height - 250, 1e-6);
  screentest::saveSample(screentest::screenPicture(),
                         "pop-menu-half-way-" + screentest::profileName(GetParam()));
  screen.advance(0.125);

  EXPECT_EQ(menu.frame(), QRectF(0, 0, width, height));
  EXPECT_EQ(menu.HUD()->frame(), QRectF(0, 0, width, height));
  // -20, 167 and 236 on the three profiles.
  EXPECT_DOUBLE_EQ(presentedFrame(*menu.container()).top(), height - 500);
  EXPECT_DOUBLE_EQ(presentedFrame(*menu.container()).height(), 500);
  EXPECT_EQ(menu.top()->frame(), QRectF(0, 0, width, 60));
  EXPECT_EQ(menu.xButton()->frame(), QRectF(0, 0, 60, 60));
  EXPECT_EQ(menu.leftButton(), menu.xButton());
  EXPECT_FALSE(menu.xButton()->imageForState(ui::ControlState::Normal).isNull());
  // The divider lies inside the bar and ends on its lower edge: 59.7 + 0.3 = 60. The content takes
  // the rest of the panel, 500 - 60 = 440.
  EXPECT_EQ(menu.divider()->frame(), QRectF(0, 59.7, width, 0.3));
  EXPECT_EQ(menu.divider()->backgroundColor(), QColor::fromRgbF(0, 0, 0, 0.3));
  EXPECT_EQ(menu.contentView()->frame(), QRectF(0, 60, width, 440));
  EXPECT_EQ(counted.pops(), 1);

  screentest::saveSample(screentest::screenPicture(),
                         "pop-menu-defaults-" + screentest::profileName(GetParam()));
}

TEST_P(PopMenuProfileTest, TheTitleViewIsCentredInTheBarAtItsOwnSize) {
  Screen screen(GetParam());
  auto menu = ui::View::create<QVPopMenu>();
  auto title = ui::View::create<ui::Label>(QRectF(0, 0, 90, 25));
  title->setText(QStringLiteral("标题"));
  menu->setTitleView(title);
  menu->show();
  screen.advance(0.25);
  EXPECT_EQ(title->superview(), menu->top().get());
  EXPECT_EQ(title->frame(), QRectF(screen.width() / 2 - 45, 30 - 12.5, 90, 25));
  EXPECT_EQ(menu->top()->subviews().back(), title);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopMenuProfileTest, ::testing::ValuesIn(kProfiles));

TEST(PopMenuTest, SlidesUpInAQuarterSecondOverABackgroundDimmedFromTheFirstFrame) {
  Screen screen;
  CountedMenu counted;
  QVPopMenu& menu = *counted.menu;
  menu.show();
  // Advancing by zero brings the screen to the first frame without letting time pass: the panel's
  // top is on the screen's bottom edge, yet the background is already at half opacity.
  screen.advance(0);
  EXPECT_DOUBLE_EQ(presentedFrame(*menu.container()).top(), 667);
  EXPECT_EQ(menu.HUD()->backgroundColor(), QColor(Qt::black));
  EXPECT_DOUBLE_EQ(menu.HUD()->layer().presentation().opacity, 0.5);

  screen.advance(0.125);
  EXPECT_NEAR(presentedFrame(*menu.container()).top(), 667 - 250, 1e-6);
  EXPECT_DOUBLE_EQ(menu.HUD()->layer().presentation().opacity, 0.5);
  EXPECT_EQ(counted.pops(), 0);

  screen.advance(0.125);
  EXPECT_DOUBLE_EQ(presentedFrame(*menu.container()).bottom(), 667);
  EXPECT_EQ(counted.pops(), 1);
  screen.advance(1);
  EXPECT_EQ(counted.pops(), 1);
}

TEST(PopMenuTest, ABackgroundTapClosesItAndTheCompletionRunsOnceAfterTheRemoval) {
  Screen screen;
  CountedMenu counted;
  counted.menu->show();
  screen.advance(0.3);

  // Above the resting panel, whose top is at 667 - 500 = 167, so the tap lands on the background.
  screen.driver.tap(QPointF(187, 100));
  // 0.2 s falls inside the slide-out and the further 0.1 s past its end, which pins the removal
  // and the completion between those two moments.
  screen.advance(0.2);
  EXPECT_NE(counted.menu->window(), nullptr);
  EXPECT_GT(presentedFrame(*counted.menu->container()).top(), 167);
  EXPECT_EQ(counted.dismissals(), 0);
  screen.advance(0.1);
  EXPECT_EQ(counted.menu->window(), nullptr);
  EXPECT_EQ(counted.dismissals(), 1);
  EXPECT_FALSE(counted.counts->inWindowAtDismissal);
}

TEST(PopMenuTest, TheCloseButtonClosesIt) {
  Screen screen;
  CountedMenu counted;
  counted.menu->show();
  screen.advance(0.3);
  ASSERT_TRUE(screen.driver.tap(*counted.menu->xButton()));
  screen.advance(0.3);
  EXPECT_EQ(counted.menu->window(), nullptr);
  EXPECT_EQ(counted.dismissals(), 1);
}

TEST(PopMenuTest, WithBackgroundTapsOffTheDimmedAreaKeepsTapsFromWhatLiesBehind) {
  Screen screen;
  // Added before the menu, so it lies behind; the tap at y 100 would reach it if the dimmed area
  // let it through.
  const auto taps = screentest::addTapCounter(*screen.window, QRectF(0, 0, 375, 300));
  CountedMenu counted;
  counted.menu->setHUD_UserInteractionEnabled(false);
  counted.menu->show();
  screen.advance(0.3);

  screen.driver.tap(QPointF(187, 100));
  screen.advance(0.5);
  EXPECT_EQ(*taps, 0);
  EXPECT_TRUE(counted.menu->isUp());
  EXPECT_EQ(counted.dismissals(), 0);
}

// A second show while up used to slide the panel a second container height up; a second
// close during the slide-out ran the completion twice.
TEST(PopMenuTest, ShowWhileUpAndDismissWhileClosingDoNothing) {
  Screen screen;
  CountedMenu counted;
  QVPopMenu& menu = *counted.menu;
  menu.show();
  // The second show comes during the slide-in and the third at rest. Had either moved the panel,
  // its top would not end at 167.
  screen.advance(0.1);
  menu.show();
  screen.advance(0.3);
  menu.show();
  screen.advance(0.3);
  EXPECT_DOUBLE_EQ(presentedFrame(*menu.container()).top(), 167);
  EXPECT_EQ(counted.pops(), 1);

  screen.driver.tap(QPointF(187, 100));  // the background
  screen.advance(0.1);
  // The panel is 0.1 s into its slide-out, so the button has to be looked up where it is shown
  // now.
  screen.driver.tap(closeButtonOnScreen(menu));
  screen.advance(0.5);
  EXPECT_EQ(counted.dismissals(), 1);
  EXPECT_EQ(menu.window(), nullptr);
}

TEST(PopMenuTest, ADismissedMenuShowsAgain) {
  Screen screen;
  CountedMenu counted;
  counted.menu->show();
  screen.advance(0.3);
  counted.menu->dismiss();
  screen.advance(0.3);
  counted.menu->show();
  screen.advance(0.3);
  EXPECT_NE(counted.menu->window(), nullptr);
  EXPECT_DOUBLE_EQ(presentedFrame(*counted.menu->container()).top(), 167);
  EXPECT_EQ(counted.pops(), 2);
  EXPECT_EQ(counted.dismissals(), 1);
}

TEST(PopMenuTest, DismissingAMenuNeverShownStillRunsTheCompletion) {
  Screen screen;
  CountedMenu counted;
  counted.menu->dismiss();
  EXPECT_EQ(counted.dismissals(), 0);  // never inside the call
  // The completion arrives from the event loop, so the loop has to run before the count can
  // change.
  screen.driver.runUntilIdle();
  EXPECT_EQ(counted.dismissals(), 1);
}

TEST(PopMenuTest, HeightsAndTheBackgroundsAlphaApplyWhereThePartSays) {
  Screen screen;
  auto menu = ui::View::create<QVPopMenu>();
  // The settings are made before show(). The panel then rests at 667 - 200 = 467, and the content
  // gets 200 - 40 = 160 points below the bar.
  menu->setHUD_Alpha(0.3);
  EXPECT_DOUBLE_EQ(menu->HUD()->alpha(), 0.3);
  menu->setContainerHeight(200);
  menu->setTopViewHeight(40);
  menu->show();
  screen.advance(0.3);
  EXPECT_DOUBLE_EQ(presentedFrame(*menu->container()).top(), 467);
  EXPECT_EQ(menu->contentView()->frame(), QRectF(0, 40, 375, 160));
  EXPECT_EQ(menu->xButton()->frame(), QRectF(0, 0, 40, 40));
}

}  // namespace
