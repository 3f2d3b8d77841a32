/*
 * Checks the look shared by the navigation bars and the hiding of the tab bar under pushed
 * screens. The first test reads the appearance that bars take their style from, the second pushes
 * a screen onto one tab's stack and pops it again.
 */
#include <gtest/gtest.h>

#include "app/core/QVTool.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/tab_bar.h"
#include "shell_test_support.h"

namespace {

using shelltest::Shell;

TEST(NavigationThemeTest, EveryBarIsRedWithWhiteTitlesAndNoHairline) {
  Shell shell;
  const auto navigation = ui::ViewController::create<MainNavigationController>(
      ui::ViewController::create<ui::ViewController>());
  const auto& appearance = ui::NavigationBar::appearance();
  ASSERT_FALSE(appearance.backgroundImage.isNull());
  EXPECT_EQ(appearance.backgroundImage.size(), QSizeF(375, 64));
  const QImage& bitmap = appearance.backgroundImage.bitmap();
  EXPECT_EQ(bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2), QVTool::redColor());
  EXPECT_EQ(appearance.tintColor, QColor(Qt::white));
  EXPECT_EQ(appearance.titleTextAttributes.foregroundColor, QColor(Qt::white));
  // An optional holding a null image is not the same as an unset one: the empty picture is what
  // replaces the bar's default hairline.
  ASSERT_TRUE(appearance.shadowImage.has_value());
  EXPECT_TRUE(appearance.shadowImage->isNull());
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::Portrait);
}

TEST(NavigationThemeTest, ScreensPushedAboveATabsRootHideTheTabBar) {
  Shell shell;
  shell.build();
  ui::NavigationController& stack = shell.stack(1);
  EXPECT_FALSE(stack.viewControllers().front()->hidesBottomBarWhenPushed());
  EXPECT_FALSE(shell.tabs->isTabBarHidden());

  auto pushed = ui::ViewController::create<ui::ViewController>();
  // The stack pushed onto must belong to the selected tab, or its push would not be the one on
  // screen.
  shell.tabs->setSelectedIndex(1);
  stack.pushViewController(pushed, true);
  // The push is animated, so the tab bar is checked once the transition has ended.
  shell.settle();
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
  EXPECT_TRUE(shell.tabs->isTabBarHidden());

  stack.popViewControllerAnimated(true);
  shell.settle();
  EXPECT_FALSE(shell.tabs->isTabBarHidden());
}

}  // namespace
