#pragma once

#include <QByteArray>
#include <boost/json/fwd.hpp>
#include <memory>

#include "app/base/AppDelegate.h"
#include "platform/services/push_receiver.h"
#include "platform/ui/controllers/alert_view.h"

struct QVCheckVersion;

namespace ui {
class ViewController;
}

// The program's application object. On top of AppDelegate's fields it runs the launch (the
// outside services in a fixed order, the root choice, the first version check), shows the
// signed-in root, answers activation, background, foreground and termination, shows the
// version alerts and routes remote notifications.
//
// Root choice at launch, by the version that last showed the first-run pages
// ("CFBundleShortVersionString"):
// - another version (or none): the first-run pages, "LoginHomeState" set, the version saved;
//   their button leads to the tab interface when someone is signed in, else to the login home;
// - the same version: the login home when "LoginHomeState" is set and nobody is signed in,
//   else the tab interface.
// "NewGuideState" is cleared at every root choice and at termination.
//
// Version alerts: the optional one (tag 1000: the server's title and content, "不再提示",
// "立即更新") when the latest version is newer and the user never answered it ("isnewversion");
// the forced one (tag 1001) while the version may no longer be used. A new alert closes the one
// held (no handler runs). "立即更新" and "去更新" open the store page (setting storePageUrl).
//
// Remote notifications (svc::PushReceiver): which callback counts, hands over, clears the badge
// and routes follows one table (see ShellAppDelegatePush.cpp); routing posts the payload record
// as "ISPopMarktDetail" or "ISReloadRankMessageVC" for the root tab bar.
class ShellAppDelegate : public AppDelegate,
                         public svc::PushReceiver,
                         public ui::AlertViewDelegate {
 public:
  static constexpr int kOptionalUpdateTag = 1000;
  static constexpr int kForcedUpdateTag = 1001;

  // The root choice.
  void chooseController();

  // --- Version alerts (ShellAppDelegateVersion.cpp)
  // Asks for the version answer; a failure shows nothing.
  void getAppVersion();
  // What the answer of the version check shows.
  void showVersionAnswer(const QVCheckVersion& version);
  // Whether the sign-out request of the termination is still out; the program lets it finish
  // before it ends.
  bool isSendingLogout() const { return sendingLogout_; }

  // The version alert shown last, until a button closed it.
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  // --- Remote notifications (ShellAppDelegatePush.cpp)
  void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& deviceToken);
  // Posts the record of the payload's "type" for the root tab bar; other types post nothing.
  void noticationHandleWithUserInfor(const boost::json::object& payload);

  // Overridden from AppDelegate:
  void loginInWithState(bool state) override;
  std::shared_ptr<ui::TabBarController> makeMainTabBar() override;

  // Overridden from ui::ApplicationDelegate:
  void applicationDidFinishLaunching() override;
  void applicationDidBecomeActive() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationWillTerminate() override;
  bool applicationOpenURL(const QUrl& url) override;

  // Overridden from svc::PushReceiver:
  void didReceiveRemoteNotification(const boost::json::object& userInfo) override;
  void didReceiveRemoteNotification(const boost::json::object& userInfo,
                                    std::function<void(svc::PushFetchResult)> completion) override;
  void willPresentNotification(const svc::PushNotification& notification,
                               std::function<void(svc::PushOptions)> completion) override;
  void didReceiveNotificationResponse(const svc::PushNotification& notification,
                                      std::function<void()> completion) override;

  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  // The outside services of the launch (ShellAppDelegateServices.cpp).
  void startChat();
  void registerForRemoteNotifications();
  void startPush();
  void startAnalyticsAndShare();
  void startScreenViews();

  // The login home in a new MainNavigationController as the window's root.
  void showLoginHome();
  // What the first-run pages' button runs.
  std::function<void()> firstRunHandOver();
  void setRoot(std::shared_ptr<ui::ViewController> root);
  // Closes the held version alert without running its handler, and forgets it.
  void closeHeldAlert();
  void showAlert(std::shared_ptr<ui::AlertView> alert);
  void openStorePage();

  std::shared_ptr<ui::AlertView> alertView_;
  bool sendingLogout_ = false;
};
