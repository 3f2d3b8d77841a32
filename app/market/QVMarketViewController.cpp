#include "app/market/QVMarketViewController.h"

#include "platform/ui/views/view.h"

void QVMarketViewController::initialize() {
  QVRootViewController::initialize();
  setTitle(QStringLiteral("行情"));
}

void QVMarketViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
}
