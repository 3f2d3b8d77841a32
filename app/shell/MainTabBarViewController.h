#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/controllers/tab_bar_controller.h"

struct QVJPushModel;

// The root tab bar of the signed-in interface: the discovery, market and funds pages, each the
// root of its own MainNavigationController, made through the screen table by class name.
//
// - Tabs "发现", "行情", "资金" with images drawn in their own colours; titles "858585", "d6262e"
//   when selected. Building the tabs loads the discovery page's view (white background).
// - Sign-in gate: a tap on the funds tab while nobody is signed in presents the modal login
//   (whose login block selects the funds tab) from the window's root and leaves the selection
//   as it was. Selections made by code pass no gate.
// - A tap on the selected tab whose stack shows the discovery page starts the page's refresh.
// - Unread count: counted when the view loads (QVUnreadCount); a sign-out while the funds tab
//   is selected selects the discovery tab; a new chat message adds 1 unless "enterMQ" is set.
// - Remote notifications: a product payload presents the product detail (one at a time; on a
//   system below 10 with the app active it only plays the sounds 4095 and 1007), a message
//   payload presents the chat with its sender. A payload without its product or sender opens
//   nothing (logged).
// - Only a tab bar inside the window's tree opens screens for notifications and counts new chat
//   messages: a tab bar the window no longer shows (phone binding puts another one in its place)
//   stays quiet. A missing side menu is skipped.
// - Mended: once a sign-in ends on "QV_Unauthorized" (the service no longer knows the token),
//   the tab bar the window shows presents the modal login, unless the window's root already
//   presents a screen; the user signs in again where they were instead of meeting screens
//   whose every request fails.
// Portrait only; main thread only.
class MainTabBarViewController : public ui::TabBarController, public ui::TabBarControllerDelegate {
 public:
  static constexpr int kDiscoveryTab = 0;
  static constexpr int kFundsTab = 2;

  // YES while a product detail opened for a notification is up.
  bool isShowDetial() const { return showDetial_; }
  void setShowDetial(bool shown) { showDetial_ = shown; }

  void getUnRead();
  void changeLoginState();
  void didReceiveMQMessage();
  void goMarketDetailVC(const std::shared_ptr<QVJPushModel>& payload);
  void gotoMessageVC(const std::shared_ptr<QVJPushModel>& payload);
  void remoteDetialViewControllerWillDismiss();
  void signInEnded();

  // Overridden from ui::TabBarController:
  void viewDidLoad() override;
  void setSelectedViewController(std::shared_ptr<ui::ViewController> controller) override;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

  // Overridden from ui::TabBarControllerDelegate:
  bool tabBarControllerShouldSelectViewController(ui::TabBarController& tabs,
                                                  ui::ViewController& controller) override;

 private:
  void addAllChildViewController();
  void addOneChildViewController(const QString& className, const QString& title,
                                 const QString& norImage, const QString& selImage,
                                 std::vector<std::shared_ptr<ui::ViewController>>& stacks);
  void addNotification();
  // Whether the window shows this tab bar.
  bool isInWindow() const;
  void closeSideMenu() const;

  bool showDetial_ = false;
  // The stack whose root is the funds page.
  std::weak_ptr<ui::ViewController> fundsStack_;
};
