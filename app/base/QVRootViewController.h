#pragma once

#include <memory>

#include "app/base/HeadViewAlphaDelegate.h"
#include "app/base/QVViewController.h"

class LeftSlideViewController;
class QVHeadButton;
class QVMsgPopView;

// The base of the three tab pages: the head button on the left of the navigation bar (it opens
// the side menu when the menu is closed) and the message bell on the right (it pushes a new
// message centre). While the page is on screen the side menu's drag is on and the page is the
// menu's delegate, so the head button fades as the menu moves; anything coming above the page
// turns the drag off.
//
// The side menu is the application object's leftSlideVC, and only while this page lies inside
// it: a page outside any side menu (a tab bar made the window's root on its own) has none, and
// its head button does nothing.
class QVRootViewController : public QVViewController, public HeadViewAlphaDelegate {
 public:
  const std::shared_ptr<QVHeadButton>& headButton() const { return headButton_; }
  const std::shared_ptr<QVMsgPopView>& msgPopView() const { return msgPopView_; }

  // Opens the side menu when it is closed.
  void openLeftView();
  // Pushes a new message centre.
  void jumpToMessageCenter();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from HeadViewAlphaDelegate:
  void headViewAlpha(double alpha) override;

 private:
  void setupHeadButton();
  void setupMsgPopView();
  // The side menu this page is in, or null.
  std::shared_ptr<LeftSlideViewController> sideMenu() const;

  std::shared_ptr<QVHeadButton> headButton_;
  std::shared_ptr<QVMsgPopView> msgPopView_;
};
