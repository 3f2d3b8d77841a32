/*
 * Checks helpers that adjust navigation items, navigation bars, bar buttons and alerts, mostly by
 * putting them on a Screen and reading the resulting views back. Two helpers keep state outside
 * the objects they work on: the replaced left-item setter and the remembered bar look. The tests
 * that touch these put them back, since otherwise later tests would see them. Alerts appear only
 * after the event loop has turned, so settle() comes before each search for an alert's button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/widgets/UIAlertViewQuick.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/core/widgets/UINavigationBarTransparent.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/core/widgets/UIViewUIView.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "screen_profiles.h"

namespace {

using screentest::Screen;
using ui::BarButtonItem;
using ui::NavigationController;
using ui::ViewController;

QRectF onScreen(const ui::View& view) {
  return view.convertRectTo(view.bounds(), nullptr);
}

// The controller starts with a plain root screen, so topViewController() has a navigation item for
// the tests to fill.
std::shared_ptr<NavigationController> navigationOn(Screen& screen) {
  auto navigation = ViewController::create<NavigationController>(ViewController::create());
  screen.show(navigation);
  return navigation;
}

// Restores the plain setter when a test ends.
struct SpacingScope {
  // The replacement applies to the setter of the class, not to one item, so it stays in force
  // until the destructor passes null.
  SpacingScope() { UINavigationItemSpacing::install(); }
  ~SpacingScope() { ui::NavigationItem::replaceSetLeftBarButtonItem(nullptr); }
};

TEST(NavigationItemSpacingTest, ASingleLeftItemIsDrawnTenPointsFurtherLeft) {
  Screen screen;
  auto navigation = navigationOn(screen);
  const auto item = navigation->topViewController()->navigationItem();
  // The reference position has to be measured before SpacingScope exists, because from then on the
  // same setter adds a spacer.
  auto plainHead = ui::View::create<ui::View>(QRectF(0, 0, 34, 34));
  item->setLeftBarButtonItem(BarButtonItem::withCustomView(plainHead));
  screen.driver.runUntilIdle();
  const double withoutSpacer = onScreen(*plainHead).x();

  SpacingScope spacing;
  auto head = ui::View::create<ui::View>(QRectF(0, 0, 34, 34));
  const auto headItem = BarButtonItem::withCustomView(head);
  item->setLeftBarButtonItem(headItem);
  screen.driver.runUntilIdle();
  // One item set, two stored: the spacer comes first, and its width of -10 pulls the head ten
  // points to the left.
  ASSERT_EQ(item->leftBarButtonItems().size(), 2u);
  const auto& space = item->leftBarButtonItems()[0];
  EXPECT_EQ(space->kind(), BarButtonItem::Kind::FixedSpace);
  EXPECT_EQ(space->width(), -10);
  EXPECT_FALSE(space->hasAction());
  EXPECT_EQ(item->leftBarButtonItems()[1], headItem);
  EXPECT_EQ(onScreen(*head).x(), withoutSpacer - 10);

  // Clearing must leave no lone spacer behind.
  item->setLeftBarButtonItem(nullptr);
  EXPECT_TRUE(item->leftBarButtonItems().empty());
  // Each call makes a new spacer, so two navigation items do not share one.
  EXPECT_NE(UINavigationItemSpacing::spacer(), UINavigationItemSpacing::spacer());
}

TEST(NavigationBarTransparentTest, ReductionRestoresTheFirstBarsLookOnAnyBar) {
  // The remembered look is static, so a look left by an earlier test would break the "nothing to
  // restore" step below.
  UINavigationBarTransparent::forgetRememberedLookForTesting();
  auto first = ui::View::create<ui::NavigationBar>(QRectF(0, 20, 375, 44));
  auto other = ui::View::create<ui::NavigationBar>(QRectF(0, 20, 375, 44));
  ASSERT_FALSE(first->subviews().empty());
  // These references are used through the whole test and rely on the bars keeping their background
  // views.
  ui::View& firstBackground = *first->subviews().front();
  ui::View& otherBackground = *other->subviews().front();
  EXPECT_EQ(&firstBackground, first->backgroundView().get());

  // Nothing to restore yet: the bar stays as it is.
  UINavigationBarTransparent::reduction(*other);
  EXPECT_EQ(otherBackground.alpha(), 1);

  first->setBackgroundColor(Qt::red);
  // An alpha of 0.8 differs from the default of 1, so the restored value can only come from this
  // bar.
  firstBackground.setAlpha(0.8);
  // The first call remembers red and 0.8 before clearing them. The later call on the blue bar does
  // not overwrite them, which is why that bar ends up red.
  UINavigationBarTransparent::transparent(*first);
  EXPECT_TRUE(first->isTranslucent());
  EXPECT_EQ(first->backgroundColor().alpha(), 0);
  EXPECT_EQ(firstBackground.alpha(), 0);
  // Changes the visible alpha only; the remembered value stays 0.8, as the last check shows.
  UINavigationBarTransparent::setTransparency(*first, 0.5);
  EXPECT_EQ(firstBackground.alpha(), 0.5);

  other->setBackgroundColor(Qt::blue);
  UINavigationBarTransparent::transparent(*other);
  UINavigationBarTransparent::reduction(*other);
  EXPECT_FALSE(other->isTranslucent());
  EXPECT_EQ(other->backgroundColor(), QColor(Qt::red));
  EXPECT_DOUBLE_EQ(otherBackground.alpha(), 0.8);
  UINavigationBarTransparent::forgetRememberedLookForTesting();
}

class ItemScreen : public ViewController {
 public:
  void search() { ++searches; }
  int searches = 0;
};

TEST(BarButtonItemExtensionTest, AnImageItemIsItsImagesSizeAndCallsTheScreenWhileItLives) {
  Screen screen;
  auto navigation = navigationOn(screen);
  auto owner = ViewController::create<ItemScreen>();
  // The item is given a raw owner pointer and a member function to call on it when the button is
  // tapped.
  const auto item = UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("button_normal"), QStringLiteral("button_press"), owner.get(),
      &ItemScreen::search);
  auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->bounds(), QRectF(0, 0, 20, 40));
  EXPECT_EQ(button->contentEdgeInsets(), (ui::EdgeInsets{100, 100, 0, 0}));
  EXPECT_EQ(button->backgroundImageForState(ui::ControlState::Normal).name(), "button_normal");
  EXPECT_EQ(button->backgroundImageForState(ui::ControlState::Highlighted).name(), "button_press");

  // The button can be tapped only once its item is in the bar and the loop has laid it out.
  navigation->topViewController()->navigationItem()->setRightBarButtonItem(item);
  screen.driver.runUntilIdle();
  ASSERT_TRUE(screen.driver.tap(*button));
  EXPECT_EQ(owner->searches, 1);

  // The item does not keep its screen alive; without it a tap does nothing.
  const std::weak_ptr<ItemScreen> gone = owner;
  // Drops the last strong reference, so the expired weak pointer proves that the item holds none.
  owner.reset();
  EXPECT_TRUE(gone.expired());
  // The button itself still takes the tap; only the call to the screen falls away.
  EXPECT_TRUE(screen.driver.tap(*button));

  // The cast gives the null owner the type that matches &ItemScreen::search. With no pressed name,
  // the highlighted state shows the normal picture.
  const auto plain = UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("button_enable"), QString(), static_cast<ItemScreen*>(nullptr),
      &ItemScreen::search);
  auto plainButton = std::dynamic_pointer_cast<ui::Button>(plain->customView());
  ASSERT_NE(plainButton, nullptr);
  EXPECT_TRUE(plainButton->backgroundImageForState(ui::ControlState::Highlighted)
                  .isSameAs(plainButton->backgroundImageForState(ui::ControlState::Normal)));
}

class AlertRecorder : public ui::AlertViewDelegate {
 public:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override {
    // Stores the tag and button index in order of pressing, so a test can tell which alert
    // answered.
    presses.push_back({alert.tag(), buttonIndex});
  }
  std::vector<std::pair<int, int>> presses;
};

TEST(AlertHelpersTest, AlertsShowOnlyOnceTheLoopTurns) {
  Screen screen;
  auto recorder = std::make_shared<AlertRecorder>();

  UIViewUIView::showAlertView(QStringLiteral("提示"), QStringLiteral("网络不给力"));
  EXPECT_EQ(screen.driver.find(QStringLiteral("网络不给力")), nullptr);
  screen.settle();
  ASSERT_NE(screen.driver.find(QStringLiteral("网络不给力")), nullptr);
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
  // Lets the dismissed alert leave the screen, so that the next search for the same button title
  // finds the new alert.
  screen.settle();
  EXPECT_EQ(screen.driver.find(QStringLiteral("网络不给力")), nullptr);

  UIViewUIView::showAlertView(QStringLiteral("提示"), QStringLiteral("已复制"), recorder);
  EXPECT_EQ(screen.driver.find(QStringLiteral("已复制")), nullptr);
  screen.settle();
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
  // Exactly one entry: the first alert was shown without a delegate and recorded nothing.
  EXPECT_EQ(recorder->presses, (std::vector<std::pair<int, int>>{{10086, 0}}));
  screen.settle();

  const auto quick =
      UIAlertViewQuick::showWithTitle(QStringLiteral("客服热线"), QStringLiteral("400-000-0000"),
                                      recorder, QStringLiteral("取消"), QStringLiteral("拨打"));
  EXPECT_EQ(quick->numberOfButtons(), 2);
  EXPECT_EQ(screen.driver.find(QStringLiteral("400-000-0000")), nullptr);
  screen.settle();
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("拨打"))));
  // The cancel button has index 0 and the other button index 1. This alert's tag is 0.
  EXPECT_EQ(recorder->presses.back(), (std::pair<int, int>{0, 1}));
  screen.settle();

  // Without a second title the alert has one button, and a null message is accepted.
  const auto single = UIAlertViewQuick::showWithTitle(QStringLiteral("提示"), QString(), recorder,
                                                      QStringLiteral("确定"));
  EXPECT_EQ(single->numberOfButtons(), 1);
  screen.settle();
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
  EXPECT_FALSE(single->isVisible());
}

}  // namespace
