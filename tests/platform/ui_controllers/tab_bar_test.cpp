/*
 * Drives a tab bar with three navigation stacks through taps, calls from code and pushes, and
 * compares the selection, the delegate's log, the screens' log and the bar's place. Each test
 * makes a Screen and then a ThreeTabs on it, which shows the controllers and empties the screen's
 * log, so what is compared later comes from the test's own steps. Taps go through the screen's
 * driver and pass the Gate, while setSelectedIndex does not ask it. Where a transition has to end
 * before its result is read, the test calls settle() first.
 */
#include "platform/ui/controllers/tab_bar.h"

#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/layer.h"

namespace {

using controllerstest::LoggingController;
using controllerstest::onScreen;
using controllerstest::Screen;
using ui::NavigationController;
using ui::TabBarController;
using ui::ViewController;

// Lets a test refuse a tab and records what was asked and told.
class Gate : public ui::TabBarControllerDelegate {
 public:
  bool tabBarControllerShouldSelectViewController(TabBarController& tabs,
                                                  ViewController& controller) override {
    // The question is logged before the answer is known, so a refused tab leaves a "should" entry
    // with no "did" after it.
    log << QStringLiteral("should %1").arg(indexOf(tabs, controller));
    // With refused at -1 each tab in the bar is allowed, because indexOf gives those 0 or more.
    return refused != indexOf(tabs, controller);
  }
  void tabBarControllerDidSelectViewController(TabBarController& tabs,
                                               ViewController& controller) override {
    log << QStringLiteral("did %1").arg(indexOf(tabs, controller));
  }
  // Compares addresses, so it finds the very same controller object and answers -1 for one that is
  // not in the bar.
  static int indexOf(TabBarController& tabs, ViewController& controller) {
    const auto& all = tabs.viewControllers();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].get() == &controller) return static_cast<int>(i);
    }
    return -1;
  }
  int refused = -1;
  QStringList log;
};

// Re-selecting the selected tab shows up here.
class Tabs : public TabBarController {
 public:
  void setSelectedViewController(std::shared_ptr<ViewController> controller) override {
    // This has to come before the base call: by then `controller` is moved from, and the selection
    // may already be the new one.
    if (controller == selectedViewController()) ++reselections;
    TabBarController::setSelectedViewController(std::move(controller));
  }
  int reselections = 0;
};

struct ThreeTabs {
  explicit ThreeTabs(Screen& screen) {
    tabs = ViewController::create<Tabs>();
    const char* titles[] = {"发现", "行情", "资金"};
    std::vector<std::shared_ptr<ViewController>> stacks;
    for (const char* title : titles) {
      auto page = screen.controller(QString::fromUtf8(title));
      // The item belongs to the page, not to the stack around it; the bar has to reach it through
      // the stack's root.
      page->setTabBarItem(ui::TabBarItem::create(QString::fromUtf8(title), gfx::Image()));
      stacks.push_back(ViewController::create<NavigationController>(page));
    }
    tabs->setViewControllers(stacks);
    tabs->setDelegate(gate);
    screen.show(tabs);
    // Drops what showing the tabs has logged, such as the load of the first page.
    screen.takeLog();
  }
  std::shared_ptr<NavigationController> stack(int index) const {
    // The cast is unchecked and holds because the constructor puts nothing but navigation
    // controllers into the tabs; `index` must be 0 to 2.
    return std::static_pointer_cast<NavigationController>(
        tabs->viewControllers()[static_cast<std::size_t>(index)]);
  }
  std::shared_ptr<Tabs> tabs;
  // Initialised before the constructor body runs, so it is ready for setDelegate, and it keeps the
  // delegate alive for the whole test.
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

TEST(TabBarTest, ATapAsksTheDelegateAndARefusedTabStaysUnselected) {
  Screen screen;
  ThreeTabs three(screen);
  EXPECT_EQ(onScreen(*three.tabs->tabBar()), QRectF(0, 618, 375, 49));
  three.gate->refused = 2;

  screen.driver.tap(*screen.driver.find(QStringLiteral("资金")));
  EXPECT_EQ(three.tabs->selectedIndex(), 0);
  screen.driver.tap(*screen.driver.find(QStringLiteral("行情")));
  EXPECT_EQ(three.tabs->selectedIndex(), 1);
  EXPECT_EQ(three.gate->log, QStringList({"should 2", "should 1", "did 1"}));
  // Only the second page logs a load, as the first was loaded before the log was emptied. The
  // entries carry no "animated", unlike those of a pop.
  EXPECT_EQ(screen.takeLog(), QStringList({"行情 load", "发现 will-disappear", "行情 will-appear",
                                           "发现 did-disappear", "行情 did-appear"}));

  three.gate->log.clear();
  // The gate still refuses tab 2 here, so reaching index 2 shows that it was not consulted.
  three.tabs->setSelectedIndex(2);
  EXPECT_EQ(three.tabs->selectedIndex(), 2) << "code passes no gate";
  EXPECT_TRUE(three.gate->log.isEmpty());
}

TEST(TabBarTest, TappingTheSelectedTabSelectsItAgainAndPopsItsStackToTheRoot) {
  Screen screen;
  ThreeTabs three(screen);
  const auto stack = three.stack(0);
  stack->pushViewController(screen.controller("Detail"), false);
  screen.settle();
  // The push is over and its entries are dropped, so the log compared at the end holds the pop
  // alone.
  screen.takeLog();

  screen.driver.tap(*three.tabs->tabBar()->buttonAtIndex(0));
  screen.settle();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(three.tabs->reselections, 1);
  EXPECT_EQ(three.tabs->selectedIndex(), 0);
  EXPECT_EQ(three.gate->log, QStringList({"should 0", "did 0"}));
  EXPECT_EQ(
      screen.takeLog(),
      QStringList({"Detail will-disappear animated", "发现 will-appear animated",
                   "Detail did-disappear animated", "发现 did-appear animated", "Detail gone"}));
}

TEST(TabBarTest, TheBarHidesWithAPushThatAsksForItAndComesBackWithThePop) {
  Screen screen;
  ThreeTabs three(screen);
  const auto stack = three.stack(1);
  three.tabs->setSelectedIndex(1);
  auto pushed = screen.controller("Detail");
  pushed->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(pushed, true);
  // The controller reports the hidden state as soon as the push begins, while the view stays
  // visible until the slide is over.
  EXPECT_TRUE(three.tabs->isTabBarHidden());
  EXPECT_FALSE(three.tabs->tabBar()->isHidden()) << "it slides away with the old screen";
  screen.settle();
  EXPECT_TRUE(three.tabs->tabBar()->isHidden());
  // Once hidden, the bar's frame must start at 0 again and not stay where the slide carried it.
  EXPECT_EQ(three.tabs->tabBar()->frame().left(), 0);

  stack->popViewControllerAnimated(true);
  EXPECT_FALSE(three.tabs->tabBar()->isHidden());
  screen.driver.advance(0.05);
  ui::AnimationDriver::shared().update();
  // The resting centre is at 375 / 2 = 187.5, so a smaller x this early in the pop means the bar
  // is still left of its place.
  EXPECT_LT(three.tabs->tabBar()->layer().presentation().position.x(), 375 / 2.0)
      << "it comes back from the left";
  screen.settle();
  EXPECT_EQ(onScreen(*three.tabs->tabBar()), QRectF(0, 618, 375, 49));
}

TEST(TabBarTest, BadgesAndSelectionFollowTheItems) {
  Screen screen;
  ThreeTabs three(screen);
  const auto item = three.stack(2)->viewControllers().front()->tabBarItem();
  EXPECT_EQ(three.stack(2)->tabBarItem(), item) << "a stack shows its root's item";
  item->setBadgeValue(QStringLiteral("3"));
  screen.driver.runUntilIdle();
  const auto badge = screen.driver.find(QStringLiteral("3"));
  ASSERT_NE(badge, nullptr);
  const QRectF button = onScreen(*three.tabs->tabBar()->buttonAtIndex(2));
  // Tests the badge's centre and not its whole frame, so the badge may stick out over the button's
  // edge.
  EXPECT_TRUE(button.contains(onScreen(*badge).center()));

  // A null string takes the badge away, so its text can no longer be found.
  item->setBadgeValue(QString());
  screen.driver.runUntilIdle();
  EXPECT_EQ(screen.driver.find(QStringLiteral("3")), nullptr);

  // A title colour per state, the tint for the selected item otherwise.
  const auto first = three.stack(0)->viewControllers().front()->tabBarItem();
  first->setTitleTextAttributes(
      gfx::textAttributes(gfx::Font::system(10), QColor(0xd6, 0x26, 0x2e)),
      ui::ControlState::Selected);
  three.tabs->tabBar()->setUnselectedItemTintColor(QColor(0x85, 0x85, 0x85));
  three.tabs->tabBar()->setTintColor(Qt::blue);
  screen.driver.runUntilIdle();
  const QImage picture = screen.driver.snapshot(2);
  EXPECT_EQ(three.tabs->tabBar()->selectedIndex(), 0);
  EXPECT_FALSE(picture.isNull());
}

}  // namespace
