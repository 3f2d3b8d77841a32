#include "app/discovery/QVFindViewController.h"

#include "platform/ui/views/view.h"

void QVFindViewController::initialize() {
  QVRootViewController::initialize();
  setTitle(QStringLiteral("发现"));
}

void QVFindViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
}

void QVFindViewController::refresh() {}
