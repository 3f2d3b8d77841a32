/*
 * Checks that process-wide state dirtied under one AppHarness is clean again under the next. A
 * table pairs each piece of state with a way to dirty it and a way to tell whether it is clean,
 * and a single test takes every row through two harnesses in turn. The first must start clean and
 * end up visibly dirty; it is then destroyed, and the second must find the state clean. New
 * process-wide state is covered by adding a row to the table.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "app/api/QVBank.h"
#include "app/api/QVPositions.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/guide/QVNewGuideView.h"
#include "app/guide/UIWindowInstruct.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVPusherManger.h"
#include "platform/graphics/image.h"
#include "platform/net/http_client.h"
#include "platform/runtime/device.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/services/payment.h"
#include "platform/services/push.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_service.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/system/system_sound.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/app_harness.h"

namespace {

using apptest::AppHarness;

// Several rows share this key, as a screen name, a defaults key, a keychain entry or a push alias.
// Each row looks only at its own store, so the sharing does not mix them up.
const QString kKey = QStringLiteral("HarnessTestKey");

// One piece of process-wide state: how a test leaves it dirty, and how the next finds it.
struct ProcessState {
  const char* name;
  std::function<void(AppHarness&)> dirty;
  // Runs three times for a row: on the fresh harness, after `dirty`, and on the next harness. It
  // must therefore not leave behind the very dirt it looks for.
  std::function<bool(AppHarness&)> isClean;
};

// Raised by the observer that the notification row adds. It is never reset, so only a change in it
// means anything.
int heardNotes = 0;

// Compares with the count before the post, not with zero, because the row's own dirty check
// already raises it. The three calls go 0 to 0 (clean), 0 to 1 (an observer heard it), then 1 to 1
// (clean again). This relies on observers having run by the time post() returns.
bool nobodyHearsTheNote() {
  const int before = heardNotes;
  rt::NotificationCenter::defaultCenter().post(QStringLiteral("HarnessTestNote"));
  return heardNotes == before;
}

// Only a path: nothing here creates the folder. The data folder row sets it as the root and later
// looks for it as a prefix of the documents path.
QString strayDataRoot() {
  return QDir::temp().filePath(QStringLiteral("qv-harness-test-root"));
}

// The row functions capture nothing and get the harness as an argument, so the table holds no
// reference to a harness that has already gone.
std::vector<ProcessState> processStates() {
  return {
      {"the screen table",
       [](AppHarness&) {
         QVScreens::shared().registerScreen(kKey, QVScreens::plain<ui::ViewController>());
       },
       [](AppHarness&) { return !QVScreens::shared().hasScreen(kKey); }},
      {"the notification centre",
       [](AppHarness&) {
         rt::NotificationCenter::defaultCenter().addObserver({}, QStringLiteral("HarnessTestNote"),
                                                             nullptr, [](auto&) { ++heardNotes; });
       },
       [](AppHarness&) { return nobodyHearsTheNote(); }},
      {"the user defaults", [](AppHarness&) { rt::UserDefaults::standard().setBool(kKey, true); },
       [](AppHarness&) { return !rt::UserDefaults::standard().contains(kKey); }},
      {"the keychain",
       [](AppHarness&) { rt::Keychain::shared().setPassword(kKey, QStringLiteral("secret")); },
       [](AppHarness&) { return !rt::Keychain::shared().password(kKey); }},
      {"the API token", [](AppHarness&) { QVAccessToken::set(QStringLiteral("token")); },
       [](AppHarness&) { return !QVAccessToken::current(); }},
      {"the sign-in", [](AppHarness& app) { ASSERT_TRUE(app.signIn()); },
       [](AppHarness&) { return !QVLogin::isLoginState(); }},
      {"the account feed",
       [](AppHarness&) {
         QVPusherManger::sharedManager()->setPosition(std::make_shared<QVPositions>());
       },
       [](AppHarness&) { return !QVPusherManger::sharedManager()->position(); }},
      {"the realtime database",
       [](AppHarness& app) {
         // Subscribes at the harness's own server. The clean check counts observers, so no
         // snapshot has to arrive for the row to work.
         svc::RealtimeReference::withUrl(QString::fromStdString(app.server.baseUrl()))
             ->observeValue([](const svc::RealtimeSnapshot&) {});
       },
       [](AppHarness&) { return svc::RealtimeService::shared().observerCount() == 0; }},
      {"the HUD", [](AppHarness&) { ui::ProgressHUD::showWithStatus(QStringLiteral("loading")); },
       [](AppHarness&) { return !ui::ProgressHUD::isVisible(); }},
      {"the application",
       [](AppHarness&) { ui::Application::shared().setApplicationIconBadgeNumber(3); },
       [](AppHarness&) { return ui::Application::shared().applicationIconBadgeNumber() == 0; }},
      {"the guided tour's hook", [](AppHarness&) { QVGuideTour::shared().removeSelf = [] {}; },
       [](AppHarness&) { return !QVGuideTour::shared().removeSelf; }},
      {"the guided tour", [](AppHarness&) { QVNewGuideView::sharedInstance()->setStepNum(5); },
       [](AppHarness&) { return !QVNewGuideView::existingInstance(); }},
      {"the instruction pictures",
       [](AppHarness& app) {
         UIWindowInstruct::showInstruct(*app.window, gfx::Image::named(QStringLiteral("chanel")),
                                        kKey, [] {});
       },
       [](AppHarness&) { return !UIWindowInstruct::hasCompletion(kKey); }},
      {"the screen size",
       [](AppHarness&) { rt::Device::current().setScreenSizeForTesting(QSizeF(414, 736)); },
       [](AppHarness&) { return rt::Device::current().screenSize() == apptest::kPhoneScreen; }},
      {"the data folder", [](AppHarness&) { rt::paths::setDataRootForTesting(strayDataRoot()); },
       [](AppHarness&) { return !rt::paths::documents().startsWith(strayDataRoot()); }},
      {"the settings",
       [](AppHarness& app) {
         // This row's clean check only asks that the marker is gone; the test body compares the
         // hot line with its exact earlier value.
         app.changeSettings([](rt::AppSettings& settings) { settings.hotLine = kKey; });
       },
       [](AppHarness&) { return rt::settings().hotLine != kKey; }},
      {"the HTTP client's address",
       [](AppHarness&) {
         net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
       },
       [](AppHarness& app) {
         // Clean here means pointing at the server of the harness passed in, not at some fixed
         // address, so each harness has to set the client's address for itself.
         return net::HttpClient::shared().baseUrl() ==
                QUrl(QString::fromStdString(app.server.baseUrl()));
       }},
      {"the push service", [](AppHarness&) { svc::Push::shared().setAlias(kKey); },
       [](AppHarness&) { return svc::Push::shared().alias().isEmpty(); }},
      {"the push relay",
       [](AppHarness& app) {
         // The relay address goes in before the alias is set. Unlike the row above, which looks at
         // the alias, this one asks whether the service is still relaying.
         app.changeSettings([&app](rt::AppSettings& settings) {
           settings.pushRelayUrl = QString::fromStdString(app.server.baseUrl());
         });
         svc::Push::shared().setAlias(kKey);
       },
       [](AppHarness&) { return !svc::Push::shared().isRelaying(); }},
      {"analytics", [](AppHarness&) { svc::Analytics::shared().event(kKey); },
       [](AppHarness&) { return svc::Analytics::shared().recordedEvents().isEmpty(); }},
      {"the payment plug-in",
       [](AppHarness&) {
         svc::Payment::shared().setImplementationForTesting(
             [](const svc::PaymentOrder&, const QString&,
                const std::shared_ptr<ui::ViewController>&, svc::Payment::Answer) {});
       },
       [](AppHarness&) { return !svc::Payment::shared().hasImplementationForTesting(); }},
      {"the bank list",
       [](AppHarness&) {
         // The clean check passes an empty array and counts on getting back whatever list an
         // earlier call left, so an empty answer means that nothing was remembered.
         QVBank::banksWithArray({{QStringLiteral("中国银行"), "4"}});
       },
       [](AppHarness&) { return QVBank::banksWithArray({}).empty(); }},
      {"the sounds", [](AppHarness&) { ui::SystemSound::play(ui::SystemSound::kVibrate); },
       [](AppHarness&) { return ui::SystemSound::played().empty(); }},
  };
}

TEST(AppHarnessTest, EveryProcessWideStateATestDirtiedIsCleanForTheNext) {
  // Read before any harness exists, so it is the run's own value that each row must bring back.
  const QString runHotLine = rt::settings().hotLine;
  for (const auto& state : processStates()) {
    SCOPED_TRACE(state.name);
    {
      // The inner scope destroys this harness before the settings are compared and before the next
      // one is built, so two harnesses never overlap.
      AppHarness dirtying;
      ASSERT_TRUE(state.isClean(dirtying)) << "not clean at the start";
      // An ASSERT inside a row's function, as in the sign-in row, leaves only that function. The
      // check below still runs and stops the test if the state was not dirtied.
      state.dirty(dirtying);
      // Proves that the row's check can see the dirt; without this, a check that always answered
      // "clean" would pass at the end.
      ASSERT_FALSE(state.isClean(dirtying)) << "the test could not dirty it";
    }
    EXPECT_EQ(rt::settings().hotLine, runHotLine) << "the run's settings are back";
    AppHarness next;
    // EXPECT lets the remaining rows run after a leak, whereas a failed ASSERT above ends the
    // whole test. SCOPED_TRACE adds the row's name to either failure.
    EXPECT_TRUE(state.isClean(next));
  }
}

}  // namespace
