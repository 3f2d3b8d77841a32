/*
 * Carries out the application-wide jobs: finding the installed delegate, signing out, spotting
 * taps on the status bar and opening the local object store. The store is built lazily in a chain:
 * saveContext asks for the context, the context for the coordinator and the coordinator for the
 * model. Each part is kept after its first success and returned by later calls.
 */
#include "app/base/AppDelegate.h"

#include "app/base/LeftSlideViewController.h"
#include "app/base/QVObjectStore.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/window.h"

namespace {

const QString kModelName = QStringLiteral("QuorvexVelintharos");
const QString kStoreFileName = QStringLiteral("QuorvexVelintharos.sqlite");

void logUnresolved(const QVObjectStoreError& error) {
  rt::logError(QStringLiteral("Unresolved error %1, %2").arg(error.text(), error.userInfoText()));
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::install(std::shared_ptr<AppDelegate> app) {
  ui::Application::shared().setDelegate(std::move(app));
  // The cleaner looks the object up when it runs, so it holds no reference that would keep the
  // delegate alive, and it does nothing when no AppDelegate is installed.
  QVLogin::setReceivedPushesCleaner([] {
    if (const auto app = getInstance()) app->jPushArray().clear();
  });
}

std::shared_ptr<AppDelegate> AppDelegate::getInstance() {
  // The cast gives null both for a missing delegate and for one of another class.
  return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

void AppDelegate::loginInWithState(bool /*state*/) {
  rt::logWarning(QStringLiteral("No signed-in root is installed"));
}

std::shared_ptr<ui::TabBarController> AppDelegate::makeMainTabBar() {
  rt::logWarning(QStringLiteral("No root tab bar is installed"));
  return nullptr;
}

void AppDelegate::loginOut() {
  QVLogin::loginOut();
  // Before a signed-in root is shown there is no tab bar to reset; the sign-out and the message
  // still happen.
  if (mainTabBarVC_) mainTabBarVC_->setSelectedIndex(0);
  QVHUD::showErrorWithStatus(QStringLiteral("登录失效"));
}

void AppDelegate::clearBadgeValue() {
  ui::Application::shared().setApplicationIconBadgeNumber(0);
}

// --- Status bar

void AppDelegate::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  ui::ApplicationDelegate::touchesBegan(touches, event);
  statusBarTouchedAction(event.allTouches());
}

void AppDelegate::statusBarTouchedAction(const ui::TouchSet& touches) {
  // front() below needs at least one touch. Only that first touch is tested, so further fingers
  // post nothing.
  if (touches.empty()) return;
  const QPointF location = touches.front()->locationInView(nullptr);
  if (ui::rectContainsPoint(ui::Application::shared().statusBarFrame(), location))
    QVNotify::post(QVNotes::StatusBarTapped);
}

// --- Local object store

QString AppDelegate::applicationDocumentsDirectory() {
  return rt::paths::documents();
}

std::shared_ptr<QVManagedObjectModel> AppDelegate::managedObjectModel() {
  if (!managedObjectModel_)
    managedObjectModel_ = std::make_shared<QVManagedObjectModel>(QVManagedObjectModel{kModelName});
  return managedObjectModel_;
}

std::shared_ptr<QVPersistentStoreCoordinator> AppDelegate::persistentStoreCoordinator() {
  // Only a success is kept: after a failure the pointer stays null and the next call tries again.
  if (persistentStoreCoordinator_) return persistentStoreCoordinator_;
  managedObjectModel();
  QString underlying;
  persistentStoreCoordinator_ = QVPersistentStoreCoordinator::addSQLiteStore(
      applicationDocumentsDirectory() + u'/' + kStoreFileName, &underlying);
  if (!persistentStoreCoordinator_) {
    logUnresolved({QStringLiteral("YOUR_ERROR_DOMAIN"), 9999,
                   QStringLiteral("Failed to initialize the application's saved data"),
                   QStringLiteral("There was an error creating or loading the application's "
                                  "saved data."),
                   underlying});
  }
  return persistentStoreCoordinator_;
}

std::shared_ptr<QVManagedObjectContext> AppDelegate::managedObjectContext() {
  if (managedObjectContext_) return managedObjectContext_;
  // Without a coordinator no context is made or remembered, so a later call can still succeed.
  if (auto coordinator = persistentStoreCoordinator())
    managedObjectContext_ = std::make_shared<QVManagedObjectContext>(std::move(coordinator));
  return managedObjectContext_;
}

void AppDelegate::saveContext() {
  // Asking for the context sets up the store on first use, even when there turns out to be nothing
  // to save.
  const auto context = managedObjectContext();
  if (!context || !context->hasChanges()) return;
  QVObjectStoreError error;
  // A failed save is only logged; the caller is not told.
  if (!context->save(&error)) logUnresolved(error);
}
