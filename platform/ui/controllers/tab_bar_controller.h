#pragma once

#include <QRectF>
#include <memory>
#include <vector>

#include "platform/ui/views/view_controller.h"

namespace ui {

class TabBar;
class TabBarController;

// Asked before a tap on a tab selects its controller, told after; held weakly. Selections made
// by code ask and tell nothing.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool tabBarControllerShouldSelectViewController(TabBarController& /*tabs*/,
                                                          ViewController& /*controller*/) {
    return true;
  }
  virtual void tabBarControllerDidSelectViewController(TabBarController& /*tabs*/,
                                                       ViewController& /*controller*/) {}
};

// Controllers side by side behind a tab bar (49 points at the bottom) made of their tab-bar
// items; the selected one's view fills the area above the bar, or the whole view when the bar
// is translucent or hidden.
//
// - A tap on a tab asks the delegate, then selects through setSelectedViewController and tells
//   the delegate. A tap on the tab already selected does the same, and first pops a navigation
//   controller in it back to its root (animated).
// - Switching tabs while on screen: will-disappear of the old controller, will-appear of the new
//   one, did-disappear, did-appear, not animated.
// - The tab bar hides while the selected navigation controller's stack holds a controller that
//   hides the bottom bar; a push that hides it takes it along to the left, a pop that shows it
//   brings it back from there.
class TabBarController : public ViewController {
 public:
  enum class BarSlide { None, WithPush, WithPop };

  TabBarController();
  ~TabBarController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
    return controllers_;
  }
  // Keeps the selected controller when it stays, else selects the first. Refused (logged) when
  // a controller is null, listed twice or in another container.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
  int selectedIndex() const { return selected_; }
  // Ignored out of range.
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  // Ignored for a controller that is not one of the tabs.
  virtual void setSelectedViewController(std::shared_ptr<ViewController> controller);

  std::shared_ptr<TabBar> tabBar() const { return tabBar_; }
  bool isTabBarHidden() const { return tabBarHidden_; }
  bool isTabBarTranslucent() const;
  double tabBarHeight() const;

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // For navigation controllers among the tabs: shows or hides the tab bar for the selected
  // stack, sliding along with a push or pop of that duration.
  void updateTabBarVisibility(BarSlide slide, double duration);
  // The tabs' items changed (a controller got another tab-bar item).
  void refreshTabBarItems();

  // Overridden from ViewController: the selected controller decides the status bar.
  ViewController* childViewControllerForStatusBarStyle() const override;
  ViewController* childViewControllerForStatusBarHidden() const override;

 protected:
  void initialize() override;
  void loadView() override;

 private:
  void tabTapped(int index);
  void layoutContainer();
  QRectF childFrame() const;

  std::vector<std::shared_ptr<ViewController>> controllers_;
  int selected_ = -1;
  std::shared_ptr<TabBar> tabBar_;
  bool tabBarHidden_ = false;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace ui
