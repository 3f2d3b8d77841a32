#include "signin_test_support.h"

#include <QTcpServer>
#include <QUrl>

#include "app/base/MainNavigationController.h"
#include "app/base/QVHUDPresenter.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/core/widgets/UINavigationBarTransparent.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/session/QVLogin.h"
#include "app/signin/SignInScreens.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/window.h"
#include "tools/broker/social_sign.h"
#include "tools/broker/store.h"

namespace signintest {
namespace {

rt::AppSettings& savedSettings() {
  static rt::AppSettings saved;
  return saved;
}

}  // namespace

std::shared_ptr<ui::TabBarController> RecordingAppDelegate::makeMainTabBar() {
  auto tabs = ui::ViewController::create<ui::TabBarController>();
  tabs->setViewControllers({ui::ViewController::create<MainNavigationController>(
      ui::ViewController::create<ui::ViewController>())});
  tabBarsMade.push_back(tabs);
  return tabs;
}

void PrintTo(const HudEvent& event, std::ostream* os) {
  static const char* kinds[] = {"progress", "success", "error", "info", "dismiss"};
  *os << kinds[static_cast<int>(event.kind)] << " \"" << event.text.toStdString() << '"';
}

HudEvent error(const QString& text) {
  return {QVHUD::Kind::Error, text};
}

HudEvent success(const QString& text) {
  return {QVHUD::Kind::Success, text};
}

SignInEnv::SignInEnv(QSizeF size) {
  savedSettings() = rt::settings();
  rt::AppSettings settings = savedSettings();
  settings.apiBaseUrl = QString::fromStdString(server.baseUrl());
  settings.webHost = QString::fromStdString(server.baseUrl());
  settings.serviceKeys[QString::fromLatin1(rt::servicekey::kSocialSignWord)] = kSignWord;
  rt::setSettingsForTesting(settings);
  server.withStore([](broker::Store& store) { store.socialSignWord = kSignWord.toStdString(); });
  net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
  // The broker accepts a signed time only near its own clock.
  driver.clock()->setWallTime(QDateTime::currentDateTime());

  rt::Device::current().setScreenSizeForTesting(size);
  rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
  rt::Keychain::useMemoryBackendForTesting();
  QVAccessToken::restore();
  QVLogin::installSessionBridge();
  ui::ApplicationTestApi::reset();
  ui::KeyboardTestApi::reset();
  ui::ProgressHUDTestApi::reset();
  UINavigationBarTransparent::forgetRememberedLookForTesting();
  UINavigationItemSpacing::install();
  CoreWidgetInterfaceFiles::registerAll();
  QVScreens::shared().clear();
  SignInScreens::registerAll();
  svc::SocialSignIn::shared().resetForTesting();
  svc::Analytics::shared().resetForTesting();

  // The app's HUD on screen, with every request to it recorded.
  QVInstallProgressHUD();
  QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
    hud_.push_back({kind, text});
    QVShowOnProgressHUD(kind, text);
  });

  app = std::make_shared<RecordingAppDelegate>();
  AppDelegate::install(app);
  window = ui::Window::create(QRectF(QPointF(0, 0), size));
  window->setBackgroundColor(Qt::white);
  app->setWindow(window);
  root = ui::ViewController::create<ui::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  driver.runUntilIdle();
}

SignInEnv::~SignInEnv() {
  settle(2);
  window->setRootViewController(nullptr);
  root.reset();
  app.reset();
  window.reset();
  driver.runUntilIdle();
  ui::ApplicationTestApi::reset();
  ui::KeyboardTestApi::reset();
  ui::ProgressHUDTestApi::reset();
  QVHUD::setPresenter(nullptr);
  QVScreens::shared().clear();
  QVLogin::setReceivedPushesCleaner(nullptr);
  QVSessionBridge::shared() = {};
  svc::SocialSignIn::shared().resetForTesting();
  net::HttpClient::shared().setBaseUrl(QUrl());
  rt::setSettingsForTesting(savedSettings());
  rt::Device::current().setScreenSizeForTesting(QSizeF());
}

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
  for (int step = 0; step < kSteps; ++step) {
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
    driver.runUntilIdle();
    driver.advance(seconds / kSteps);
  }
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
  driver.runUntilIdle();
}

void SignInEnv::type(ui::TextField& field, const QString& text) {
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
  return ui::ProgressHUD::isVisible() && ui::ProgressHUD::kind() == ui::ProgressHUD::Kind::Progress;
}

std::vector<broker::ReceivedRequest> SignInEnv::received(const std::string& method,
                                                         const std::string& path) const {
  std::vector<broker::ReceivedRequest> matching;
  for (auto& request : server.received()) {
    if (request.method == method && request.path == path) matching.push_back(std::move(request));
  }
  return matching;
}

broker::ReceivedRequest SignInEnv::receivedOnce(const std::string& method,
                                                const std::string& path) const {
  auto matching = received(method, path);
  EXPECT_EQ(matching.size(), 1u) << method << ' ' << path;
  return matching.empty() ? broker::ReceivedRequest() : matching.front();
}

void SignInEnv::silenceBroker() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  net::HttpClient::shared().setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

void SignInEnv::answerSocialSignIn(std::optional<svc::SocialAccount> account) {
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
