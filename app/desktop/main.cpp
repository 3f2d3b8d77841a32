#include <QGuiApplication>

#include "app/core/QVAccessToken.h"
#include "app/signin/QVLogin.h"
#include "app/trading/QVPusherManger.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const rt::AppSettings& settings = rt::settings();
  rt::logInfo(QStringLiteral("API %1, realtime database %2, version %3")
                  .arg(settings.apiBaseUrl, settings.realtimeUrl, settings.builtInVersion));

  // The sign-in record drives the request layer's 401 rule and the realtime account feed; the
  // API token is read from the keychain once, here.
  QVAccessToken::restore();
  QVLogin::installSessionBridge();
  QVLogin::setAccountFeed(QVPusherManger::sharedManager().get());

  rt::logInfo(QStringLiteral("No screens exist yet."));
  return 0;
}
