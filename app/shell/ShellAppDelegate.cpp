#include "app/shell/ShellAppDelegate.h"

#include <QStringList>

#include "app/api/QVUserTool.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVHUDPresenter.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHTTPTool.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/shell/CrashBox.h"
#include "app/shell/MainTabBarViewController.h"
#include "app/shell/QVNewFeatureController.h"
#include "app/shell/QVShellKeys.h"
#include "app/shell/QVUnreadCount.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/chat.h"
#include "platform/services/share.h"
#include "platform/ui/views/window.h"

namespace {

void store(const QString& key, bool value) {
  rt::UserDefaults::standard().setBool(key, value);
  rt::UserDefaults::standard().synchronize();
}

bool stored(const QString& key) {
  return rt::UserDefaults::standard().boolForKey(key);
}

// One line for all outside services: each is a local stand-in that records and logs, and the
// ones without a key in the settings do not even start (their own lines are debug lines).
void logStandIns() {
  using namespace rt::servicekey;
  const struct {
    const char* name;
    const char* key;
  } services[] = {{"push", kPushAppKey},
                  {"chat", kChatAppKey},
                  {"analytics", kAnalyticsAppKey},
                  {"share", kAnalyticsAppKey},
                  {"crash reports", kCrashReportAppId}};
  QStringList all;
  QStringList unkeyed;
  for (const auto& service : services) {
    all << QString::fromLatin1(service.name);
    if (rt::settings().serviceKey(QString::fromLatin1(service.key)).isEmpty())
      unkeyed << QString::fromLatin1(service.name);
  }
  rt::logInfo(QStringLiteral("outside services run as local stand-ins (nothing leaves this "
                             "machine): %1; without an app key in the settings: %2")
                  .arg(all.join(QStringLiteral(", ")), unkeyed.isEmpty()
                                                           ? QStringLiteral("none")
                                                           : unkeyed.join(QStringLiteral(", "))));
}

void removeGuideTour() {
  if (const auto& removeSelf = QVGuideTour::shared().removeSelf) removeSelf();
}

}  // namespace

// --- Launch

void ShellAppDelegate::applicationDidFinishLaunching() {
  setFirstRun(true);
  QVLogin::restoreSession();
  setWindow(ui::Window::create());
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  // The received-push list exists from the start (jPushArray).
  QVInstallProgressHUD();
  QVUnreadCount::shared().reset();
  store(QVCustomerChat::kEnterMQ, false);
  startChat();
  chooseController();
  getAppVersion();
  registerForRemoteNotifications();
  startPush();
  QVHTTPTool::openNetworkCheck();
  startAnalyticsAndShare();
  startScreenViews();
  CrashBox::shareCrashBox()->open();
  logStandIns();
  clearBadgeValue();
  window()->setBackgroundColor(Qt::white);
  window()->makeKeyAndVisible();
}

void ShellAppDelegate::chooseController() {
  auto& defaults = rt::UserDefaults::standard();
  const QString version = rt::settings().builtInVersion;
  const std::optional<QString> shownVersion = defaults.string(QVShellKeys::kShortVersion);
  store(QVShellKeys::kNewGuideState, false);

  if (shownVersion == version) {
    if (stored(QVShellKeys::kLoginHomeState) && !QVLogin::isLoginState())
      showLoginHome();
    else
      loginInWithState(false);
    return;
  }
  store(QVShellKeys::kLoginHomeState, true);
  auto pages = ui::ViewController::create<QVNewFeatureController>();
  pages->setOperation(firstRunHandOver());
  setRoot(std::move(pages));
  defaults.setString(QVShellKeys::kShortVersion, version);
  defaults.synchronize();
}

std::function<void()> ShellAppDelegate::firstRunHandOver() {
  const std::weak_ptr<ShellAppDelegate> weakSelf =
      std::static_pointer_cast<ShellAppDelegate>(shared_from_this());
  return [weakSelf] {
    const auto self = weakSelf.lock();
    if (!self) return;
    if (QVLogin::isLoginState()) {
      self->loginInWithState(false);
      return;
    }
    removeGuideTour();
    self->showLoginHome();
  };
}

void ShellAppDelegate::showLoginHome() {
  auto home = QVScreens::shared().make(QVScreenNames::kLoginHomeViewController);
  if (!home) {
    // No login home in this program: the tab interface, which asks for a sign-in where needed.
    loginInWithState(false);
    return;
  }
  setRoot(ui::ViewController::create<MainNavigationController>(std::move(home)));
}

void ShellAppDelegate::setRoot(std::shared_ptr<ui::ViewController> root) {
  if (!window()) return;
  window()->setRootViewController(nullptr);
  window()->setRootViewController(std::move(root));
}

// --- The signed-in root

std::shared_ptr<ui::TabBarController> ShellAppDelegate::makeMainTabBar() {
  return ui::ViewController::create<MainTabBarViewController>();
}

void ShellAppDelegate::loginInWithState(bool state) {
  if (!mainTabBarVC()) setMainTabBarVC(makeMainTabBar());
  auto mine = QVScreens::shared().make(QVScreenNames::kNewProfileViewController);
  if (!mine) return;
  setLeftSlideVC(
      ui::ViewController::create<LeftSlideViewController>(std::move(mine), mainTabBarVC()));
  setRoot(leftSlideVC());
  if (stored(QVShellKeys::kNewGuideState) || state)
    mainTabBarVC()->setSelectedIndex(MainTabBarViewController::kFundsTab);
}

// --- Life cycle

void ShellAppDelegate::applicationDidBecomeActive() {
  if (isFirstRun()) {
    setFirstRun(false);
    return;
  }
  getAppVersion();
  clearBadgeValue();
}

void ShellAppDelegate::applicationDidEnterBackground() {
  svc::Chat::shared().close();
  QVNotify::post(QVNotes::ApplicationDidEnterBackground, static_cast<AppDelegate*>(this));
}

void ShellAppDelegate::applicationWillEnterForeground() {
  svc::Chat::shared().open();
  QVNotify::post(QVNotes::ApplicationWillEnterForeground, static_cast<AppDelegate*>(this));
}

void ShellAppDelegate::applicationWillTerminate() {
  saveContext();
  MsgCalculate::cleanMessageCount();
  store(QVShellKeys::kNewGuideState, false);
  removeGuideTour();
  if (rt::UserDefaults::standard().contains(QVLoginKeys::kNotHavePhone)) {
    // The logout carries the token, so it is built and sent before the sign-in ends.
    sendingLogout_ = true;
    const auto self = std::static_pointer_cast<ShellAppDelegate>(shared_from_this());
    QVUserTool::userLogoutWithSuccess(nullptr, nullptr, [self] { self->sendingLogout_ = false; });
    QVLogin::loginOut();
  }
}

bool ShellAppDelegate::applicationOpenURL(const QUrl& url) {
  return svc::Share::shared().handleOpenURL(url);
}
