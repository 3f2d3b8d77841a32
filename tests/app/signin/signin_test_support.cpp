/*
 * Builds a running app around the sign-in screens, with a local broker to answer them, and tears
 * it down again. The constructor gives both sides the same sign word, registers the screens, then
 * puts a blank root controller in the window. Tests show a screen, drive it through taps and
 * typing, and call settle() to let requests and transitions finish before they check anything. HUD
 * requests, social platforms asked for and application hooks are recorded on the way.
 */
#include "signin_test_support.h"

#include <QDateTime>
#include <QUrl>

#include "app/base/MainNavigationController.h"
#include "app/base/QVHUDPresenter.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/signin/SignInScreens.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/window.h"
#include "tools/broker/social_sign.h"
#include "tools/broker/store.h"

namespace signintest {
namespace {

apptest::HarnessOptions signInOptions(QSizeF size) {
  apptest::HarnessOptions options;
  options.screen = size;
  // The harness makes the application object through this factory. The constructor's
  // static_pointer_cast relies on the type made here, so the two must change together.
  options.delegate = [] { return std::make_shared<RecordingAppDelegate>(); };
  return options;
}

}  // namespace

std::shared_ptr<ui::TabBarController> RecordingAppDelegate::makeMainTabBar() {
  auto tabs = ui::ViewController::create<ui::TabBarController>();
  tabs->setViewControllers({ui::ViewController::create<MainNavigationController>(
      ui::ViewController::create<ui::ViewController>())});
  // The list shares ownership, so a test can still inspect a tab bar after the app has let go of
  // it.
  tabBarsMade.push_back(tabs);
  return tabs;
}

void PrintTo(const HudEvent& event, std::ostream* os) {
  // The enum's value is the index, so the names must keep the order of QVHUD::Kind, and a kind
  // added there needs a name here.
  static const char* kinds[] = {"progress", "success", "error", "info", "dismiss"};
  *os << kinds[static_cast<int>(event.kind)] << " \"" << event.text.toStdString() << '"';
}

HudEvent error(const QString& text) {
  return {QVHUD::Kind::Error, text};
}

HudEvent success(const QString& text) {
  return {QVHUD::Kind::Success, text};
}

// The harness is declared before the application pointer and the references to its parts, so it is
// complete when they read it.
SignInEnv::SignInEnv(QSizeF size)
    : harness(signInOptions(size)),
      app(std::static_pointer_cast<RecordingAppDelegate>(harness.app)) {
  harness.changeSettings([](rt::AppSettings& settings) {
    settings.serviceKeys[QString::fromLatin1(rt::servicekey::kSocialSignWord)] = kSignWord;
  });
  // The same word goes to the app's settings and to the broker's store. With two different words
  // the broker's signature would not match the app's.
  server.withStore([](broker::Store& store) { store.socialSignWord = kSignWord.toStdString(); });
  // The broker accepts a signed time only near its own clock.
  harness.setClocks(QDateTime::currentDateTime());

  UINavigationItemSpacing::install();
  CoreWidgetInterfaceFiles::registerAll();
  SignInScreens::registerAll();

  // The app's HUD on screen, with every request to it recorded.
  QVInstallProgressHUD();
  // This presenter records a request first and then passes it on to the real HUD. Tests can
  // therefore check the order in hud_ and also see the HUD on screen.
  QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
    hud_.push_back({kind, text});
    QVShowOnProgressHUD(kind, text);
  });

  root = ui::ViewController::create<ui::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  driver.runUntilIdle();
}

// Running requests and transitions get two seconds of the clock to end while the screens still
// exist. The window then drops its controller before the environment gives up its own references;
// the harness goes last.
SignInEnv::~SignInEnv() {
  settle(2);
  window->setRootViewController(nullptr);
  root.reset();
  app.reset();
}

// This takes the plain root out of the window, though the environment still holds it. A test that
// needs `root` as the presenter uses present() instead.
std::shared_ptr<ui::NavigationController> SignInEnv::showInStack(
    std::shared_ptr<ui::ViewController> controller) {
  auto stack = ui::ViewController::create<MainNavigationController>(std::move(controller));
  window->setRootViewController(stack);
  settle(0.5);
  return stack;
}

std::shared_ptr<ui::NavigationController> SignInEnv::present(
    std::shared_ptr<ui::ViewController> controller) {
  auto stack = ui::ViewController::create<MainNavigationController>(std::move(controller));
  root->presentViewController(stack, false);
  settle(0.5);
  return stack;
}

void SignInEnv::settle(double seconds) {
  constexpr int kSteps = 4;
  // Time passes in quarters: settle(1) advances the clock four times by 0.25. Waiting for requests
  // before each advance keeps a timer from overtaking an answer, and a request that a timer starts
  // is waited for in the next round or after the loop.
  for (int step = 0; step < kSteps; ++step) {
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
    driver.runUntilIdle();
    driver.advance(seconds / kSteps);
  }
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
  driver.runUntilIdle();
}

void SignInEnv::type(ui::TextField& field, const QString& text) {
  // A fatal check leaves only this helper, so the calling test carries on after the failure is
  // reported.
  ASSERT_TRUE(driver.tap(field)) << "the field is not visible";
  ASSERT_TRUE(driver.type(text));
}

bool SignInEnv::tapText(const QString& text) {
  const auto view = driver.find(text);
  return view && driver.tap(*view);
}

std::optional<HudEvent> SignInEnv::lastHud() const {
  if (hud_.empty()) return std::nullopt;
  return hud_.back();
}

bool SignInEnv::progressShown() const {
  // Success and error messages use the same HUD, so being visible is not enough; the kind has to
  // be progress as well.
  return ui::ProgressHUD::isVisible() && ui::ProgressHUD::kind() == ui::ProgressHUD::Kind::Progress;
}

std::vector<broker::ReceivedRequest> SignInEnv::received(const std::string& method,
                                                         const std::string& path) const {
  return harness.received(path, method);
}

broker::ReceivedRequest SignInEnv::receivedOnce(const std::string& method,
                                                const std::string& path) const {
  auto matching = received(method, path);
  EXPECT_EQ(matching.size(), 1u) << method << ' ' << path;
  // With no match an empty request is returned, so the caller's checks on its fields fail instead
  // of reading past the end. With several, the first is returned.
  return matching.empty() ? broker::ReceivedRequest() : matching.front();
}

void SignInEnv::silenceBroker() {
  net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
}

void SignInEnv::answerSocialSignIn(std::optional<svc::SocialAccount> account) {
  // The list of platforms is captured as a shared pointer because the shared service keeps this
  // function and may outlive the environment. The platform is noted before the answer, so a
  // cancelled sign-in is listed too.
  svc::SocialSignIn::shared().setAsker(
      [account, asked = socialAsked_](const QString& platform, svc::SocialSignIn::Answer answer) {
        asked->append(platform);
        answer(account);
      });
}

QString expectedSign(const QString& provider, const QString& uid, const QString& time) {
  return QString::fromStdString(broker::socialSignature(
      provider.toStdString(), uid.toStdString(), time.toStdString(), kSignWord.toStdString()));
}

}  // namespace signintest
