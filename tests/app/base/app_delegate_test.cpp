/*
 * Tests the application delegate through the shelltest Shell, which each test makes for itself.
 * The tests move from sign-in and sign-out through touches and the icon badge to the object store
 * on disk. Those that need tabs call build() first, and the store tests point the data root at the
 * shell's scratch directory before saving.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVObjectStore.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/ui/testing/application_test_api.h"
#include "shell_test_support.h"

namespace {

using shelltest::Shell;

// The smallest record these tests sign in with: an id and a token, with the other fields left
// unset.
std::shared_ptr<QVUserModel> signInResult() {
  auto user = std::make_shared<QVUser>();
  user->id = 10001;
  user->authentication_token = QStringLiteral("tok-1");
  auto result = std::make_shared<QVUserModel>();
  result->user = user;
  return result;
}

TEST(AppDelegateTest, IsTheApplicationsDelegateAndToleratesAbsence) {
  Shell shell;
  EXPECT_EQ(AppDelegate::getInstance(), shell.app);
  EXPECT_FALSE(shell.app->mainTabBarVC());
  EXPECT_FALSE(shell.app->leftSlideVC());
  shell.app->loginOut();  // no tab bar to select
  // The shell is still in scope here, so a null answer shows that getInstance() looks the delegate
  // up through the application object and keeps no pointer of its own.
  ui::ApplicationTestApi::reset();
  EXPECT_FALSE(AppDelegate::getInstance());
}

TEST(AppDelegateTest, WithoutTheShellAboveItShowsNoRootAndMakesNoTabBar) {
  Shell shell;
  // Started after the shell is made, so the two lines expected below come from loginInWithState()
  // and makeMainTabBar() and not from the set-up.
  rt::LogCapture log;
  shell.app->loginInWithState(true);
  EXPECT_FALSE(shell.window->rootViewController());
  EXPECT_FALSE(shell.app->makeMainTabBar());
  EXPECT_EQ(log.lines().size(), 2);
}

TEST(AppDelegateTest, SignOutEmptiesTheReceivedPushes) {
  Shell shell;
  shell.app->jPushArray().append(QStringLiteral("payload"));
  QVLogin::loginInWithLoginUser(signInResult());
  // Signing in leaves the payload in place, so the emptying below is the work of signing out.
  EXPECT_EQ(shell.app->jPushArray().size(), 1);
  QVLogin::loginOut();
  EXPECT_TRUE(shell.app->jPushArray().isEmpty());
}

TEST(AppDelegateTest, LoginOutSignsOutSelectsTheFirstTabAndSaysSo) {
  // Declared before the shell and so destroyed after it: the presenter holds this vector by
  // reference and may still be called while the shell goes down.
  std::vector<std::pair<QVHUD::Kind, QString>> hud;
  Shell shell;
  shell.build();
  // Moves off the first tab so that the return to index 0 can be seen.
  shell.tabs->setSelectedIndex(2);
  QVLogin::loginInWithLoginUser(signInResult());
  // Set after signing in, so messages from the sign-in are not recorded. Dismissals are dropped,
  // which leaves one entry for the one message.
  QVHUD::setPresenter([&](QVHUD::Kind kind, const QString& text) {
    if (kind != QVHUD::Kind::Dismiss) hud.emplace_back(kind, text);
  });
  shell.app->loginOut();
  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_EQ(shell.tabs->selectedIndex(), 0);
  ASSERT_EQ(hud.size(), 1u);
  EXPECT_EQ(hud[0], std::make_pair(QVHUD::Kind::Error, QStringLiteral("登录失效")));
}

TEST(AppDelegateTest, OnlyATapInsideTheStatusBarPostsTheStatusBarNote) {
  Shell shell;
  shell.show(ui::ViewController::create<ui::ViewController>());
  int posts = 0;
  const auto observer = QVNotify::observe(QVNotes::StatusBarTapped, {}, [&] { ++posts; });
  // At y = 10 the tap falls inside the status bar and is counted; the one at y = 300 below it is
  // not.
  shell.driver.tap(QPointF(200, 10));
  EXPECT_EQ(posts, 1);
  shell.driver.tap(QPointF(200, 300));  // on a plain view: the touch reaches the application
  EXPECT_EQ(posts, 1);
  // With the bar hidden, the very point that counted before posts nothing.
  ui::Application::shared().setStatusBarHidden(true);
  shell.driver.tap(QPointF(200, 10));
  EXPECT_EQ(posts, 1);
  // The observer writes to a local by reference, so it has to go before the test returns.
  rt::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST(AppDelegateTest, ClearsTheIconBadge) {
  Shell shell;
  ui::Application::shared().setApplicationIconBadgeNumber(5);
  shell.app->clearBadgeValue();
  EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
}

TEST(AppDelegateTest, TheObjectStoreIsMadeOnlyByTheSave) {
  Shell shell;
  rt::paths::setDataRootForTesting(shell.scratch.path());
  const QString file = rt::paths::documents() + QStringLiteral("/QuorvexVelintharos.sqlite");
  EXPECT_EQ(AppDelegate::applicationDocumentsDirectory(), rt::paths::documents());
  // Asking for the documents directory has not made the file; it appears once saveContext() runs.
  EXPECT_FALSE(QFileInfo::exists(file));

  shell.app->saveContext();
  EXPECT_TRUE(QFileInfo::exists(file));
  ASSERT_TRUE(shell.app->managedObjectContext());
  EXPECT_EQ(shell.app->managedObjectContext()->persistentStoreCoordinator(),
            shell.app->persistentStoreCoordinator());
  EXPECT_EQ(shell.app->managedObjectModel()->name, QStringLiteral("QuorvexVelintharos"));
  rt::paths::setDataRootForTesting(QString());
}

TEST(AppDelegateTest, AStoreThatCannotBeOpenedIsLoggedAndLeftOut) {
  Shell shell;
  rt::paths::setDataRootForTesting(shell.scratch.path());
  // A directory standing at the store's own path makes opening the file fail.
  QDir(rt::paths::documents()).mkpath(QStringLiteral("QuorvexVelintharos.sqlite"));
  rt::LogCapture log;
  shell.app->saveContext();
  EXPECT_FALSE(shell.app->managedObjectContext());
  // The expected text stops at the underlying error, whose wording depends on the failure itself.
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Unresolved error Error Domain=YOUR_ERROR_DOMAIN Code=9999 \"Failed to initialize the "
      "application's saved data\", {NSLocalizedDescription=Failed to initialize the "
      "application's saved data; NSLocalizedFailureReason=There was an error creating or "
      "loading the application's saved data.; NSUnderlyingError=")));
  rt::paths::setDataRootForTesting(QString());
}

}  // namespace
