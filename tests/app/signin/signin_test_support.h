#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/base/AppDelegate.h"
#include "app/core/QVHUD.h"
#include "platform/services/social_sign_in.h"
#include "platform/ui/testing/test_driver.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/received_request.h"
#include "tools/broker/server.h"

namespace ui {
class NavigationController;
class TabBarController;
class TextField;
class ViewController;
class Window;
}  // namespace ui

namespace signintest {

// The word that signs social registration checks in these tests, shared with the broker.
inline const QString kSignWord = QStringLiteral("Kwsignx");
// Every code the broker sends.
inline const QString kCode = QStringLiteral("123456");

// The application object with the shell's hooks recorded: the signed-in roots asked for and the
// root tab bars made (plain tab bars: the shell's is not in yet).
class RecordingAppDelegate : public AppDelegate {
 public:
  void loginInWithState(bool state) override { loginStates.push_back(state); }
  std::shared_ptr<ui::TabBarController> makeMainTabBar() override;

  std::vector<bool> loginStates;
  std::vector<std::shared_ptr<ui::TabBarController>> tabBarsMade;
};

// What the HUD was asked to show, in order.
struct HudEvent {
  QVHUD::Kind kind;
  QString text;
  bool operator==(const HudEvent&) const = default;
};
void PrintTo(const HudEvent& event, std::ostream* os);
HudEvent error(const QString& text);
HudEvent success(const QString& text);

// The app of the sign-in screens' tests (apptest::AppHarness): the manual clock and the broker's
// at the time of day (the broker accepts a signed time only near its own), the broker's sign
// word shared with the app, the sign-in screens registered, the HUD shown on screen and
// recorded, the recording application object, and a plain root controller in the window.
class SignInEnv {
 public:
  explicit SignInEnv(QSizeF size = apptest::kPhoneScreen);
  ~SignInEnv();
  SignInEnv(const SignInEnv&) = delete;
  SignInEnv& operator=(const SignInEnv&) = delete;

  // Puts `controller` in a new MainNavigationController as the window's root.
  std::shared_ptr<ui::NavigationController> showInStack(
      std::shared_ptr<ui::ViewController> controller);
  // Presents `controller` in a new MainNavigationController over the plain root.
  std::shared_ptr<ui::NavigationController> present(std::shared_ptr<ui::ViewController> controller);

  // Waits for every request to be answered and its record built, letting `seconds` of the
  // clock pass in steps on the way (transitions end within one second).
  void settle(double seconds = 1);

  // Taps the field and types into it.
  void type(ui::TextField& field, const QString& text);
  // Taps the visible view showing `text`; false when none is visible.
  bool tapText(const QString& text);

  // --- The HUD.
  const std::vector<HudEvent>& hud() const { return hud_; }
  std::optional<HudEvent> lastHud() const;
  void clearHud() { hud_.clear(); }
  // A progress HUD still on screen.
  bool progressShown() const;

  // --- The broker.
  std::vector<broker::ReceivedRequest> received(const std::string& method,
                                                const std::string& path) const;
  // The only such request; fails the test when there is not exactly one.
  broker::ReceivedRequest receivedOnce(const std::string& method, const std::string& path) const;
  // Sends every later request to a port where nobody listens.
  void silenceBroker();

  // --- The social platforms: each sign-in asked for is answered with `account` (nothing:
  // cancelled).
  void answerSocialSignIn(std::optional<svc::SocialAccount> account);
  QStringList socialPlatformsAsked() const { return *socialAsked_; }

  apptest::AppHarness harness;
  broker::Server& server = harness.server;
  ui::TestDriver& driver = harness.driver;
  std::shared_ptr<RecordingAppDelegate> app;
  std::shared_ptr<ui::Window>& window = harness.window;
  std::shared_ptr<ui::ViewController> root;

 private:
  std::vector<HudEvent> hud_;
  std::shared_ptr<QStringList> socialAsked_ = std::make_shared<QStringList>();
};

// The social sign-in's signature as the broker computes it, for checking a check's "sign".
QString expectedSign(const QString& provider, const QString& uid, const QString& time);

}  // namespace signintest
