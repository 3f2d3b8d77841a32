#pragma once

// The program as it starts (the application object of app/shell, every real screen the tour
// passes, the tour installed) on a fresh device of one profile, against the broker over
// loopback, driven through the test driver; and what the tour's end-to-end tests ask of it.

#include <gtest/gtest.h>

#include <QSizeF>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVHUDPresenter.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/detail/QVDetailScreens.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/detail/chart/QVDetailChartScreens.h"
#include "app/discovery/QVDiscoveryScreens.h"
#include "app/funds/QVFundsScreens.h"
#include "app/guide/QVNewGuideView.h"
#include "app/guide/QVStepView.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketScreens.h"
#include "app/market/QVMarketViewController.h"
#include "app/profile/QVProfileScreens.h"
#include "app/shell/ShellAppDelegate.h"
#include "app/signin/SignInScreens.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingScreens.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/application.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace tourtest {

// The four phone profiles the tour must fit.
inline const QSizeF kProfiles[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};

inline QString profileName(QSizeF profile) {
  return QStringLiteral("%1x%2").arg(profile.width()).arg(profile.height());
}

class TourProgram {
 public:
  explicit TourProgram(QSizeF profile = apptest::kPhoneScreen) : harness(options(profile)) {
    harness.changeSettings([](rt::AppSettings& settings) {
      settings.serviceKeys[rt::servicekey::kChatAppKey] = QStringLiteral("chat-key");
      settings.serviceKeys[rt::servicekey::kPushAppKey] = QStringLiteral("push-key");
    });
    registerScreens();
    QVNewGuideView::install();
    // The first-run pages were seen; nobody signed in: the program starts on the login home.
    auto& defaults = rt::UserDefaults::standard();
    defaults.setString(QStringLiteral("CFBundleShortVersionString"), rt::settings().builtInVersion);
    defaults.setBool(QStringLiteral("LoginHomeState"), true);
  }
  ~TourProgram() { settle(); }
  TourProgram(const TourProgram&) = delete;
  TourProgram& operator=(const TourProgram&) = delete;

  // --- The program.
  void launch() {
    ui::Application::shared().finishLaunching();
    // The program's HUD, shown as the launch installed it, and each request recorded.
    QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
      harness.hud.emplace_back(kind, text);
      QVShowOnProgressHUD(kind, text);
    });
    settle();
  }
  // The program ends as a person quits it (termination).
  void terminate() {
    ui::Application::shared().terminate();
    settle();
  }
  // Registers a new account from the login home with the demo's code.
  void registerFromLoginHome(const QString& name = QStringLiteral("tour_user"),
                             const QString& phone = QStringLiteral("13912345678")) {
    ASSERT_TRUE(tapText(QStringLiteral("注册"))) << "the login home's register button";
    settle();
    type(QStringLiteral("用户名"), name);
    type(QStringLiteral("手机号"), phone);
    ASSERT_TRUE(tapText(QStringLiteral("获取验证码")));
    settle();
    type(QStringLiteral("短信验证码"), QStringLiteral("123456"));
    type(QStringLiteral("密码"), QStringLiteral("secret1"));
    ASSERT_TRUE(tapText(QStringLiteral("注册"), true));
    settle();
    settle();
  }

  // --- The tour's road, step by step, as a person takes it (each asserts on the way).
  // Launch and registration: step 1 over the trading tab.
  void toStep1() {
    launch();
    registerFromLoginHome();
  }
  // "开启导航": step 2 over the market tab.
  void toStep2() {
    toStep1();
    ASSERT_TRUE(tapText(QStringLiteral("开启导航"), true));
    settle();
  }
  // "下一步" on the market: the forex list's first row open.
  void toForexRow() {
    toStep2();
    ASSERT_TRUE(tapNext());
    ASSERT_TRUE(waitFor([this] {
      const auto list = market() ? market()->frnVc() : nullptr;
      return list && list->tableView() && list->tableView()->numberOfRowsInSection(0) > 0;
    }));
    settle();
  }
  // The first forex row tapped: step 3 over the product screen.
  void toStep3() {
    toForexRow();
    const auto row = market()->frnVc()->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0});
    ASSERT_TRUE(row && harness.driver.tap(*row));
    settle();
    ASSERT_TRUE(waitFor([this] { return productScreen() && productScreen()->detialModel(); }));
    settle();
  }
  // Three "下一步": only the buy button left.
  void toBuyButton() {
    toStep3();
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(tapNext());
  }
  // Buy: step 4 with the new position on the trading tab.
  void toStep4() {
    toBuyButton();
    ASSERT_TRUE(harness.driver.tap(*productScreen()->tradeView()->buyButton()));
    settle();
    ASSERT_TRUE(waitFor([this] {
      return tour() && tour()->stepNum() == 4 && !trading()->positionVC()->roseArray().empty();
    }));
    settle();
  }
  // Taps the "下一步" or "完成教程" of the pop-up on screen.
  bool tapNext() {
    for (const auto& popup : harness.driver.findAllByClass<QVStepView>()) {
      if (harness.driver.tap(*popup->clickImageView())) {
        settle();
        return true;
      }
    }
    return false;
  }
  // The program ends and starts again on the same device, against the same broker.
  void relaunch() {
    terminate();
    if (const auto& old = window()) old->setRootViewController(nullptr);
    ui::ApplicationTestApi::reset();
    QVPusherManger::sharedManager()->removeWilddog();
    harness.app = std::make_shared<ShellAppDelegate>();
    AppDelegate::install(harness.app);
    launch();
  }

  // --- Finding things.
  std::shared_ptr<ui::Window> window() const { return harness.app->window(); }
  std::shared_ptr<ui::TabBarController> tabs() const { return harness.app->mainTabBarVC(); }
  std::shared_ptr<LeftSlideViewController> sideMenu() const { return harness.app->leftSlideVC(); }
  template <class Screen>
  std::shared_ptr<Screen> tabPage(int index) const {
    const auto bar = tabs();
    if (!bar || index >= static_cast<int>(bar->viewControllers().size())) return nullptr;
    const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(
        bar->viewControllers()[static_cast<std::size_t>(index)]);
    return stack && !stack->viewControllers().empty()
               ? std::dynamic_pointer_cast<Screen>(stack->viewControllers().front())
               : nullptr;
  }
  std::shared_ptr<QVTransactionViewController> trading() const {
    return tabPage<QVTransactionViewController>(2);
  }
  std::shared_ptr<QVMarketViewController> market() const {
    return tabPage<QVMarketViewController>(1);
  }
  // The screen on top of the market tab's stack when it is the product screen.
  std::shared_ptr<QVMarketDetialViewController> productScreen() const {
    const auto bar = tabs();
    const auto stack =
        bar ? std::dynamic_pointer_cast<ui::NavigationController>(bar->viewControllers().at(1))
            : nullptr;
    return stack && !stack->viewControllers().empty()
               ? std::dynamic_pointer_cast<QVMarketDetialViewController>(
                     stack->viewControllers().back())
               : nullptr;
  }
  std::shared_ptr<QVNewGuideView> tour() const { return QVNewGuideView::existingInstance(); }

  bool tapText(const QString& text, bool button = false) {
    harness.driver.runUntilIdle();
    for (const auto& view : harness.driver.findAll(text)) {
      if (button && !std::dynamic_pointer_cast<ui::Control>(view)) continue;
      if (harness.driver.tap(*view)) return true;
    }
    return false;
  }
  // Types into the visible field whose placeholder starts with `placeholder`.
  void type(const QString& placeholder, const QString& text) {
    for (const auto& field : harness.driver.findAllByClass<ui::TextField>()) {
      if (!field->placeholder().startsWith(placeholder)) continue;
      ASSERT_TRUE(harness.driver.tap(*field));
      ASSERT_TRUE(harness.driver.type(text));
      return;
    }
    FAIL() << "no field " << placeholder.toStdString();
  }

  // --- Time.
  // Every answer in and every animation over (the tour's longest is 1.5 s plus a pause).
  void settle() {
    for (int i = 0; i < 4; ++i) {
      rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
      harness.driver.advance(0.5);
    }
    harness.drain();
  }
  template <class Done>
  bool waitFor(Done done) {
    return harness.waitFor(done);
  }

  // --- The broker.
  std::vector<broker::ReceivedRequest> received(const std::string& path,
                                                const std::string& method) const {
    return harness.received(path, method);
  }

  apptest::AppHarness harness;

 private:
  static apptest::HarnessOptions options(QSizeF profile) {
    apptest::HarnessOptions options;
    options.screen = profile;
    options.delegate = [] { return std::make_shared<ShellAppDelegate>(); };
    options.window = false;
    options.accountFeed = true;
    options.server.realtimeKeepAlive = 0.05;
    return options;
  }

  // As the program registers them.
  static void registerScreens() {
    CoreWidgetInterfaceFiles::registerAll();
    auto& screens = QVScreens::shared();
    screens.registerScreen(QVScreenNames::kMarketViewController,
                           QVScreens::plain<QVMarketViewController>());
    QVProfileScreens::registerAll();
    QVDiscoveryScreens::registerAll();
    QVTradingScreens::registerAll();
    QVDetailChartScreens::registerAll();
    QVDetailScreens::registerAll();
    QVFundsScreens::registerAll();
    SignInScreens::registerAll();
    QVMarketScreens::registerAll();
  }
};

}  // namespace tourtest
