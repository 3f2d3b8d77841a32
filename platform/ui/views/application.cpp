/*
 * Tracks the application's life-cycle state and window stacking, and passes touches, wheel turns
 * and URLs to whoever should handle them. Moves between active, inactive and background check the
 * current state, then go through changeState, which tells the delegate first and notification
 * observers second. Windows are held weakly with an order number; windows() turns them into a
 * bottom-to-top list that hit testing walks backwards. A finger's destination is chosen when it
 * lands and kept in routes_ until it lifts or is cancelled. Status bar opacity is computed from
 * the clock, while a display link only asks for redraws.
 */
#include "platform/ui/views/application.h"

#include <QDesktopServices>
#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/layers/display.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

Application::Application() : orientation_(InterfaceOrientation::Portrait) {}

Application::~Application() {
  // Members are destroyed in reverse order of declaration, which would keep delegate_ until after
  // windows_ is gone; here both still exist.
  delegate_.reset();
}

Application& Application::shared() {
  static Application application;
  return application;
}

namespace {
void postStatusBarFrameChange() {
  rt::NotificationCenter::defaultCenter().post(ApplicationNotification::DidChangeStatusBarFrame);
}
bool isLandscape(InterfaceOrientation orientation) {
  return orientation == InterfaceOrientation::LandscapeLeft ||
         orientation == InterfaceOrientation::LandscapeRight;
}
}  // namespace

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
  delegate_ = std::move(delegate);
}

// Null without a delegate, which ends the responder chain here.
Responder* Application::nextResponder() const {
  return delegate_.get();
}

// --- Life cycle

void Application::changeState(ApplicationState state, void (ApplicationDelegate::*callback)(),
                              const QString& notification) {
  // The platform reports the new state during did-become-active and did-enter-background, the
  // old one during will-resign-active and will-enter-foreground.
  const bool before = state == ApplicationState::Inactive;
  // Resigning active and entering the foreground both lead to Inactive and the other two steps do
  // not, so the target alone tells which order applies.
  if (!before) state_ = state;
  if (delegate_) ((*delegate_).*callback)();
  rt::NotificationCenter::defaultCenter().post(notification);
  if (before) state_ = state;
}

void Application::finishLaunching() {
  if (delegate_) delegate_->applicationDidFinishLaunching();
  rt::NotificationCenter::defaultCenter().post(ApplicationNotification::DidFinishLaunching);
  // Set directly because becomeActive does nothing from a state other than Inactive.
  state_ = ApplicationState::Inactive;
  becomeActive();
}

void Application::resignActive() {
  if (state_ != ApplicationState::Active) return;
  changeState(ApplicationState::Inactive, &ApplicationDelegate::applicationWillResignActive,
              ApplicationNotification::WillResignActive);
}

void Application::enterBackground() {
  if (state_ == ApplicationState::Active) resignActive();
  // Checked again after the possible resignation, so a call made while already in the background
  // stops here.
  if (state_ != ApplicationState::Inactive) return;
  changeState(ApplicationState::Background, &ApplicationDelegate::applicationDidEnterBackground,
              ApplicationNotification::DidEnterBackground);
}

void Application::enterForeground() {
  if (state_ != ApplicationState::Background) return;
  changeState(ApplicationState::Inactive, &ApplicationDelegate::applicationWillEnterForeground,
              ApplicationNotification::WillEnterForeground);
}

void Application::becomeActive() {
  if (state_ != ApplicationState::Inactive) return;
  changeState(ApplicationState::Active, &ApplicationDelegate::applicationDidBecomeActive,
              ApplicationNotification::DidBecomeActive);
}

void Application::terminate() {
  if (delegate_) delegate_->applicationWillTerminate();
  rt::NotificationCenter::defaultCenter().post(ApplicationNotification::WillTerminate);
}

// --- Windows

void Application::registerWindow(const std::shared_ptr<Window>& window) {
  // Removing first keeps one entry per window, and registering again gives it a new highest order.
  unregisterWindow(window.get());
  windows_.push_back({window, nextOrder_++});
}

void Application::unregisterWindow(const Window* window) {
  std::erase_if(windows_, [window](const WindowEntry& entry) {
    const auto locked = entry.window.lock();
    // A window already being destroyed can no longer be locked, so the first half removes it,
    // along with other dead entries.
    return !locked || locked.get() == window;
  });
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
  // A window made visible again comes to the top of its level.
  for (auto& entry : windows_) {
    // The new order lifts the window only among its equals: at level 0 it still stays below a
    // window at level 1.
    if (entry.window.lock() == window) entry.order = nextOrder_++;
  }
  keyWindow_ = window;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::pair<std::shared_ptr<Window>, std::uint64_t>> alive;
  for (const auto& entry : windows_) {
    if (auto window = entry.window.lock()) alive.emplace_back(window, entry.order);
  }
  std::stable_sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) {
    // Level decides before order: (level 0, order 7), (level 1, order 2) and (level 0, order 3)
    // come out as orders 3, 7, 2.
    if (a.first->windowLevel() != b.first->windowLevel()) {
      return a.first->windowLevel() < b.first->windowLevel();
    }
    return a.second < b.second;
  });
  std::vector<std::shared_ptr<Window>> result;
  for (auto& pair : alive)
    result.push_back(pair.first);
  return result;
}

// Works in two stages: samples are first routed and grouped by window, then handed over. Handlers
// therefore run after the walk over routes_ has ended, and a window gets its fingers of one call
// together.
void Application::sendTouches(const std::vector<TouchInput>& inputs) {
  std::vector<std::pair<std::shared_ptr<Window>, std::vector<TouchInput>>> perWindow;
  TouchSet statusBarChanged;
  const double now = rt::mediaTime();
  for (const TouchInput& input : inputs) {
    auto route = std::find_if(routes_.begin(), routes_.end(),
                              [&](const FingerRoute& r) { return r.finger == input.finger; });
    std::shared_ptr<Window> target;
    bool toStatusBar = false;
    if (route == routes_.end()) {
      // A finger without a route landed where nothing took it, so its later samples are dropped.
      if (input.phase != TouchPhase::Began) continue;
      // The status bar is tried before the windows and takes the touch even where a window lies
      // beneath it.
      if (rectContainsPoint(statusBarFrame(), input.location)) {
        toStatusBar = true;
      } else {
        const auto all = windows();
        for (auto it = all.rbegin(); it != all.rend() && !target; ++it) {
          // A window at (10, 20) sees a touch at (50, 60) as (40, 40). If its hit test finds
          // nothing, the next window below is tried.
          const QPointF local = input.location - (*it)->frame().topLeft();
          if ((*it)->hitTest(local, nullptr)) target = *it;
        }
        if (!target) continue;
      }
      routes_.push_back({input.finger, target, toStatusBar});
    } else {
      target = route->window.lock();
      toStatusBar = route->statusBar;
      // The destination was copied out above, so the final sample is still delivered after its
      // route is erased.
      if (input.phase == TouchPhase::Ended || input.phase == TouchPhase::Cancelled) {
        routes_.erase(route);
      }
      // The window died under the finger. Its route stays until the finger lifts, so the remaining
      // samples do not fall to another window.
      if (!target && !toStatusBar) continue;
    }
    if (toStatusBar) {
      auto touch =
          std::make_shared<Touch>(input.finger, std::weak_ptr<Window>(), input.location, now);
      touch->setPhase(input.phase);
      statusBarChanged.push_back(touch);
      continue;
    }
    TouchInput local = input;
    local.location = input.location - target->frame().topLeft();
    auto slot = std::find_if(perWindow.begin(), perWindow.end(),
                             [&](const auto& p) { return p.first == target; });
    if (slot == perWindow.end()) {
      perWindow.push_back({target, {local}});
    } else {
      slot->second.push_back(local);
    }
  }
  for (auto& [window, list] : perWindow)
    window->handleTouches(list);
  // Status bar touches enter the responder chain at this object, with one event per touch.
  for (const auto& touch : statusBarChanged) {
    const Event event(now, {touch}, {touch});
    switch (touch->phase()) {
      case TouchPhase::Began:
        touchesBegan({touch}, event);
        break;
      case TouchPhase::Moved:
        touchesMoved({touch}, event);
        break;
      case TouchPhase::Ended:
        touchesEnded({touch}, event);
        break;
      case TouchPhase::Cancelled:
        touchesCancelled({touch}, event);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

bool Application::sendScrollWheel(const QPointF& location, const QPointF& delta) {
  const auto all = windows();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const QPointF local = location - (*it)->frame().topLeft();
    // The topmost window that is hit gives the final answer; windows below are not asked even if
    // it returns false.
    if ((*it)->hitTest(local, nullptr)) return (*it)->handleScrollWheel(local, delta);
  }
  return false;
}

// --- Status bar, badge, URLs

void Application::setStatusBarStyle(StatusBarStyle style) {
  statusBarStyle_ = style;
  display::setNeedsRedraw();
}

namespace {
constexpr double kStatusBarFade = 0.25;
}

void Application::setStatusBarHidden(bool hidden, bool animated) {
  if (hidden == statusBarHidden_) return;
  // Read before the flag flips, so reversing a running fade starts from the opacity on screen
  // instead of jumping.
  fadeFrom_ = statusBarOpacity();
  statusBarHidden_ = hidden;
  if (fadeLink_) fadeLink_->invalidate();
  fadeLink_.reset();
  if (animated) {
    fadeStart_ = rt::mediaTime();
    // The redraw is requested before the end check, so the last tick still draws the final value.
    fadeLink_ = rt::DisplayLink::create([this](rt::DisplayLink& link) {
      display::setNeedsRedraw();
      if (rt::mediaTime() - fadeStart_ >= kStatusBarFade) link.invalidate();
    });
    fadeLink_->addToRunLoop();
  } else {
    // A negative start means no fade is running, and statusBarOpacity then answers the target at
    // once.
    fadeStart_ = -1;
  }
  display::setNeedsRedraw();
  postStatusBarFrameChange();
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  display::setNeedsRedraw();
  postStatusBarFrameChange();
}

double Application::statusBarOpacity() const {
  if (isLandscape(orientation_)) return 0;
  const double target = statusBarHidden_ ? 0 : 1;
  if (fadeStart_ < 0) return target;
  // Hiding from 1 gives progress 0.5 and opacity 0.5 after 0.125 s. Showing again at that moment
  // starts from 0.5 and reaches 0.75 after another 0.125 s.
  const double progress = (rt::mediaTime() - fadeStart_) / kStatusBarFade;
  if (!(progress < 1)) return target;
  return fadeFrom_ + (target - fadeFrom_) * std::max(0.0, progress);
}

QRectF Application::statusBarFrame() const {
  if (statusBarHidden_ || isLandscape(orientation_)) return {};
  // The bar is as wide as the widest window; without windows, or with only zero-width ones, 375 is
  // used.
  double width = 0;
  for (const auto& window : windows())
    width = std::max(width, window->bounds().width());
  if (width <= 0) width = 375;
  return QRectF(0, 0, width, kStatusBarHeight);
}

void Application::setApplicationIconBadgeNumber(int number) {
  badge_ = std::max(0, number);
}

bool Application::canOpenURL(const QUrl& url) const {
  return url.isValid() && !url.scheme().isEmpty();
}

bool Application::openURL(const QUrl& url) {
  if (!canOpenURL(url)) {
    rt::logWarning(QStringLiteral("openURL: not an address: %1").arg(url.toString()));
    return false;
  }
  if (!QDesktopServices::openUrl(url)) {
    rt::logWarning(QStringLiteral("openURL: the desktop has no handler for %1").arg(url.scheme()));
    return false;
  }
  // Reached only once the desktop has accepted the address, so refused ones appear in the log but
  // not in this list.
  openedUrls_.push_back(url);
  rt::logInfo(QStringLiteral("openURL: %1 opened").arg(url.scheme()));
  return true;
}

bool Application::handleIncomingURL(const QUrl& url) {
  return delegate_ && delegate_->applicationOpenURL(url);
}

}  // namespace ui
