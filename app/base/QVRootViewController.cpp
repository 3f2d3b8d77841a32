#include "app/base/QVRootViewController.h"

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVHeadView.h"
#include "app/base/QVMsgPopView.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/view.h"

void QVRootViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setupHeadButton();
  setupMsgPopView();
}

void QVRootViewController::setupHeadButton() {
  headButton_ = ui::View::create<QVHeadButton>();
  headButton_->addTarget(this, &QVRootViewController::openLeftView);
  navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withCustomView(headButton_));
}

void QVRootViewController::setupMsgPopView() {
  msgPopView_ = ui::View::create<QVMsgPopView>();
  msgPopView_->addTarget(this, &QVRootViewController::jumpToMessageCenter);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(msgPopView_));
}

std::shared_ptr<LeftSlideViewController> QVRootViewController::sideMenu() const {
  const auto app = AppDelegate::getInstance();
  auto menu = app ? app->leftSlideVC() : nullptr;
  if (!menu || !isViewLoaded() || !menu->isViewLoaded()) return nullptr;
  return viewIfLoaded()->isDescendantOfView(menu->viewIfLoaded().get()) ? menu : nullptr;
}

void QVRootViewController::openLeftView() {
  if (const auto menu = sideMenu(); menu && menu->closed()) menu->openLeftView();
}

void QVRootViewController::jumpToMessageCenter() {
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMessageCenterViewController), true);
}

void QVRootViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  if (const auto menu = sideMenu()) {
    menu->setPanEnabled(true);
    menu->setDelegate(std::static_pointer_cast<QVRootViewController>(shared_from_this()));
  }
}

void QVRootViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  if (const auto menu = sideMenu()) menu->setPanEnabled(false);
}

void QVRootViewController::headViewAlpha(double alpha) {
  if (headButton_) headButton_->setAlpha(alpha);
}
