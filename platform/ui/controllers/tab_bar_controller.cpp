/*
 * Shows one of several child controllers at a time behind a tab bar and swaps views when the
 * selection changes. A tap runs through tabTapped, which asks the delegate, into
 * setSelectedViewController; setSelectedIndex ends there too, while setViewControllers replaces
 * the list and does its own switch. Both switches keep one order: begin the appearance
 * transitions, swap the views, update the bar's visibility, end the transitions. selected_ indexes
 * controllers_, so the two must agree before the bar is refreshed or its visibility worked out.
 */
#include "platform/ui/controllers/tab_bar_controller.h"

#include <algorithm>

#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/controllers/container_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {
constexpr double kParallax = 1.0 / 3.0;
}

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

void TabBarController::initialize() {
  tabBar_ = View::create<TabBar>();
  // The controller owns the bar and the bar owns the handler, so a strong pointer here would be a
  // cycle that keeps both alive.
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  tabBar_->setSelectHandler([weakSelf](int index) {
    if (const auto self = weakSelf.lock()) static_cast<TabBarController&>(*self).tabTapped(index);
  });
}

void TabBarController::loadView() {
  auto container =
      View::create<ContainerView>(QRectF(QPointF(0, 0), rt::Device::current().screenSize()));
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  container->setLayout([weakSelf] {
    if (const auto self = weakSelf.lock()) static_cast<TabBarController&>(*self).layoutContainer();
  });
  container->setClipsToBounds(true);
  container->addSubview(tabBar_);
  // A selection made before the view was loaded only changed selected_; its view enters the
  // container here, below the bar so that the bar is drawn over it.
  if (const auto selected = selectedViewController()) {
    container->insertSubviewBelow(selected->view(), tabBar_.get());
  }
  setView(container);
}

// --- Tabs

void TabBarController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers) {
  // The whole list is checked before anything changes, so a refusal leaves the present tabs
  // untouched. Controllers whose parent is already this one pass, which lets a new list keep old
  // tabs.
  for (std::size_t i = 0; i < controllers.size(); ++i) {
    const auto& controller = controllers[i];
    const bool twice =
        std::find(controllers.begin(), controllers.begin() + static_cast<std::ptrdiff_t>(i),
                  controller) != controllers.begin() + static_cast<std::ptrdiff_t>(i);
    if (!controller || twice ||
        (controller->parentViewController() && controller->parentViewController() != this)) {
      rt::logWarning(
          QStringLiteral("tab bar: refused a list with a null, repeated or adopted "
                         "controller"));
      return;
    }
  }
  // Appearance callbacks can drop the last outside reference to this controller; this one holds it
  // until the method returns.
  const auto keep = shared_from_this();
  const auto oldSelected = selectedViewController();
  const bool onScreen = isOnScreen();
  auto found = std::find(controllers.begin(), controllers.end(), oldSelected);
  // With C selected in A, B, C, the new list C, D gives 0 because C is found there; D, E gives 0
  // because the first is the fallback; an empty list gives -1.
  const int newIndex = controllers.empty()          ? -1
                       : found != controllers.end() ? static_cast<int>(found - controllers.begin())
                                                    : 0;
  const auto newSelected =
      newIndex >= 0 ? controllers[static_cast<std::size_t>(newIndex)] : nullptr;
  for (const auto& controller : controllers) {
    if (controller->parentViewController() != this) addChildViewController(controller);
  }
  const bool switching = oldSelected != newSelected;
  if (switching && onScreen) {
    if (oldSelected) oldSelected->beginAppearanceTransition(false, false);
    if (newSelected) newSelected->beginAppearanceTransition(true, false);
  }
  if (switching && isViewLoaded()) {
    // The old view is taken out only while it still sits directly in this container, so a view
    // that was moved elsewhere stays where it is.
    if (oldSelected && oldSelected->viewIfLoaded() &&
        oldSelected->viewIfLoaded()->superview() == viewIfLoaded().get()) {
      oldSelected->viewIfLoaded()->removeFromSuperview();
    }
    if (newSelected) viewIfLoaded()->insertSubviewBelow(newSelected->view(), tabBar_.get());
  }
  // Dropped controllers are released from a copy, after controllers_ and selected_ hold the new
  // state, so code that runs during the removal sees the new tabs.
  const auto old = controllers_;
  controllers_ = std::move(controllers);
  selected_ = newIndex;
  for (const auto& controller : old) {
    if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end()) {
      controller->removeFromParentViewController();
    }
  }
  refreshTabBarItems();
  updateTabBarVisibility(BarSlide::None, 0);
  if (switching && onScreen) {
    if (oldSelected) oldSelected->endAppearanceTransition();
    if (newSelected) newSelected->endAppearanceTransition();
    setNeedsStatusBarAppearanceUpdate();
  }
  if (isViewLoaded()) viewIfLoaded()->setNeedsLayout();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  // Also covers -1, the index while there are no tabs.
  if (selected_ < 0 || selected_ >= static_cast<int>(controllers_.size())) return nullptr;
  return controllers_[static_cast<std::size_t>(selected_)];
}

void TabBarController::setSelectedIndex(int index) {
  if (index < 0 || index >= static_cast<int>(controllers_.size())) return;
  setSelectedViewController(controllers_[static_cast<std::size_t>(index)]);
}

void TabBarController::setSelectedViewController(std::shared_ptr<ViewController> controller) {
  const auto found = std::find(controllers_.begin(), controllers_.end(), controller);
  if (!controller || found == controllers_.end()) return;
  const auto old = selectedViewController();
  if (old == controller) return;
  const auto keep = shared_from_this();
  const bool onScreen = isOnScreen();
  // Loads the view ahead of the appearance calls, so that loading does not fall in the middle of
  // the switch.
  if (isViewLoaded()) controller->view();
  if (onScreen) {
    if (old) old->beginAppearanceTransition(false, false);
    controller->beginAppearanceTransition(true, false);
  }
  selected_ = static_cast<int>(found - controllers_.begin());
  tabBar_->setSelectedIndex(selected_);
  if (isViewLoaded()) {
    if (old && old->viewIfLoaded() && old->viewIfLoaded()->superview() == viewIfLoaded().get()) {
      old->viewIfLoaded()->removeFromSuperview();
    }
    viewIfLoaded()->insertSubviewBelow(controller->view(), tabBar_.get());
  }
  updateTabBarVisibility(BarSlide::None, 0);
  // Needs the visibility updated just before, since childFrame depends on it. Running it directly
  // gives the new view its frame before its appearance transition ends.
  if (isViewLoaded()) layoutContainer();
  if (onScreen) {
    if (old) old->endAppearanceTransition();
    controller->endAppearanceTransition();
    setNeedsStatusBarAppearanceUpdate();
  }
}

void TabBarController::tabTapped(int index) {
  if (index < 0 || index >= static_cast<int>(controllers_.size())) return;
  const auto keep = shared_from_this();
  const auto controller = controllers_[static_cast<std::size_t>(index)];
  if (const auto delegate = delegate_.lock()) {
    // A refusal also prevents the pop to the root below.
    if (!delegate->tabBarControllerShouldSelectViewController(*this, *controller)) return;
  }
  if (controller == selectedViewController()) {
    if (auto* navigation = dynamic_cast<NavigationController*>(controller.get())) {
      navigation->popToRootViewControllerAnimated(true);
    }
  }
  // For the tab already selected this returns early, yet the delegate is still told afterwards.
  setSelectedViewController(controller);
  // Locked again, because the delegate may have gone or been replaced during the switch.
  if (const auto delegate = delegate_.lock()) {
    delegate->tabBarControllerDidSelectViewController(*this, *controller);
  }
}

void TabBarController::refreshTabBarItems() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const auto& controller : controllers_)
    items.push_back(controller->tabBarItem());
  tabBar_->setItems(std::move(items));
  // Follows setItems because the index counts into the new items.
  tabBar_->setSelectedIndex(selected_);
}

// --- The bar

bool TabBarController::isTabBarTranslucent() const {
  return tabBar_->isTranslucent();
}

double TabBarController::tabBarHeight() const {
  return TabBar::kHeight;
}

void TabBarController::updateTabBarVisibility(BarSlide slide, double duration) {
  const auto* navigation =
      dynamic_cast<const NavigationController*>(selectedViewController().get());
  const bool hide = navigation && navigation->hidesBottomBar();
  // Without a change nothing is touched, so a repeated call does not cut short a slide in
  // progress.
  if (hide == tabBarHidden_) return;
  tabBarHidden_ = hide;
  const auto container = viewIfLoaded();
  if (!container) return;
  const QRectF area = container->bounds();
  const QRectF rest(0, area.height() - TabBar::kHeight, area.width(), TabBar::kHeight);
  // In a container 375 points wide this is -125: the bar moves a third of the width to the left
  // and is still partly in view until it is hidden.
  const double away = -container->bounds().width() * kParallax;
  tabBar_->layer().removeAllAnimations();
  // A slide needs a window, a positive duration and a matching direction; hiding with WithPop, for
  // instance, takes effect at once.
  const bool slides =
      container->window() && duration > 0 &&
      ((hide && slide == BarSlide::WithPush) || (!hide && slide == BarSlide::WithPop));
  if (!slides) {
    tabBar_->setFrame(rest);
    tabBar_->setHidden(hide);
    container->setNeedsLayout();
    return;
  }
  const auto bar = tabBar_;
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  if (!hide) {
    tabBar_->setHidden(false);
    // Puts the bar at the start of its way back without animating, so the slide below runs from
    // there to rest.
    performWithoutAnimation([&] { tabBar_->setFrame(rest.translated(away, 0)); });
  }
  animate(
      duration, 0, AnimationOptions::CurveEaseInOut,
      [&] { bar->setFrame(hide ? rest.translated(away, 0) : rest); },
      [weakSelf, bar, rest](bool) {
        const auto self = weakSelf.lock();
        if (!self) return;
        const auto& tabs = static_cast<TabBarController&>(*self);
        // The frame returns to rest even when the bar ends hidden. Reading tabBarHidden_ now, not
        // the captured hide, lets the latest state win if a newer call overtook this slide.
        bar->setFrame(rest);
        bar->setHidden(tabs.tabBarHidden_);
      });
  container->setNeedsLayout();
}

// In a container of 320 by 568 an opaque, visible bar leaves 320 by 519; a translucent or hidden
// one leaves all 568. Before the view is loaded the result is empty.
QRectF TabBarController::childFrame() const {
  const QRectF area = viewIfLoaded() ? viewIfLoaded()->bounds() : QRectF();
  if (tabBarHidden_ || isTabBarTranslucent()) return area;
  return area.adjusted(0, 0, 0, -TabBar::kHeight);
}

void TabBarController::layoutContainer() {
  const auto container = viewIfLoaded();
  if (!container) return;
  const QRectF area = container->bounds();
  const QRectF barFrame(0, area.height() - TabBar::kHeight, area.width(), TabBar::kHeight);
  // While the bar has animations its frame is left alone, so a layout pass during a slide does not
  // pull it back to rest.
  if (tabBar_->layer().animationKeys().isEmpty() && tabBar_->frame() != barFrame) {
    tabBar_->setFrame(barFrame);
  }
  if (const auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
    selected->viewIfLoaded()->setFrame(childFrame());
  }
}

// --- Status bar

ViewController* TabBarController::childViewControllerForStatusBarStyle() const {
  // Null without tabs; otherwise controllers_ keeps the controller behind the raw pointer alive.
  return selectedViewController().get();
}

ViewController* TabBarController::childViewControllerForStatusBarHidden() const {
  return selectedViewController().get();
}

}  // namespace ui
