/*
 * Tests the base classes that screens derive from, along with the helpers around them: width
 * scaling, the HUD, presentation, network-state notes, table screens and pushing. A screen is
 * created, configured and then loaded, by view() or by showing it in the Shell. That order matters
 * because the render mode is read when the view loads. Notes are then posted with the application
 * object as sender, since the screens ignore other senders. HUD output is checked either on the
 * real progress HUD or through a recording presenter.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/base/QVBaseViewController.h"
#include "app/base/QVHUDPresenter.h"
#include "app/base/QVSizeScale.h"
#include "app/base/QVTableViewController.h"
#include "app/base/QVViewController.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/widgets/QVLoadingView.h"
#include "app/core/widgets/QVReloadView.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/testing/application_test_api.h"
#include "shell_test_support.h"

namespace {

using shelltest::Shell;
using Shown = std::vector<std::pair<QVHUD::Kind, QString>>;

// Records what the screens show on the HUD.
Shown& recordHUD() {
  // Static, so the presenter still has somewhere to write after the test that set it has ended.
  // Callers share this one vector, and it is emptied at every call.
  static Shown shown;
  shown.clear();
  QVHUD::setPresenter(
      [](QVHUD::Kind kind, const QString& text) { shown.emplace_back(kind, text); });
  return shown;
}

// Counts the requests to return to the root, so the reaction to an unauthorized note can be
// checked without a navigation stack.
class UnauthorizedScreen : public QVViewController {
 public:
  int pops = 0;
  void popToRootViewController() override { ++pops; }
};

TEST(BaseScreensTest, SizeScaleGrowsOnlyBetween375And414PointsWide) {
  // From 375 to 414 the scale is the width divided by 375: 390 gives 1.04 and 414 gives 1.104.
  // Both ends belong to the range, and at 415 the scale falls back to 1 instead of growing
  // further.
  const std::pair<double, double> cases[] = {{320, 1},     {375, 1}, {390, 390.0 / 375},
                                             {414, 1.104}, {415, 1}, {768, 1}};
  for (const auto& [width, scale] : cases)
    EXPECT_DOUBLE_EQ(QVSizeScaleForWidth(width), scale) << width;

  // A window 414 points wide should give both base classes the 1.104 from the table.
  Shell shell(QSizeF(414, 736));
  const auto screen = ui::ViewController::create<QVViewController>();
  const auto small = ui::ViewController::create<QVBaseViewController>();
  screen->view();
  small->view();
  EXPECT_DOUBLE_EQ(screen->sizeScale(), 1.104);
  EXPECT_DOUBLE_EQ(small->sizeScale(), 1.104);
}

TEST(BaseScreensTest, AScreenExtendsUnderOpaqueBarsAndShowsTheNavigationBar) {
  Shell shell;
  auto root = ui::ViewController::create<QVViewController>();
  auto navigation = ui::ViewController::create<MainNavigationController>(root);
  EXPECT_TRUE(root->extendedLayoutIncludesOpaqueBars());
  EXPECT_EQ(root->renderMode(), 0);
  EXPECT_FALSE(root->isPullRefresh());
  // Hidden beforehand, so that finding the bar visible later proves the screen brought it back
  // when it was shown.
  navigation->setNavigationBarHidden(true, false);
  shell.show(navigation);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(root->view()->frame().top(), 0) << "under the opaque red bar";
}

TEST(BaseScreensTest, LeavingAScreenDismissesTheHUD) {
  Shell shell;
  // Connects QVHUD to the real progress HUD, whose visibility is read below.
  QVInstallProgressHUD();
  auto first = ui::ViewController::create<QVViewController>();
  auto navigation = ui::ViewController::create<MainNavigationController>(first);
  shell.show(navigation);
  QVHUD::showWithStatus(QStringLiteral("正在加载..."));
  EXPECT_TRUE(ui::ProgressHUD::isVisible());

  // The pushed screen is a plain controller, so the dismissal comes from the screen being left and
  // not from the one arriving.
  navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), true);
  shell.settle();
  EXPECT_FALSE(ui::ProgressHUD::isVisible());
}

TEST(BaseScreensTest, TheHUDShowsWithTheLaunchSettings) {
  Shell shell;
  QVInstallProgressHUD();
  EXPECT_EQ(ui::ProgressHUD::defaultMaskType(), ui::ProgressHUD::MaskType::Black);
  EXPECT_EQ(ui::ProgressHUD::defaultStyle(), ui::ProgressHUD::Style::Dark);
  EXPECT_EQ(ui::ProgressHUD::minimumDisplayTime(), 0.5);
  const auto screen = ui::ViewController::create<QVViewController>();
  screen->showErrorWithText(QStringLiteral("失败了"));
  EXPECT_EQ(ui::ProgressHUD::kind(), ui::ProgressHUD::Kind::Error);
  EXPECT_EQ(ui::ProgressHUD::status(), QStringLiteral("失败了"));
  // Replaces the error straight away; the minimum display time of 0.5 does not hold the new
  // message back.
  screen->showSuccessWithText(QStringLiteral("成功"));
  EXPECT_EQ(ui::ProgressHUD::kind(), ui::ProgressHUD::Kind::Success);
}

TEST(BaseScreensTest, PresentationsComeFromTheWindowsRoot) {
  Shell shell;
  shell.build();
  auto screen = ui::ViewController::create<QVViewController>();
  // Puts the screen deep in the hierarchy, inside the first tab's stack, so that presenting from
  // the root can be told apart from presenting from the screen itself.
  shell.stack(0).pushViewController(screen, false);
  shell.settle();
  auto modal = ui::ViewController::create<ui::ViewController>();
  screen->presentViewController(modal, true);
  shell.settle();
  EXPECT_EQ(modal->presentingViewController(), shell.menu.get())
      << "it covers the side menu as a whole";
  EXPECT_EQ(screen->presentedViewController(), modal) << "the root ancestor presents it";
}

TEST(BaseScreensTest, WithoutAnApplicationObjectAScreenPresentsItself) {
  Shell shell;
  // Without the application object there is no window root to be found through it, so the screen
  // has to fall back on itself.
  ui::ApplicationTestApi::reset();
  auto screen = ui::ViewController::create<QVViewController>();
  shell.show(screen);
  auto modal = ui::ViewController::create<ui::ViewController>();
  screen->presentViewController(modal, false);
  shell.settle();
  EXPECT_EQ(modal->presentingViewController(), screen.get());
}

// What each network-state notification does to a screen of each mode, when posted by the
// application.
TEST(BaseScreensTest, NetworkStateFollowsTheRenderModeReadWhenTheViewLoads) {
  struct Case {
    // 0 ignores the notes, 10000 answers with placeholder views over the screen, and 20000 answers
    // with HUD messages.
    int mode;
    QVNotification<void> note;
    const char* placeholder;  // "reload", "loading" or "" after the post
    // The exact sequence expected on the HUD; empty means that it must not be touched.
    Shown hud;
  };
  using Kind = QVHUD::Kind;
  // Mode 10000 shows the same reload view for no network and for a failed request, while mode
  // 20000 gives them different texts. The end of a request takes the loading view away in one mode
  // and dismisses the HUD in the other.
  const Case cases[] = {
      {0, QVNotes::NoNetWork, "", {}},
      {0, QVNotes::NetWorkBegin, "", {}},
      {10000, QVNotes::NoNetWork, "reload", {}},
      {10000, QVNotes::NetWorkFaild, "reload", {}},
      {10000, QVNotes::NetWorkBegin, "loading", {}},
      {10000, QVNotes::NetWorkEnd, "", {}},
      {20000, QVNotes::NoNetWork, "", {{Kind::Error, QStringLiteral("没网")}}},
      {20000, QVNotes::NetWorkBegin, "", {{Kind::Progress, QString()}}},
      {20000, QVNotes::NetWorkEnd, "", {{Kind::Dismiss, QString()}}},
      {20000, QVNotes::NetWorkFaild, "", {{Kind::Error, QStringLiteral("失败")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.note.name().toStdString());
    // A new shell and screen for each case, so no placeholder or listening screen is left over
    // from the one before.
    Shell shell;
    Shown& hud = recordHUD();
    auto screen = ui::ViewController::create<QVViewController>();
    // Has to come before show(), which loads the view and with it fixes the mode.
    screen->setRenderMode(c.mode);
    screen->setLeft(10);
    screen->setTop(64);
    screen->setRight(20);
    screen->setBottom(49);
    shell.show(screen);

    // Neither a missing sender nor an unrelated one may cause a reaction.
    QVNotify::post(c.note, nullptr);
    QVNotify::post(c.note, &shell);
    EXPECT_TRUE(hud.empty()) << "only the application is heard";
    EXPECT_FALSE(screen->reloadView()->superview());

    QVNotify::post(c.note, QVSessionBridge::applicationObject());
    // The placeholder's frame is worked out by layout, so this has to run before the frames are
    // compared.
    shell.window->layoutIfNeeded();
    const std::string expected = c.placeholder;
    const bool reload = screen->reloadView()->superview() == screen->view().get();
    const bool loading = screen->loadingView()->superview() == screen->view().get();
    EXPECT_EQ(reload, expected == "reload");
    EXPECT_EQ(loading, expected == "loading");
    // The four insets are taken from a 375 by 667 screen: 375 - 10 - 20 = 345 wide and 667 - 64 -
    // 49 = 554 high, starting at (10, 64).
    if (reload) EXPECT_EQ(screen->reloadView()->frame(), QRectF(10, 64, 345, 554));
    if (loading) EXPECT_EQ(screen->loadingView()->frame(), QRectF(10, 64, 345, 554));
    EXPECT_EQ(hud, c.hud);
  }
}

TEST(BaseScreensTest, PlaceholdersTakeEachOthersPlaceAndPullRefreshSilencesThem) {
  Shell shell;
  Shown& hud = recordHUD();
  auto screen = ui::ViewController::create<QVViewController>();
  screen->setRenderMode(QVViewController::kRenderViews);
  shell.show(screen);
  const void* application = QVSessionBridge::applicationObject();

  // The first note puts up the loading view and the second swaps it for the reload view; the two
  // are not shown together.
  QVNotify::post(QVNotes::NetWorkBegin, application);
  QVNotify::post(QVNotes::NetWorkFaild, application);
  EXPECT_TRUE(screen->reloadView()->superview());
  EXPECT_FALSE(screen->loadingView()->superview());

  // While pull-to-refresh is on, a request that begins must leave the reload view standing instead
  // of covering the screen with the loading view.
  screen->setPullRefresh(true);
  QVNotify::post(QVNotes::NetWorkBegin, application);
  EXPECT_TRUE(screen->reloadView()->superview());
  EXPECT_FALSE(screen->loadingView()->superview());
  // Turned off again so that it cannot be the reason why the HUD stays silent below.
  screen->setPullRefresh(false);

  screen->setRenderMode(QVViewController::kRenderMessages);
  QVNotify::post(QVNotes::NoNetWork, application);
  EXPECT_TRUE(hud.empty()) << "a mode set after loading changes nothing";
  screen->hideNetWorkFaildView();
  EXPECT_FALSE(screen->reloadView()->superview());
}

TEST(BaseScreensTest, AnUnauthorizedNoteReachesTheScreenOnlyWhileItLives) {
  Shell shell;
  auto screen = ui::ViewController::create<UnauthorizedScreen>();
  // Loads the view without showing it, which is enough for the screen to hear the note.
  screen->view();
  // Sent without a sender and therefore ignored, so the two posts add up to one pop.
  QVNotify::post(QVNotes::Unauthorized, nullptr);
  QVNotify::post(QVNotes::Unauthorized, QVSessionBridge::applicationObject());
  EXPECT_EQ(screen->pops, 1);

  auto plain = ui::ViewController::create<QVViewController>();
  plain->view();
  const std::weak_ptr<QVViewController> gone = plain;
  plain.reset();
  // Expiry shows that listening for notes does not keep a screen alive.
  EXPECT_TRUE(gone.expired());
  // Posted after the plain screen has gone, to show that its observers went with it. The living
  // screen hears this one too, which takes its count from 1 to 2.
  QVNotify::post(QVNotes::Unauthorized, QVSessionBridge::applicationObject());
  QVNotify::post(QVNotes::NoNetWork, QVSessionBridge::applicationObject());
  EXPECT_EQ(screen->pops, 2);
}

TEST(BaseScreensTest, ATableScreensViewIsAnEmptyTableItServes) {
  Shell shell;
  auto screen = ui::ViewController::create<QVTableViewController>(ui::TableViewStyle::Grouped);
  const auto table = screen->tableView();
  ASSERT_TRUE(table);
  EXPECT_EQ(screen->view(), table);
  EXPECT_EQ(table->style(), ui::TableViewStyle::Grouped);
  // The casts give the address of the matching base within the screen, which with several bases
  // need not be the address of the screen itself.
  EXPECT_EQ(table->dataSource().get(), static_cast<ui::TableViewDataSource*>(screen.get()));
  EXPECT_EQ(table->tableDelegate().get(), static_cast<ui::TableViewDelegate*>(screen.get()));
  shell.show(screen);
  // Without overrides the screen reports no sections, so a derived screen starts from an empty
  // table.
  EXPECT_EQ(table->numberOfSections(), 0);
}

TEST(BaseScreensTest, TheSmallBaseIsWhiteWithABackButtonWithoutTitle) {
  Shell shell;
  auto screen = ui::ViewController::create<QVBaseViewController>();
  auto navigation = ui::ViewController::create<MainNavigationController>(screen);
  shell.show(navigation);
  EXPECT_EQ(screen->view()->backgroundColor(), QColor(Qt::white));
  const auto back = screen->navigationItem()->backBarButtonItem();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title(), QString());
  // The bar takes its back button from the screen beneath the top one, so something must be pushed
  // before the blank title can be seen there.
  navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  shell.settle();
  EXPECT_EQ(navigation->navigationBar()->backButtonTitle(), QString());
}

TEST(BaseScreensTest, PushGoesOnTheReceiversStackOrNowhere) {
  Shell shell;
  auto root = ui::ViewController::create<ui::ViewController>();
  auto navigation = ui::ViewController::create<MainNavigationController>(root);
  shell.show(navigation);
  auto next = ui::ViewController::create<ui::ViewController>();
  UIViewControllerPush::push(*root, next, false);
  EXPECT_EQ(navigation->topViewController(), next);

  auto loose = ui::ViewController::create<ui::ViewController>();
  // The receiver has no navigation stack, so the call does nothing.
  UIViewControllerPush::push(*loose, ui::ViewController::create<ui::ViewController>(), false);
  // A null screen is ignored even though the receiver has a stack, which leaves the root and the
  // one pushed screen.
  UIViewControllerPush::push(*next, nullptr, false);
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
