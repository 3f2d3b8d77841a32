#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/community/QVCommunityScreens.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/detail/QVDetailScreens.h"
#include "app/detail/chart/QVDetailChartScreens.h"
#include "app/discovery/QVDiscoveryScreens.h"
#include "app/funds/QVFundsScreens.h"
#include "app/guide/QVNewGuideView.h"
#include "app/market/QVMarketScreens.h"
#include "app/market/QVMarketViewController.h"
#include "app/messages/QVMessagesScreens.h"
#include "app/profile/QVProfileScreens.h"
#include "app/rewards/QVRewardsScreens.h"
#include "app/session/QVLogin.h"
#include "app/shell/ShellAppDelegate.h"
#include "app/signin/SignInScreens.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingScreens.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/services/screens/payment_sheet.h"
#include "platform/services/screens/push_banner.h"
#include "platform/services/screens/share_sheet.h"
#include "platform/services/screens/social_sign_in_sheet.h"
#include "platform/ui/desktop/desktop_shell.h"
#include "platform/ui/views/application.h"

namespace {

// The screens the shell opens by class name.
void registerScreens() {
  auto& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kMarketViewController,
                         QVScreens::plain<QVMarketViewController>());
  QVProfileScreens::registerAll();
  QVDiscoveryScreens::registerAll();
  QVTradingScreens::registerAll();
  QVDetailChartScreens::registerAll();
  QVDetailScreens::registerAll();
  QVFundsScreens::registerAll();
}

// Whether the platform Qt will pick can open a window here; without one Qt aborts.
bool hasDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.startsWith("xcb")) return !qEnvironmentVariableIsEmpty("DISPLAY");
  if (platform.startsWith("wayland")) return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!platform.isEmpty()) return true;  // offscreen, minimal, vnc: no display needed
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!hasDisplay()) {
    std::fputs(
        "quotes: no display. Start one, for example: Xvfb :1 & export DISPLAY=:1\n"
        "        or run off screen: QT_QPA_PLATFORM=offscreen\n",
        stderr);
    return 1;
  }
  QGuiApplication app(argc, argv);
  const rt::AppSettings& settings = rt::settings();
  rt::logInfo(QStringLiteral("API %1, realtime database %2, version %3")
                  .arg(settings.apiBaseUrl, settings.realtimeUrl, settings.builtInVersion));

  // The sign-in record drives the request layer's 401 rule and the realtime account feed; the
  // launch reads the API token from the keychain once (QVLogin::restoreSession).
  QVLogin::installSessionBridge();
  QVLogin::setAccountFeed(QVPusherManger::sharedManager().get());

  // Every single left bar item of the app follows a −10-point space; the core widgets' interface
  // files and the screens are registered before any screen asks for one.
  UINavigationItemSpacing::install();
  CoreWidgetInterfaceFiles::registerAll();
  registerScreens();
  SignInScreens::registerAll();
  // Sign-in with a QQ, Weibo or WeChat account asks for the account on a sheet, and so does
  // every share; the payment plug-in shows its order on a screen of its own.
  svc::SocialSignInSheet::install();
  svc::ShareSheet::install();
  svc::PaymentSheet::install();
  // A remote notification that arrives while the app is in front shows as a banner.
  svc::PushBanner::install();
  QVMarketScreens::registerAll();
  QVMessagesScreens::registerAll();
  QVRewardsScreens::registerAll();
  QVCommunityScreens::registerAll();
  // The guided tour for new users, reached by the screens through its hook.
  QVNewGuideView::install();

  // The application object runs the launch: the outside services, the root screen, the first
  // version check.
  const auto delegate = std::make_shared<ShellAppDelegate>();
  AppDelegate::install(delegate);
  ui::DesktopShell shell;
  ui::Application::shared().finishLaunching();
  shell.show();
  const int result = QGuiApplication::exec();
  ui::Application::shared().terminate();
  // A sign-out the termination sends gets its few seconds to leave.
  rt::runUntil([&delegate] { return !delegate->isSendingLogout(); }, 3.0);
  return result;
}
