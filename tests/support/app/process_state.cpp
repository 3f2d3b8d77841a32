/*
 * Walks through the process-wide singletons and static hooks one after another and puts each back
 * through its own reset, clear or setter, because they outlive the test that changed them. The
 * groups run from what is on screen, through the device and the stores, to the session and the
 * outside services. The order matters in the stores, where the API token is read again only once
 * the keychain behind it has been replaced.
 */
#include "tests/support/app/process_state.h"

#include <QSizeF>
#include <QString>
#include <QUrl>

#include "app/api/QVBank.h"
#include "app/base/AppDelegate.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/widgets/UINavigationBarTransparent.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVPusherManger.h"
#include "platform/graphics/image.h"
#include "platform/net/http_client.h"
#include "platform/net/image_loader.h"
#include "platform/runtime/device.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/services/chat.h"
#include "platform/services/crash_reports.h"
#include "platform/services/payment.h"
#include "platform/services/push.h"
#include "platform/services/realtime_service.h"
#include "platform/services/share.h"
#include "platform/services/social_sign_in.h"
#include "platform/ui/system/system_sound.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/progress_hud_test_api.h"

namespace apptest {

void resetProcessState(rt::ObserverId unownedFrom) {
  // What is on screen and how screens are found.
  AppDelegate::install(nullptr);
  ui::ApplicationTestApi::reset();
  ui::KeyboardTestApi::reset();
  ui::ProgressHUDTestApi::reset();
  QVHUD::setPresenter(nullptr);
  // Tests put recording screens into this table in place of real ones; left there, they would be
  // opened by a later test that expects something else.
  QVScreens::shared().clear();
  QVGuideTour::shared() = {};
  UINavigationBarTransparent::forgetRememberedLookForTesting();
  // Observers registered without an owner before this id stay, so the id has to be taken before
  // the test registers its own.
  rt::NotificationCenter::defaultCenter().removeUnownedObserversFrom(unownedFrom);

  // The device.
  rt::Device::current().setScreenSizeForTesting(QSizeF());
  gfx::Image::clearNamedImageCache();
  net::ImageLoader::shared().clearMemory();
  rt::paths::setDataRootForTesting(QString());

  // The stores.
  rt::UserDefaults::resetForTesting(QString());
  rt::Keychain::useMemoryBackendForTesting();
  // Has to follow the switch to the empty keychain: read earlier, the token would come from the
  // store the last test filled.
  QVAccessToken::restore();

  // The session and the realtime feed.
  const auto& feed = QVPusherManger::sharedManager();
  feed->removeWilddog();
  feed->setPositionChangeHUD(nullptr);
  QVPositionChangeHUDView::sharedView()->dismissView();
  QVLogin::setAccountFeed(nullptr);
  QVLogin::setReceivedPushesCleaner(nullptr);
  QVSessionBridge::shared() = {};
  svc::RealtimeService::shared().resetForTesting();
  net::HttpClient::shared().setBaseUrl(QUrl());
  // The receiving banks the first withdrawal options of a run offered.
  QVBank::resetForTesting();

  // The outside services.
  svc::Push::shared().resetForTesting();
  svc::Chat::shared().resetForTesting();
  svc::Analytics::shared().resetForTesting();
  svc::Share::shared().resetForTesting();
  svc::CrashReports::shared().resetForTesting();
  svc::SocialSignIn::shared().resetForTesting();
  svc::Payment::shared().resetForTesting();
  ui::SystemSound::clearPlayedForTesting();
}

}  // namespace apptest
