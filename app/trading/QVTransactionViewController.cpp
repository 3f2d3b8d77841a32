#include "app/trading/QVTransactionViewController.h"

#include "platform/ui/views/view.h"

void QVTransactionViewController::initialize() {
  QVRootViewController::initialize();
  setTitle(QStringLiteral("资金"));
}

void QVTransactionViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
}
