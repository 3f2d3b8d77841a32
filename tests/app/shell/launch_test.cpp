/*
 * Runs the application delegate from launch to termination against a test broker and local service
 * objects. Each test first prepares what a previous run would have left behind (saved version,
 * flags, token), then launches and reads the outcome from the window's root, the user defaults,
 * the services and the requests the broker received. Preparation has to come before launch()
 * wherever the launch itself reads or clears the value. Later events such as activation,
 * background, termination and incoming addresses are sent through the shared application object.
 */
#include <gtest/gtest.h>

#include "app/api/QVProductTool.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/core/QVAccessToken.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/shell/QVNewFeatureController.h"
#include "app/trading/QVPusherManger.h"
#include "platform/runtime/device.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/runtime/user_defaults.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;

// The checks have an order. A different version shows the first-run pages whatever the other two
// flags say. With the same version a sign-in leads to the tabs, and only when signed out does
// LoginHomeState decide between the login home and the tabs.
TEST(LaunchTest, TheRootFollowsTheSavedVersionTheLoginHomeFlagAndTheSignIn) {
  enum class Root { FirstRunPages, LoginHome, TabInterface };
  struct Case {
    bool sameVersion;
    bool loginHomeState;
    bool signedIn;
    Root root;
  };
  const Case cases[] = {
      {false, false, false, Root::FirstRunPages}, {false, true, true, Root::FirstRunPages},
      {true, true, false, Root::LoginHome},       {true, false, false, Root::TabInterface},
      {true, true, true, Root::TabInterface},     {true, false, true, Root::TabInterface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "same version " << c.sameVersion << ", LoginHomeState "
                                    << c.loginHomeState << ", signed in " << c.signedIn);
    App shell;
    auto& defaults = rt::UserDefaults::standard();
    if (c.sameVersion) shell.seenFirstRunPages(c.loginHomeState);
    // With no saved version the flag is written directly, because seenFirstRunPages() would also
    // mark the pages as seen.
    if (!c.sameVersion) defaults.setBool(QStringLiteral("LoginHomeState"), c.loginHomeState);
    // The tour is marked as running for each case, so that the check after the switch proves the
    // launch cleared it.
    defaults.setBool(QStringLiteral("NewGuideState"), true);
    if (c.signedIn) shell.signIn();
    shell.launch();

    const auto root = shell.root();
    switch (c.root) {
      case Root::FirstRunPages:
        EXPECT_TRUE(std::dynamic_pointer_cast<QVNewFeatureController>(root));
        // The first-run branch turns LoginHomeState on even where the case set it to false, and it
        // saves the current version. A second launch would therefore no longer count as a new
        // version.
        EXPECT_TRUE(defaults.boolForKey(QStringLiteral("LoginHomeState")));
        EXPECT_EQ(defaults.string(QStringLiteral("CFBundleShortVersionString")),
                  rt::settings().builtInVersion);
        break;
      case Root::LoginHome: {
        const auto stack = std::dynamic_pointer_cast<MainNavigationController>(root);
        ASSERT_TRUE(stack);
        EXPECT_EQ(shell.made(QStringLiteral("QVLoginHomeViewController")).at(0),
                  stack->viewControllers().at(0));
        break;
      }
      case Root::TabInterface:
        EXPECT_EQ(root, shell.app->leftSlideVC());
        ASSERT_TRUE(shell.tabs());
        // A tour still running would have opened the funds tab, as a later test shows, so index 0
        // means the flag was cleared before the tabs looked at it.
        EXPECT_EQ(shell.tabs()->selectedIndex(), 0) << "the tour was stopped by the root choice";
        break;
    }
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("NewGuideState")));
    EXPECT_TRUE(shell.window()->isKeyWindow());
  }
}

// Here the root is chosen when the pages hand over, not at launch: the sign-in happens after
// launch() and still decides where getIntoMainView() leads.
TEST(LaunchTest, TheFirstRunButtonLeadsToTheTabsSignedInAndToTheLoginHomeSignedOut) {
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    App shell;
    shell.launch();
    const auto pages = std::dynamic_pointer_cast<QVNewFeatureController>(shell.root());
    ASSERT_TRUE(pages && pages->operation());
    if (signedIn) shell.signIn();
    pages->getIntoMainView();
    shell.settle();
    if (signedIn) {
      EXPECT_EQ(shell.root(), shell.app->leftSlideVC());
    } else {
      const auto stack = std::dynamic_pointer_cast<MainNavigationController>(shell.root());
      ASSERT_TRUE(stack);
      const auto homes = shell.made(QStringLiteral("QVLoginHomeViewController"));
      ASSERT_EQ(homes.size(), 1u);
      // The root is a navigation stack, so the login home is compared with the first controller in
      // it. Exactly one must have been made.
      EXPECT_EQ(stack->viewControllers().at(0), homes[0]);
    }
  }
}

// A restart in a session whose keyring lost the token (none was running, an item removed):
// the record says signed in, but no request could carry a token.
TEST(LaunchTest, ASignedInRecordWhoseTokenCannotBeReadLaunchesSignedOutOnTheLoginHome) {
  App shell;
  shell.seenFirstRunPages(true);
  shell.signIn();
  // Removed after signIn() and before launch(), so the defaults still record a session while the
  // token item is gone.
  rt::Keychain::shared().remove(QStringLiteral("QV_Token_Key"));
  shell.launch();

  EXPECT_FALSE(QVLogin::isLoginState());
  // The launch doesn't merely ignore the broken session, it also removes the stored user id.
  EXPECT_FALSE(rt::UserDefaults::standard().contains(QStringLiteral("QV_UserID")));
  const auto stack = std::dynamic_pointer_cast<MainNavigationController>(shell.root());
  ASSERT_TRUE(stack) << "the login home, not the tab interface";
  EXPECT_EQ(shell.made(QStringLiteral("QVLoginHomeViewController")).size(), 1u);
  // No account request may leave the app, since it would have to go out without a token.
  EXPECT_TRUE(shell.requestsTo("/api/v2/accounts").empty());
}

TEST(LaunchTest, AReadableTokenKeepsTheSessionAcrossARestart) {
  App shell;
  shell.seenFirstRunPages(true);
  shell.signIn();
  QVAccessToken::clear();  // a new process: nothing in memory, the keychain item stays
  std::string token;
  // The token is taken from the broker's store, so the one put in the keychain is the one the
  // broker accepts.
  shell.broker.withStore([&](broker::Store& store) { token = store.token; });
  rt::Keychain::shared().setPassword(QStringLiteral("QV_Token_Key"), QString::fromStdString(token));
  rt::UserDefaults::standard().setBool(QStringLiteral("QV_LoginState"), true);
  // With the in-memory token cleared, the launch has to read it back from the keychain; the last
  // check compares it with the broker's.
  shell.launch();

  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(shell.root(), shell.app->leftSlideVC());
  EXPECT_EQ(QVAccessToken::current(), QString::fromStdString(token));
}

// The service no longer knows the token (signed out elsewhere, a broker that started afresh):
// the first account request that meets the 401 ends the session once and offers the login.
TEST(LaunchTest, A401ToARequestCarryingTheTokenSignsOutOnceAndPresentsTheLogin) {
  App shell;
  shell.seenFirstRunPages();
  shell.signIn();
  shell.launch();
  ASSERT_EQ(shell.root(), shell.app->leftSlideVC());
  // Only the broker's side changes. The app keeps its old token and still believes it is signed
  // in, so its next request with that token is refused.
  shell.broker.withStore([](broker::Store& store) { store.token = "revoked-elsewhere"; });
  int signOuts = 0;
  // Counts the login state changes from here on. The observer is added after the launch, so
  // nothing posted during signIn() or launch() is included.
  rt::NotificationCenter::defaultCenter().addObserver(
      shell.app, QStringLiteral("QV_LoginStateChange"), nullptr,
      [&](const rt::Notification&) { ++signOuts; });

  // The feed and the product request both start work before the requests are waited for, yet one
  // sign-out and one login page must result.
  const auto feed = QVPusherManger::create();
  feed->linkWilddogClient();
  QVProductTool::productLikesWithPage(1, 20, 0, nullptr, nullptr, nullptr);
  shell.waitForRequests();
  shell.settle();

  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_EQ(signOuts, 1);
  // The login is presented over the current root, and the second check makes sure that no further
  // login page was created for another refusal.
  EXPECT_EQ(shell.presented(), shell.made(QStringLiteral("QVLoginViewController")).at(0));
  EXPECT_EQ(shell.made(QStringLiteral("QVLoginViewController")).size(), 1u);
  EXPECT_TRUE(svc::CrashReports::shared().recordedReports().empty()) << "a 401 is no crash";
}

TEST(LaunchTest, TheOutsideServicesStartWithTheirSettingsAndTheWindowIsShown) {
  App shell;
  shell.seenFirstRunPages();
  // The flag, the message count of 9 and the icon badge of 4 are set to values the launch has to
  // clear. Starting from false and zero, the later checks would pass even if it did nothing.
  rt::UserDefaults::standard().setBool(QStringLiteral("enterMQ"), true);
  rt::UserDefaults::standard().setInteger(QStringLiteral("QV_MessageCount"), 9);
  ui::Application::shared().setApplicationIconBadgeNumber(4);
  shell.launch();

  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QStringLiteral("enterMQ")));
  EXPECT_EQ(rt::UserDefaults::standard().integerForKey(QStringLiteral("QV_MessageCount")), 0);
  EXPECT_TRUE(svc::Chat::shared().isStarted());
  auto& push = svc::Push::shared();
  EXPECT_EQ(push.registration(), svc::PushRegistration::NotificationCenter);
  EXPECT_EQ(push.registeredKinds(),
            svc::PushOption::Badge | svc::PushOption::Sound | svc::PushOption::Alert);
  ASSERT_TRUE(push.setup());
  EXPECT_EQ(push.setup()->appKey, QStringLiteral("push-key"));
  EXPECT_EQ(push.setup()->channel, QStringLiteral("Publish channel"));
  EXPECT_FALSE(push.setup()->production);
  ASSERT_TRUE(svc::Analytics::shared().setup());
  EXPECT_EQ(svc::Analytics::shared().setup()->channel, QStringLiteral("appstore"));
  EXPECT_EQ(svc::Analytics::shared().installTrackingRequests(), 1);
  // The share service is started with the analytics key; it has no separate one in these settings.
  EXPECT_EQ(svc::Share::shared().appKey(), QStringLiteral("analytics-key"));
  EXPECT_TRUE(svc::Analytics::shared().tracksUncaughtExceptions());
  ASSERT_TRUE(svc::CrashReports::shared().setup());
  // Nobody is signed in, so the crash reporter gets the device name as its user.
  EXPECT_EQ(svc::CrashReports::shared().setup()->userIdentifier, rt::Device::current().name());
  EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
  EXPECT_EQ(shell.window()->frame(), QRectF(0, 0, 375, 667));
  EXPECT_EQ(shell.requestsTo("/api/v2/check_versions").size(), 1u);
}

TEST(LaunchTest, ServicesWithoutKeysAreOneInfoLineNotAWarningEach) {
  App shell;
  // The keys are cleared before the launch, because that is when the services are started with
  // them.
  shell.harness.changeSettings([](rt::AppSettings& settings) { settings.serviceKeys.clear(); });
  shell.seenFirstRunPages();
  // Capturing begins before launch() so that the lines written while the services start are
  // included.
  rt::LogCapture log;
  shell.launch();

  int standIns = 0;
  for (const QString& line : log.lines()) {
    EXPECT_FALSE(line.startsWith(QStringLiteral("[warning]")) &&
                 line.contains(QStringLiteral("configured")))
        << line.toStdString();
    // The missing services must be gathered in one info line, in this exact order. Counting the
    // matches catches a line that is repeated for each service.
    if (line.contains(QStringLiteral("local stand-ins"))) {
      ++standIns;
      EXPECT_TRUE(line.startsWith(QStringLiteral("[info]")));
      EXPECT_TRUE(
          line.contains(QStringLiteral("without an app key in the settings: push, chat, "
                                       "analytics, share, crash reports")))
          << line.toStdString();
    }
  }
  EXPECT_EQ(standIns, 1);
}

TEST(LaunchTest, SigningInTwiceKeepsTheTabBarAndItsSelectionButMakesANewMenuAndMinePage) {
  App shell;
  shell.seenFirstRunPages();
  shell.launch();
  const auto tabs = shell.tabs();
  const auto firstMenu = shell.app->leftSlideVC();
  ASSERT_TRUE(tabs && firstMenu);
  // Moves off the default tab, so that a rebuilt tab bar, which would start at 0, can be told from
  // the kept one.
  tabs->setSelectedIndex(1);

  // A second sign-in with false replaces the menu and its mine page but leaves the tabs and their
  // selection alone. The new menu becomes the root and holds the newest mine page on its left.
  shell.app->loginInWithState(false);
  shell.settle();
  EXPECT_EQ(shell.tabs(), tabs);
  EXPECT_EQ(tabs->selectedIndex(), 1);
  EXPECT_NE(shell.app->leftSlideVC(), firstMenu);
  EXPECT_EQ(shell.root(), shell.app->leftSlideVC());
  EXPECT_EQ(shell.minePages.size(), 2u);
  EXPECT_EQ(shell.app->leftSlideVC()->leftVC(), shell.minePages.back());

  // Passing true moves the selection from 1 to the funds tab at once, without a settle().
  shell.app->loginInWithState(true);
  EXPECT_EQ(tabs->selectedIndex(), MainTabBarViewController::kFundsTab);
  EXPECT_EQ(shell.discoveryPages.size(), 1u) << "the pages are made once";
}

TEST(LaunchTest, ARunningTourOpensTheFundsTab) {
  App shell;
  shell.seenFirstRunPages();
  shell.launch();
  // Set after the launch, since the launch clears the flag. loginInWithState(false) would
  // otherwise leave the selection as it is, so the move to the funds tab comes from the tour.
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
  shell.app->loginInWithState(false);
  EXPECT_EQ(shell.tabs()->selectedIndex(), MainTabBarViewController::kFundsTab);
}

TEST(LaunchTest, OnlyActivationsAfterTheFirstCheckTheVersionAndClearTheBadge) {
  App shell;
  shell.seenFirstRunPages();
  shell.launch();
  EXPECT_EQ(shell.requestsTo("/api/v2/check_versions").size(), 1u) << "the launch's own check";
  // The launch has used up the first activation, which added no request of its own; the count
  // stands at 1.
  EXPECT_FALSE(shell.app->isFirstRun());

  auto& application = ui::Application::shared();
  application.setApplicationIconBadgeNumber(3);
  // Resigning and becoming active again makes the second activation. It raises the number of
  // version checks from 1 to 2 and takes the badge from 3 to 0.
  application.resignActive();
  application.becomeActive();
  shell.waitForRequests();
  EXPECT_EQ(shell.requestsTo("/api/v2/check_versions").size(), 2u);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
}

TEST(LaunchTest, BackgroundAndForegroundCloseAndOpenTheChatAndSaySoFromTheApplicationObject) {
  App shell;
  shell.seenFirstRunPages();
  shell.launch();
  std::vector<std::pair<QString, const void*>> posts;
  auto& center = rt::NotificationCenter::defaultCenter();
  // The sender is kept as a plain pointer, used for identity and not followed.
  const auto record = [&](const rt::Notification& note) {
    posts.emplace_back(note.name, note.object);
  };
  const auto background =
      center.addObserver({}, QStringLiteral("QVApplicationDidEnterBackground"), nullptr, record);
  const auto foreground =
      center.addObserver({}, QStringLiteral("QVApplicationWillEnterForeground"), nullptr, record);

  auto& application = ui::Application::shared();
  // The chat is opened by hand, so that finding it closed after enterBackground() shows a real
  // change.
  svc::Chat::shared().open();
  application.enterBackground();
  EXPECT_FALSE(svc::Chat::shared().isOpen());
  application.enterForeground();
  EXPECT_TRUE(svc::Chat::shared().isOpen());
  // The observers write to the local vector by reference, so they are removed before it goes out
  // of scope.
  center.removeObserver(background);
  center.removeObserver(foreground);

  // The cast to AppDelegate comes before the conversion to a void pointer, so the address compared
  // is that of the AppDelegate object, whatever class shell.app points to.
  const void* appObject = static_cast<AppDelegate*>(shell.app.get());
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0], std::make_pair(QStringLiteral("QVApplicationDidEnterBackground"), appObject));
  EXPECT_EQ(posts[1],
            std::make_pair(QStringLiteral("QVApplicationWillEnterForeground"), appObject));
}

TEST(LaunchTest, TerminationWithoutAPhoneSendsTheLogoutWithTheTokenThenSignsOut) {
  for (const bool noPhone : {true, false}) {
    SCOPED_TRACE(noPhone ? "no phone" : "with a phone");
    App shell;
    shell.seenFirstRunPages();
    shell.signIn();
    // The marker is stored with its own key name as the value.
    if (noPhone)
      rt::UserDefaults::standard().setString(QVLoginKeys::kNotHavePhone,
                                             QVLoginKeys::kNotHavePhone);
    shell.launch();
    // Read before the termination, because the sign-out that follows drops the token, and the
    // logout request is checked against it below.
    const QString token = QVAccessToken::current().value_or(QString());
    ASSERT_FALSE(token.isEmpty());
    rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
    rt::UserDefaults::standard().setInteger(QStringLiteral("QV_MessageCount"), 5);

    ui::Application::shared().terminate();
    // Termination starts the logout asynchronously. The loop runs until the delegate reports that
    // it is no longer sending, and only then are the broker's requests read.
    EXPECT_TRUE(rt::runUntil([&] { return !shell.app->isSendingLogout(); }));
    shell.waitForRequests();

    const auto logouts = shell.requestsTo("/api/v2/users/logout");
    // Without a phone the session ends; with one it survives termination and no logout is sent.
    // The tour flag and the message count are cleared in both cases.
    EXPECT_EQ(QVLogin::isLoginState(), !noPhone);
    EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QStringLiteral("NewGuideState")));
    EXPECT_EQ(rt::UserDefaults::standard().integerForKey(QStringLiteral("QV_MessageCount")), 0);
    if (noPhone) {
      ASSERT_EQ(logouts.size(), 1u);
      EXPECT_EQ(logouts[0].header("X-Access-Token"), token.toStdString());
    } else {
      EXPECT_TRUE(logouts.empty());
    }
  }
}

TEST(LaunchTest, ReturningAddressesGoToTheShareServiceOnly) {
  App shell;
  shell.seenFirstRunPages();
  shell.launch();
  const QUrl address(QStringLiteral("wx123://oauth?code=1"));
  // The application answers false even though the share service receives the address, so the
  // return value doesn't tell whether it was passed on.
  EXPECT_FALSE(ui::Application::shared().handleIncomingURL(address));
  ASSERT_EQ(svc::Share::shared().openedURLs().size(), 1u);
  EXPECT_EQ(svc::Share::shared().openedURLs()[0], address);
}

}  // namespace
