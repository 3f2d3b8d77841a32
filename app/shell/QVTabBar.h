#pragma once

#include <memory>
#include <vector>

#include "app/shell/QVTabBarItem.h"
#include "platform/ui/views/view.h"

class QVTabBar;
class QVTabBarButton;

// Told of every tab tapped; held weakly.
class QVTabBarDelegate {
 public:
  virtual ~QVTabBarDelegate() = default;
  virtual void tabBarTabBarButtonClick(QVTabBar& /*tabBar*/, int /*index*/) {}
};

// A self-drawn tab bar ("#fafafa", a "#bababa" hairline 0.3333 points high along the top) of
// buttons side by side, equally wide; a button's tag is its index. A touch-down on a button
// tells the delegate and selects it, except that the tab at index 2 is never selected while
// nobody is signed in. The first button added is selected at once. No screen uses it.
class QVTabBar : public ui::View {
 public:
  static constexpr int kSignInTab = 2;

  using ui::View::View;

  const std::vector<std::shared_ptr<QVTabBarButton>>& tabBarButtons() const { return buttons_; }
  std::shared_ptr<QVTabBarButton> selectedBtn() const { return selectedBtn_.lock(); }
  std::shared_ptr<ui::View> divider() const { return divider_.lock(); }
  std::shared_ptr<QVTabBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVTabBarDelegate> delegate) { delegate_ = std::move(delegate); }

  void addOneTabBarButtonWithItem(const QVTabBarItem& item);
  // Handles a tap on `button`. Null stands for no button: the delegate hears index 0 and the
  // selection is cleared.
  void tabBarButtonClick(QVTabBarButton* button);
  // Handles a tap on the last button tagged `index`, or, with none, a tap on no button.
  void clickTabBarButtonWithButtonType(int index);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void setupAllButtonsFrame();
  void setupDividerFrame();

  std::vector<std::shared_ptr<QVTabBarButton>> buttons_;
  std::weak_ptr<QVTabBarButton> selectedBtn_;
  std::weak_ptr<ui::View> divider_;
  std::weak_ptr<QVTabBarDelegate> delegate_;
};
