/*
 * Exercises the side menu around the tab bar with simulated fingers and direct calls: how far the
 * main view travels, when a drag toggles, how the mine page, the dimming and the head button
 * follow, and which page is the delegate. Most tests build the whole shell, act, let the
 * transitions end and then compare geometry with values worked out by hand. One test stops halfway
 * through a drag, where the positions must agree with each other.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "app/base/QVHeadView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "shell_test_support.h"

namespace {

using shelltest::Shell;

struct Width {
  double width;
  double travel;     // R
  double threshold;  // R/2 − 40
};
// The travel is the width less width / 4.5, for 375 points 375 - 83.33 = 291.67; the threshold is
// then 145.83 - 40 = 105.83.
const Width kWidths[] = {
    {320, 248.888889, 84.444444}, {375, 291.666667, 105.833333}, {414, 322.0, 121.0}};

// Keeps a reference to the shell, so it must not outlive it, and reads the tab bar on each call,
// so build() has to come before any use.
class SideMenu {
 public:
  explicit SideMenu(Shell& shell) : shell_(shell) {}

  ui::View& main() const { return *shell_.tabs->view(); }
  double mainX() const { return main().frame().x(); }
  // A finger from `from` dragging `dx` points sideways, lifted at the end.
  void drag(QPointF from, double dx) {
    shell_.driver.drag(from, from + QPointF(dx, 0), 12, 0.4);
    // Lifting the finger starts the spring back or the toggle, and the callers compare positions
    // that hold after it has ended.
    shell_.settle();
  }

 private:
  Shell& shell_;
};

TEST(SideMenuTest, TravelAndThresholdFollowTheScreenWidth) {
  for (const Width& w : kWidths) {
    Shell shell(QSizeF(w.width, 667));
    SCOPED_TRACE(w.width);
    EXPECT_NEAR(LeftSlideViewController::travel(), w.travel, 1e-5);
    EXPECT_NEAR(LeftSlideViewController::toggleThreshold(), w.threshold, 1e-5);
  }
}

TEST(SideMenuTest, ADragShorterThanTheThresholdSpringsBackALongerOneToggles) {
  for (const Width& w : kWidths) {
    SCOPED_TRACE(w.width);
    Shell shell(QSizeF(w.width, 667));
    shell.build();
    SideMenu menu(shell);
    // The drag distance counts at 0.7 of the finger's.
    const double toggling = w.threshold / LeftSlideViewController::kSpeed;

    // At a width of 375 the finger needs 105.83 / 0.7 = 151.19 points. Ten fewer count as 98.83
    // and spring back, ten more count as 112.83 and toggle.
    menu.drag(QPointF(40, 300), toggling - 10);
    EXPECT_TRUE(shell.menu->closed());
    EXPECT_EQ(menu.mainX(), 0);

    menu.drag(QPointF(40, 300), toggling + 10);
    EXPECT_FALSE(shell.menu->closed());
    EXPECT_DOUBLE_EQ(menu.main().center().x(), 1.4 * w.width - w.width / 4.5);

    // Back from the open side: a short drag leaves it open, a long one closes it.
    const double onMain = w.width - 20;
    menu.drag(QPointF(onMain, 300), -(toggling - 10));
    EXPECT_FALSE(shell.menu->closed());
    menu.drag(QPointF(onMain, 300), -(toggling + 10));
    EXPECT_TRUE(shell.menu->closed());
    EXPECT_EQ(menu.mainX(), 0);
    EXPECT_EQ(shell.menu->scalef(), 0);
  }
}

TEST(SideMenuTest, PullingLeftOnAClosedMenuChangesNothing) {
  Shell shell;
  shell.build();
  SideMenu menu(shell);
  // The driver is called directly because SideMenu::drag settles at once, which would hide a shift
  // that springs back.
  shell.driver.drag(QPointF(300, 300), QPointF(60, 300), 12, 0.4);
  EXPECT_EQ(menu.mainX(), 0);
  EXPECT_TRUE(menu.main().transform3D().isIdentity());
  shell.settle();
  EXPECT_TRUE(shell.menu->closed());
  EXPECT_EQ(menu.main().center(), QPointF(187.5, 333.5));
}

TEST(SideMenuTest, OpenAndClosedStatesPlaceTheMainViewAndTheMinePage) {
  Shell shell;
  shell.build();
  const auto page = shell.page(0);
  const auto zoom = shell.mine->zoomView();
  const auto dimming = shell.menu->contentView();

  // The starting 0.5 does not come back: the dimming goes to 0 when the menu opens and to 0.9 when
  // it closes.
  EXPECT_EQ(dimming->alpha(), 0.5) << "until the menu first moves";
  EXPECT_EQ(zoom->center(), QPointF(30, 333.5));
  EXPECT_EQ(zoom->transform(), ui::AffineTransform::makeScale(0.7, 0.7));

  shell.menu->openLeftView();
  shell.settle();
  ui::View& main = *shell.tabs->view();
  // The left edge rests at 375 - 83.33 = 291.67, the travel. Half the width at a scale of 0.8 adds
  // 150, which puts the centre at 441.67.
  EXPECT_DOUBLE_EQ(main.center().x(), 375 + 0.8 * 375 * 0.5 - 375 / 4.5);
  const ui::Transform3D turn = main.transform3D();
  ui::Transform3D expected;
  // This entry gives the turn its perspective. It is set before the rotation, which is multiplied
  // into the matrix; set afterwards it would make a different transform.
  expected.m34 = -0.002;
  expected = expected.rotated(-0.35, 0, 1, 0);
  EXPECT_EQ(turn, expected);
  EXPECT_TRUE(main.layer().shouldRasterize());
  EXPECT_EQ(main.layer().rasterizationScale(), 2);
  EXPECT_EQ(main.layer().zPosition(), 75);
  EXPECT_EQ(zoom->center(), QPointF(187.5, 333.5));
  EXPECT_TRUE(zoom->transform().isIdentity());
  EXPECT_EQ(dimming->alpha(), 0);
  EXPECT_EQ(page->headButton()->alpha(), 0) << "the page on screen is the menu's delegate";

  shell.menu->closeLeftView();
  shell.settle();
  EXPECT_EQ(main.center(), QPointF(187.5, 333.5));
  EXPECT_TRUE(main.transform3D().isIdentity());
  EXPECT_EQ(zoom->center(), QPointF(30, 333.5));
  EXPECT_EQ(dimming->alpha(), 0.9);
  EXPECT_EQ(page->headButton()->alpha(), 1);
}

TEST(SideMenuTest, ADragMovesTheMinePageAndFadesTheHeadButtonOnTheWay) {
  Shell shell;
  shell.build();
  const auto page = shell.page(0);
  // A finger held down halfway.
  auto& application = ui::Application::shared();
  // Touches are sent by hand because the driver's drag ends with the finger lifted, and the state
  // on the way could not be read.
  application.sendTouches({{7, ui::TouchPhase::Began, QPointF(40, 300)}});
  for (int i = 1; i <= 10; ++i) {
    shell.driver.advance(0.02);
    application.sendTouches({{7, ui::TouchPhase::Moved, QPointF(40 + 12 * i, 300)}});
  }
  // Each step follows from the main view's left edge x (as it was before the turn).
  const double R = LeftSlideViewController::travel();
  const double dimming = shell.menu->contentView()->alpha();
  // The dimming falls in a straight line from 0.9 at x = 0 to 0 at x = R, so x can be worked back
  // from it: an alpha of 0.45 means x = R / 2.
  const double x = (0.9 - dimming) * R / 0.9;
  // Near either end the checks below would say little, so x has to be well inside the travel.
  EXPECT_GT(x, 40);
  EXPECT_LT(x, R - 40);
  EXPECT_DOUBLE_EQ(page->headButton()->alpha(), dimming);
  // The mine page's centre moves from 30 to 187.5 while its scale grows from 0.7 to 1. At x = R /
  // 2 that gives 108.75 and 0.85.
  const double c = 30 + (187.5 - 30) * x / R;
  EXPECT_NEAR(shell.mine->zoomView()->center().x(), c, 1e-9);
  EXPECT_NEAR(shell.mine->zoomView()->transform().a, 0.7 + 0.3 * x / R, 1e-9);
  ui::Transform3D turn;
  turn.m34 = -0.002;
  // The angle depends on c rather than directly on x: with c = 108.75 and R = 291.67 it is about
  // -0.205 radians.
  EXPECT_EQ(shell.tabs->view()->transform3D(),
            turn.rotated(-0.35 * c / R * std::numbers::pi / 2, 0, 1, 0));
  // The finger went 120 points, which count as 84 and stay under the threshold of 105.83, so
  // lifting it closes the menu.
  application.sendTouches({{7, ui::TouchPhase::Ended, QPointF(160, 300)}});
  shell.settle();
  EXPECT_TRUE(shell.menu->closed());
  EXPECT_EQ(shell.menu->contentView()->alpha(), 0.9);
}

TEST(SideMenuTest, ADragThatStartsOnTheIgnoredTagDoesNotMoveTheMenu) {
  Shell shell;
  shell.build();
  auto strip = ui::View::create<ui::View>(QRectF(0, 200, 375, 100));
  strip->setTag(LeftSlideViewController::kIgnoredTag);
  shell.page(0)->view()->addSubview(strip);
  SideMenu menu(shell);
  // 250 points count as 175, well past the threshold of 105.83, so the distance cannot be what
  // keeps the menu closed.
  menu.drag(QPointF(40, 250), 250);
  EXPECT_TRUE(shell.menu->closed());
  menu.drag(QPointF(40, 400), 250);
  EXPECT_FALSE(shell.menu->closed()) << "elsewhere the same drag opens it";
}

TEST(SideMenuTest, TapsOnTheOpenMainViewOnlyCloseTheMenu) {
  Shell shell;
  shell.build();
  int taps = 0;
  // On the left of the page, the part of it that stays on screen while the menu is open.
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 300, 100, 100));
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { ++taps; });
  shell.page(0)->view()->addSubview(button);

  shell.menu->openLeftView();
  shell.settle();
  ASSERT_TRUE(shell.menu->sideslipTapGes());
  // Converted after the menu has opened, so that the point follows the button to where the moved
  // and turned main view shows it.
  const QPointF onButton = button->convertPointTo(QPointF(50, 50), nullptr);
  // A point off the visible part of the main view would miss the button anyway, and a count of 0
  // would then prove nothing.
  ASSERT_GT(onButton.x(), 250);
  ASSERT_LT(onButton.x(), 375);
  shell.driver.tap(onButton);
  shell.settle();
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(shell.menu->closed());
  // The tap recognizer exists just while the menu is open; one left behind could take the taps
  // meant for the page.
  EXPECT_FALSE(shell.menu->sideslipTapGes());

  shell.driver.tap(*button);
  EXPECT_EQ(taps, 1) << "closed, the page's controls work again";
}

TEST(SideMenuTest, TheHeadButtonOpensAClosedMenuOnly) {
  Shell shell;
  shell.build();
  const auto head = shell.page(0)->headButton();
  shell.driver.tap(*head);
  shell.settle();
  EXPECT_FALSE(shell.menu->closed());

  // Open, the head button lies (faded out) on the main view, whose tap closes the menu.
  shell.driver.tap(ui::TestDriver::screenCenter(*head));
  shell.settle();
  EXPECT_TRUE(shell.menu->closed());
}

TEST(SideMenuTest, TheHeadButtonDoesNothingWithoutASideMenuAroundThePage) {
  Shell shell;
  shell.build();
  shell.app->setLeftSlideVC(nullptr);
  shell.driver.tap(*shell.page(0)->headButton());
  shell.settle();
  EXPECT_TRUE(shell.menu->closed());

  // A tab bar made the window's root on its own, while the application still holds the menu.
  shell.app->setLeftSlideVC(shell.menu);
  const auto alone = Shell::makeTabBar();
  // This replaces the menu as the window's root, yet shell.menu and the application keep it alive,
  // so its state can still be checked after the tap.
  shell.show(alone);
  const auto page = std::dynamic_pointer_cast<QVRootViewController>(
      static_cast<ui::NavigationController&>(*alone->viewControllers()[0]).topViewController());
  shell.driver.tap(*page->headButton());
  shell.settle();
  EXPECT_TRUE(shell.menu->closed());
  EXPECT_NE(shell.menu->delegate(), page) << "a page outside the menu is not its delegate";
}

TEST(SideMenuTest, APushAboveATabPageTurnsTheDragOffAndThePopTurnsItOn) {
  Shell shell;
  shell.build();
  EXPECT_TRUE(shell.menu->pan()->isEnabled());
  EXPECT_EQ(shell.menu->delegate(), shell.page(0));

  shell.stack(0).pushViewController(ui::ViewController::create<QVViewController>(), true);
  shell.settle();
  // Pushing and popping both change the pan through an animated transition, so its state is read
  // after settling.
  EXPECT_FALSE(shell.menu->pan()->isEnabled());
  SideMenu(shell).drag(QPointF(40, 300), 250);
  EXPECT_TRUE(shell.menu->closed());

  shell.stack(0).popViewControllerAnimated(true);
  shell.settle();
  EXPECT_TRUE(shell.menu->pan()->isEnabled());
  SideMenu(shell).drag(QPointF(40, 300), 250);
  EXPECT_FALSE(shell.menu->closed());
}

TEST(SideMenuTest, AnotherTabPageBecomesTheDelegate) {
  Shell shell;
  shell.build();
  shell.tabs->setSelectedIndex(1);
  shell.settle();
  EXPECT_TRUE(shell.menu->pan()->isEnabled());
  EXPECT_EQ(shell.menu->delegate(), shell.page(1));
}

TEST(SideMenuTest, ANewMenuAroundTheSameTabBarTakesTheDragOver) {
  Shell shell;
  shell.build();
  // A weak pointer watches the first menu without keeping it alive. Replacing shell.menu, the
  // application's menu and the window's root drops the owners set up by build(), so expiry shows
  // that nothing else holds it, the shared tab bar included.
  const std::weak_ptr<LeftSlideViewController> first = shell.menu;
  // The new menu gets a mine page of its own; shell.mine still points to the first one's.
  shell.menu = ui::ViewController::create<LeftSlideViewController>(
      ui::ViewController::create<QVNewProfileViewController>(), shell.tabs);
  shell.app->setLeftSlideVC(shell.menu);
  shell.show(shell.menu);
  EXPECT_TRUE(first.expired());
  // A second recognizer would mean that the first menu's pan is still attached to the shared view.
  EXPECT_EQ(shell.tabs->view()->gestureRecognizers().size(), 1u);

  SideMenu(shell).drag(QPointF(40, 300), 250);
  EXPECT_FALSE(shell.menu->closed());
}

}  // namespace
