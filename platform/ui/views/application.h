#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/views/responder.h"
#include "platform/ui/views/window.h"

namespace rt {
class DisplayLink;
}

namespace ui {

// Notifications posted through rt::NotificationCenter::defaultCenter() (object: null).
namespace ApplicationNotification {
inline const QString DidFinishLaunching =
    QStringLiteral("UIApplicationDidFinishLaunchingNotification");
inline const QString DidBecomeActive = QStringLiteral("UIApplicationDidBecomeActiveNotification");
inline const QString WillResignActive = QStringLiteral("UIApplicationWillResignActiveNotification");
inline const QString DidEnterBackground =
    QStringLiteral("UIApplicationDidEnterBackgroundNotification");
inline const QString WillEnterForeground =
    QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString WillTerminate = QStringLiteral("UIApplicationWillTerminateNotification");
// The status bar was shown, hidden or turned (its frame changed).
inline const QString DidChangeStatusBarFrame =
    QStringLiteral("UIApplicationDidChangeStatusBarFrameNotification");
}  // namespace ApplicationNotification

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };
enum class StatusBarStyle { Default, LightContent };
enum class InterfaceOrientation;

// The life-cycle callbacks of the program's delegate; it is also the last responder of the
// chain (touches on the status bar reach it).
class ApplicationDelegate : public Responder {
 public:
  virtual void applicationDidFinishLaunching() {}
  virtual void applicationWillResignActive() {}
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  virtual void applicationDidBecomeActive() {}
  virtual void applicationWillTerminate() {}
  // An address handed to the program from outside (a share or sign-in target returning).
  virtual bool applicationOpenURL(const QUrl& /*url*/) { return false; }
};

// The one application object: its state, its windows, the status bar, the icon badge and
// opened URLs. Main thread only.
class Application : public Responder {
 public:
  static constexpr double kStatusBarHeight = 20;

  static Application& shared();
  // The delegate goes first, while the windows it may hold can still unregister.
  ~Application() override;

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);

  // --- Life cycle. Each step calls the delegate, then posts the notification, and moves the
  // state; steps that do not fit the current state are ignored.
  ApplicationState applicationState() const { return state_; }
  void finishLaunching();  // → active
  void resignActive();     // active → inactive
  void enterBackground();  // inactive (or active, resigning first) → background
  void enterForeground();  // background → inactive
  void becomeActive();     // inactive → active
  void terminate();

  // --- Windows, bottom to top (by level, then by the order they became visible).
  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
  // Routes raw touch samples: a new finger goes to the topmost window whose views take it
  // (or to the status bar when it is shown and the finger lands on it).
  void sendTouches(const std::vector<TouchInput>& inputs);
  bool sendScrollWheel(const QPointF& location, const QPointF& delta);

  // --- Status bar: 20 points high at the top of the screen, and not shown while the interface
  // is turned to landscape. Showing, hiding and turning it post DidChangeStatusBarFrame.
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style);
  bool isStatusBarHidden() const { return statusBarHidden_; }
  // `animated` fades it over 0.25 s of the clock (the flag and the frame change at once).
  void setStatusBarHidden(bool hidden, bool animated = false);
  // Empty while hidden or in landscape.
  QRectF statusBarFrame() const;
  // How opaque the status bar is drawn now: 0 hidden, 1 shown, in between while fading.
  double statusBarOpacity() const;
  // The orientation of the interface on screen; presentations of landscape-only screens turn
  // it.
  InterfaceOrientation statusBarOrientation() const { return orientation_; }
  void setStatusBarOrientation(InterfaceOrientation orientation);
  // Off (the default): the status bar follows the setters above. On: the controller on screen
  // decides it (ViewController::preferredStatusBarStyle, prefersStatusBarHidden) whenever a
  // transition ends or it calls setNeedsStatusBarAppearanceUpdate.
  bool isViewControllerBasedStatusBarAppearance() const { return controllerBasedStatusBar_; }
  void setViewControllerBasedStatusBarAppearance(bool based) { controllerBasedStatusBar_ = based; }

  // --- Icon badge (never negative; 0 hides it).
  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int number);

  // --- URLs: handed to the desktop's handler for the scheme (QDesktopServices: a browser for
  // web and store pages, a dialler for "tel:" where the desktop has one). Answers whether the
  // desktop took the address; one it did not take is logged and reported as not opened.
  bool openURL(const QUrl& url);
  // Whether the address has a scheme a handler could take.
  bool canOpenURL(const QUrl& url) const;
  // The addresses the desktop took, oldest first.
  const std::vector<QUrl>& openedURLs() const { return openedUrls_; }
  // Hands an incoming address to the delegate; answers what it answers.
  bool handleIncomingURL(const QUrl& url);

  // Network activity indicator of the status bar.
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }

  Responder* nextResponder() const override;

 private:
  friend class ApplicationTestApi;
  friend class Window;
  Application();
  void registerWindow(const std::shared_ptr<Window>& window);
  void unregisterWindow(const Window* window);
  void setKeyWindow(const std::shared_ptr<Window>& window);
  void changeState(ApplicationState state, void (ApplicationDelegate::*callback)(),
                   const QString& notification);

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Inactive;
  struct WindowEntry {
    std::weak_ptr<Window> window;
    std::uint64_t order;
  };
  std::vector<WindowEntry> windows_;
  std::uint64_t nextOrder_ = 0;
  std::weak_ptr<Window> keyWindow_;
  struct FingerRoute {
    int finger;
    std::weak_ptr<Window> window;
    bool statusBar = false;
  };
  std::vector<FingerRoute> routes_;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  bool statusBarHidden_ = false;
  bool controllerBasedStatusBar_ = false;
  InterfaceOrientation orientation_;
  double fadeStart_ = -1;  // clock time of the last animated change
  double fadeFrom_ = 1;
  std::shared_ptr<rt::DisplayLink> fadeLink_;
  int badge_ = 0;
  std::vector<QUrl> openedUrls_;
  bool networkActivity_ = false;
};

}  // namespace ui
