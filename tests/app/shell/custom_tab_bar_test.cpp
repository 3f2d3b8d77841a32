/*
 * Drives the tab bar on its own in a 375-point window and watches it through a recording delegate.
 * Adding buttons, tapping them and calling the click method directly all lead to the same two
 * results: a selection in the bar and an index passed to the delegate. The two can differ, because
 * a tap on the third tab is reported even when the selection is refused. The last test looks at
 * the layout and states of a single button.
 */
#include <gtest/gtest.h>

#include "app/shell/QVTabBar.h"
#include "app/shell/QVTabBarButton.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;

// Keeps the reported indexes in order, so a test can check both how often the bar called and with
// what.
class RecordingTabBarDelegate : public QVTabBarDelegate {
 public:
  void tabBarTabBarButtonClick(QVTabBar& /*tabBar*/, int index) override { taps.push_back(index); }
  std::vector<int> taps;
};

// A bar of the three tabs of the app on a window of the shell's size.
class CustomTabBarTest : public ::testing::Test {
 protected:
  CustomTabBarTest() {
    window->addSubview(bar);
    window->makeKeyAndVisible();
    bar->setDelegate(delegate);
  }
  void addThreeTabs() {
    bar->addOneTabBarButtonWithItem(
        QVTabBarItem::initWithTitle(QStringLiteral("发现"), QStringLiteral("home_tab_ico_find_nor"),
                                    QStringLiteral("home_tab_ico_find_pre")));
    bar->addOneTabBarButtonWithItem(
        QVTabBarItem::initWithTitle(QStringLiteral("行情"), QStringLiteral("home_tab_ico_han_nor"),
                                    QStringLiteral("home_tab_ico_han_pre")));
    bar->addOneTabBarButtonWithItem(
        QVTabBarItem::initWithTitle(QStringLiteral("资金"), QStringLiteral("home_tab_ico_fund_nor"),
                                    QStringLiteral("home_tab_ico_fund_pre")));
    // Forces the layout now, since the tests read button frames without waiting for a layout pass.
    bar->layoutIfNeeded();
  }
  // Gives -1 when the bar has no selected button, which sets that state apart from tab 0.
  int selectedIndex() const {
    const auto selected = bar->selectedBtn();
    return selected ? selected->tag() : -1;
  }

  App shell;
  std::shared_ptr<ui::Window> window = ui::Window::create(QRectF(0, 0, 375, 667));
  std::shared_ptr<QVTabBar> bar = ui::View::create<QVTabBar>(QRectF(0, 618, 375, 49));
  std::shared_ptr<RecordingTabBarDelegate> delegate = std::make_shared<RecordingTabBarDelegate>();
};

TEST_F(CustomTabBarTest, TheFirstButtonIsSelectedAsItIsAddedAndButtonsShareTheWidth) {
  addThreeTabs();
  // Adding the first button already reports a click on index 0; the two later additions report
  // nothing.
  EXPECT_EQ(delegate->taps, std::vector<int>{0});
  EXPECT_EQ(selectedIndex(), 0);
  ASSERT_EQ(bar->tabBarButtons().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& button = bar->tabBarButtons()[i];
    EXPECT_EQ(button->tag(), i);
    // Three buttons share 375 points, so each is 125 wide and they start at 0, 125 and 250.
    EXPECT_EQ(button->frame(), QRectF(i * 125, 0, 125, 49));
    EXPECT_EQ(button->isSelected(), i == 0);
  }
  EXPECT_EQ(bar->divider()->frame(), QRectF(0, 0, 375, 0.3333));
  EXPECT_EQ(bar->backgroundColor(), QColor("#fafafa"));
  EXPECT_EQ(bar->divider()->backgroundColor(), QColor("#bababa"));
}

TEST_F(CustomTabBarTest, ATouchDownSelectsButTheThirdTabOnlyWhileSignedIn) {
  addThreeTabs();
  const auto& buttons = bar->tabBarButtons();
  shell.driver.tap(*buttons[1]);
  EXPECT_EQ(selectedIndex(), 1);
  shell.driver.tap(*buttons[2]);
  EXPECT_EQ(selectedIndex(), 1) << "signed out";
  EXPECT_FALSE(buttons[2]->isSelected());
  shell.signIn();
  bar->clickTabBarButtonWithButtonType(2);
  EXPECT_EQ(selectedIndex(), 2);
  EXPECT_FALSE(buttons[1]->isSelected());
  // The entries are 0 from adding the first button, 1 from the first tap, 2 from the tap refused
  // while signed out, and 2 again from the call after signing in.
  EXPECT_EQ(delegate->taps, (std::vector<int>{0, 1, 2, 2}));

  // An index with no button behind it clears the selection, and the delegate hears 0 rather than
  // 9.
  bar->clickTabBarButtonWithButtonType(9);
  EXPECT_EQ(selectedIndex(), -1) << "no button: nothing stays selected";
  EXPECT_EQ(delegate->taps.back(), 0);
}

TEST_F(CustomTabBarTest, AButtonShowsItsImageAboveItsTitleAndNeverHighlights) {
  addThreeTabs();
  const auto& button = bar->tabBarButtons()[1];
  button->layoutIfNeeded();
  EXPECT_EQ(button->imageView()->frame(), QRectF(0, 0, 125, 0.68 * 49));
  // The image takes 0.68 of the height, 33.32 of 49 points. The title starts there and leaves 5
  // points free at the bottom, so it is 10.68 high.
  EXPECT_EQ(button->titleLabel()->frame(), QRectF(0, 0.68 * 49, 125, 49 - 0.68 * 49 - 5));
  EXPECT_EQ(button->currentTitle(), QStringLiteral("行情"));
  EXPECT_EQ(button->titleColorForState(ui::ControlState::Normal), QColor("#666666"));
  // Setting the highlight must have no effect, so a pressed button keeps its normal look until it
  // is selected.
  button->setHighlighted(true);
  EXPECT_FALSE(button->isHighlighted());
  button->setSelected(true);
  EXPECT_EQ(button->currentImage().name(), QStringLiteral("home_tab_ico_han_pre"));
}

}  // namespace
