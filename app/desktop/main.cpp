#include <QGuiApplication>
#include <cstdio>

#include "app/core/QVAccessToken.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/signin/QVLogin.h"
#include "app/trading/QVPusherManger.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace {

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
  // API token is read from the keychain once, here.
  QVAccessToken::restore();
  QVLogin::installSessionBridge();
  QVLogin::setAccountFeed(QVPusherManger::sharedManager().get());

  // Every single left bar item of the app follows a −10-point space; the core widgets' interface
  // files are registered before any screen asks for one.
  UINavigationItemSpacing::install();
  CoreWidgetInterfaceFiles::registerAll();

  rt::logInfo(QStringLiteral("No screens exist yet."));
  return 0;
}
