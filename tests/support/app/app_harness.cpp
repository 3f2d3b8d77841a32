/*
 * Builds the surroundings of an app test in a fixed order and takes them down again in its own
 * order. The constructor resets the process state, points the app at the broker or at a closed
 * port, connects sign-in and the HUD, and creates the application object last, so that it starts
 * with everything in place. Afterwards two kinds of time matter: rt::runUntil waits in real time
 * for network answers, while driver.advance moves the manual clock. settle() alternates between
 * them because either can give the other new work.
 */
#include "tests/support/app/app_harness.h"

#include <QColor>
#include <QHostAddress>
#include <QPointF>
#include <QRectF>
#include <QTcpServer>
#include <QUrl>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVPusherManger.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/process_state.h"
#include "tools/broker/store.h"

namespace apptest {
namespace {

HarnessOptions onScreen(QSizeF screen) {
  HarnessOptions options;
  options.screen = screen;
  return options;
}

// The condition settle() and drain() wait on; it covers requests made through the shared
// HttpClient.
bool nothingInFlight() {
  return net::HttpClient::shared().requestsInFlight() == 0;
}

}  // namespace

QString closedLoopbackAddress() {
  QTcpServer probe;
  // Port 0 lets the system choose a free port. Once the probe is closed nobody listens there, so
  // connections to it are refused.
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

AppHarness::AppHarness(QSizeF screen) : AppHarness(onScreen(screen)) {}

AppHarness::AppHarness(HarnessOptions options)
    : server(options.server), runSettings_(std::make_unique<rt::AppSettings>(rt::settings())) {
  // Read before anything below can register an observer; the same number is given to the reset
  // here and to the one in the destructor.
  firstObserver_ = rt::NotificationCenter::defaultCenter().nextObserverId();
  resetProcessState(firstObserver_);

  rt::Device::current().setScreenSizeForTesting(options.screen);
  rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
  const QString address =
      options.connected ? QString::fromStdString(server.baseUrl()) : closedLoopbackAddress();
  changeSettings([&](rt::AppSettings& settings) {
    settings.apiBaseUrl = address;
    settings.realtimeUrl = address;
    settings.webHost = address;
  });
  // The shared client is given the address directly, besides the settings that hold it.
  net::HttpClient::shared().setBaseUrl(QUrl(address));

  QVLogin::installSessionBridge();
  if (options.accountFeed) QVLogin::setAccountFeed(QVPusherManger::sharedManager().get());

  // The callback writes into this object, so it may be called just as long as the harness lives; a
  // second harness would take the HUD over from the first.
  QVHUD::setPresenter(
      [this](QVHUD::Kind kind, const QString& text) { hud.emplace_back(kind, text); });

  app = options.delegate ? options.delegate() : std::make_shared<AppDelegate>();
  AppDelegate::install(app);
  if (options.window) {
    window = ui::Window::create(QRectF(QPointF(0, 0), options.screen));
    window->setBackgroundColor(Qt::white);
    app->setWindow(window);
  }
}

AppHarness::~AppHarness() {
  // Asks the application object for its window because `window` is empty when the options leave
  // making it to the launch. The screens go first, while the application and the driver still
  // exist.
  if (const auto& shown = app->window()) shown->setRootViewController(nullptr);
  AppDelegate::install(nullptr);
  app.reset();
  window.reset();
  driver.runUntilIdle();
  if (QVLogin::isLoginState()) QVLogin::loginOut();
  resetProcessState(firstObserver_);
  driver.runUntilIdle();
  // Comes last, so that work still running during the teardown sees the test's addresses and not
  // the run's.
  rt::setSettingsForTesting(*runSettings_);
}

void AppHarness::changeSettings(const std::function<void(rt::AppSettings&)>& change) {
  // Works on a copy of the current settings, so successive changes add up and fields left alone
  // keep their values.
  rt::AppSettings settings = rt::settings();
  change(settings);
  rt::setSettingsForTesting(std::move(settings));
}

void AppHarness::setClocks(const QDateTime& wall) {
  driver.clock()->setWallTime(wall);
  // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s. The store keeps the inner lambda
  // after this call returns, so it holds the number by value.
  const double seconds = wall.toMSecsSinceEpoch() / 1000.0;
  server.withStore(
      [seconds](broker::Store& store) { store.clock = [seconds] { return seconds; }; });
}

bool AppHarness::signIn() {
  // Filled from the broker's store, so the id and token are those the broker itself holds for its
  // user.
  auto result = std::make_shared<QVUserModel>();
  result->user = std::make_shared<QVUser>();
  server.withStore([&](broker::Store& store) {
    result->user->id = store.user.id;
    result->user->name = QString::fromStdString(store.user.name);
    result->user->phone = QString::fromStdString(store.user.phone);
    result->user->authentication_token = QString::fromStdString(store.token);
    result->name = result->user->name;
  });
  return QVLogin::loginInWithLoginUser(result);
}

long long AppHarness::userId() {
  long long id = 0;
  server.withStore([&](broker::Store& store) { id = store.user.id; });
  return id;
}

std::string AppHarness::token() {
  std::string token;
  server.withStore([&](broker::Store& store) { token = store.token; });
  return token;
}

// Needs `window` to be set. Without navigation, `navigation` keeps whatever it held before.
void AppHarness::showRoot(std::shared_ptr<ui::ViewController> root, bool inNavigation) {
  if (inNavigation) {
    navigation = ui::ViewController::create<MainNavigationController>(std::move(root));
    window->setRootViewController(navigation);
  } else {
    window->setRootViewController(std::move(root));
  }
  window->makeKeyAndVisible();
  settle();
}

std::vector<std::shared_ptr<RecordingScreen>> AppHarness::openedAs(const QString& className) const {
  std::vector<std::shared_ptr<RecordingScreen>> found;
  for (const auto& screen : opened)
    if (screen->className == className) found.push_back(screen);
  return found;
}

bool AppHarness::pressAlertButton(const QString& title) {
  driver.runUntilIdle();
  const auto button = driver.find(title);
  // Also false when the button is found but the tap is not taken. The half second afterwards lets
  // the alert go away.
  if (!button || !driver.tap(*button)) return false;
  driver.advance(0.5);
  return true;
}

std::vector<broker::ReceivedRequest> AppHarness::received(const std::string& path,
                                                          const std::string& method) const {
  std::vector<broker::ReceivedRequest> found;
  for (const auto& request : server.received())
    if (request.path == path && request.method == method) found.push_back(request);
  return found;
}

QString AppHarness::lastHud(QVHUD::Kind kind) const {
  for (auto it = hud.rbegin(); it != hud.rend(); ++it)
    if (it->first == kind) return it->second;
  return {};
}

void AppHarness::settle() {
  // Three rounds of 0.5 s make the 1.5 s. A request sent during one advance is awaited at the
  // start of the next round, and drain() catches those of the last. A wait that runs out after 20
  // s is not reported here.
  for (int i = 0; i < 3; ++i) {
    rt::runUntil(nothingInFlight, 20);
    driver.advance(0.5);
  }
  drain();
}

void AppHarness::letTransitionsEnd() {
  for (int i = 0; i < 4; ++i)
    driver.advance(0.5);
}

void AppHarness::drain() {
  rt::runUntil(nothingInFlight, 20);
  driver.runUntilIdle();
  // Waits again because the idle work just run may have sent new requests.
  rt::runUntil(nothingInFlight, 20);
}

}  // namespace apptest
