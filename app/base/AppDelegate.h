#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

#include "platform/ui/views/application.h"

namespace ui {
class TabBarController;
class Window;
}  // namespace ui

class LeftSlideViewController;
class QVManagedObjectContext;
class QVPersistentStoreCoordinator;
struct QVManagedObjectModel;

// The application object: the one object that lives for the whole run and that every screen
// reaches through getInstance(). It holds the window, the root tab bar and the side menu of
// the signed-in interface, the list of received pushes and the local object store, and turns
// taps on the status bar into "statusBarTappedNotification".
//
// The signed-in root and the root tab bar are made by the shell built above the screen
// libraries: the program installs a subclass that overrides loginInWithState and
// makeMainTabBar. This class alone shows no signed-in root and makes no tab bar (each logs one
// line).
//
// Every screen must tolerate getInstance() being null (no application object installed) and
// mainTabBarVC() and leftSlideVC() being null (no signed-in root shown yet).
class AppDelegate : public ui::ApplicationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  AppDelegate();
  ~AppDelegate() override;

  // Makes `app` the application's delegate and lets sign-out empty its received pushes.
  static void install(std::shared_ptr<AppDelegate> app);
  // The application's delegate, when it is an AppDelegate.
  static std::shared_ptr<AppDelegate> getInstance();

  const std::shared_ptr<ui::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }
  const std::shared_ptr<ui::TabBarController>& mainTabBarVC() const { return mainTabBarVC_; }
  void setMainTabBarVC(std::shared_ptr<ui::TabBarController> tabBar) {
    mainTabBarVC_ = std::move(tabBar);
  }
  const std::shared_ptr<LeftSlideViewController>& leftSlideVC() const { return leftSlideVC_; }
  void setLeftSlideVC(std::shared_ptr<LeftSlideViewController> container) {
    leftSlideVC_ = std::move(container);
  }
  // The pushes received; emptied at sign-out.
  QVariantList& jPushArray() { return jPushArray_; }
  // True from launch until the first activation has been seen.
  bool isFirstRun() const { return firstRun_; }
  void setFirstRun(bool firstRun) { firstRun_ = firstRun; }

  // Shows the signed-in root (the side menu around the root tab bar); true opens the funds tab.
  virtual void loginInWithState(bool state);
  // A new root tab bar, for a screen that puts one in place of the side menu.
  virtual std::shared_ptr<ui::TabBarController> makeMainTabBar();

  // Signs out, selects the first tab and shows "登录失效".
  void loginOut();
  void clearBadgeValue();

  // --- The local object store, set up on first use (see QVObjectStore.h).
  static QString applicationDocumentsDirectory();
  std::shared_ptr<QVManagedObjectModel> managedObjectModel();
  // Null when the store cannot be set up (logged once per attempt).
  std::shared_ptr<QVPersistentStoreCoordinator> persistentStoreCoordinator();
  // Null without a coordinator.
  std::shared_ptr<QVManagedObjectContext> managedObjectContext();
  void saveContext();

  // Overridden from ui::Responder: a tap inside the status bar's frame posts
  // "statusBarTappedNotification" (no object).
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  void statusBarTouchedAction(const ui::TouchSet& touches);

  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::TabBarController> mainTabBarVC_;
  std::shared_ptr<LeftSlideViewController> leftSlideVC_;
  QVariantList jPushArray_;
  bool firstRun_ = false;
  std::shared_ptr<QVManagedObjectModel> managedObjectModel_;
  std::shared_ptr<QVPersistentStoreCoordinator> persistentStoreCoordinator_;
  std::shared_ptr<QVManagedObjectContext> managedObjectContext_;
};
