#include "app/base/QVBaseViewController.h"

#include "app/base/QVSizeScale.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/views/view.h"

void QVBaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  sizeScale_ = QVSizeScale();
  view()->setBackgroundColor(Qt::white);
  settingNavigationBarStyle();
}

void QVBaseViewController::settingNavigationBarStyle() {
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
}
