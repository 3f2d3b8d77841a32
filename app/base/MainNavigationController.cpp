#include "app/base/MainNavigationController.h"

#include "app/core/QVTool.h"
#include "app/core/widgets/UIImagehelp.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/navigation_bar.h"

namespace {

constexpr double kBarImageHeight = 64;

void setupThemeOnce() {
  static const bool done = [] {
    MainNavigationController::setupNaviTheme();
    return true;
  }();
  (void)done;
}

}  // namespace

MainNavigationController::MainNavigationController(std::shared_ptr<ui::ViewController> root)
    : NavigationController(std::move(root)) {
  setupThemeOnce();
}

void MainNavigationController::setupNaviTheme() {
  auto& appearance = ui::NavigationBar::appearance();
  appearance.backgroundImage = UIImagehelp::imageFromColor(
      QVTool::redColor(), QSizeF(rt::Device::current().screenSize().width(), kBarImageHeight));
  appearance.titleTextAttributes.foregroundColor = QColor(Qt::white);
  appearance.tintColor = Qt::white;
  appearance.shadowImage = gfx::Image();
}

void MainNavigationController::pushViewController(std::shared_ptr<ui::ViewController> controller,
                                                  bool animated) {
  if (controller && !viewControllers().empty()) controller->setHidesBottomBarWhenPushed(true);
  NavigationController::pushViewController(std::move(controller), animated);
}

ui::InterfaceOrientationMask MainNavigationController::supportedInterfaceOrientations() const {
  return ui::InterfaceOrientationMask::Portrait;
}
