#include "app/profile/QVNewProfileViewController.h"

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/view.h"

namespace {

const QString kGuideState = QStringLiteral("NewGuideState");

}  // namespace

void QVNewProfileViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(QColor(0x27, 0x27, 0x27));
  zoomView_ = ui::View::create<ui::View>(view()->bounds());
  zoomView_->setBackgroundColor(Qt::transparent);
  view()->addSubview(zoomView_);
}

std::shared_ptr<ui::View> QVNewProfileViewController::zoomView() {
  view();
  return zoomView_;
}

void QVNewProfileViewController::openGuideView() {
  if (!rt::UserDefaults::standard().boolForKey(kGuideState)) return;
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  const auto steps = std::dynamic_pointer_cast<QVNewGuideSteps>(makeTour ? makeTour() : nullptr);
  if (!steps) return;
  steps->showView7();
  steps->setHandleBlock([] {
    if (const auto& removeSelf = QVGuideTour::shared().removeSelf) removeSelf();
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(kGuideState, false);
    defaults.synchronize();
    const auto app = AppDelegate::getInstance();
    if (!app) return;
    if (const auto& tabs = app->mainTabBarVC()) tabs->setSelectedIndex(0);
    if (const auto& menu = app->leftSlideVC()) menu->closeLeftView();
  });
}
