#include "app/profile/QVNewProfileViewController.h"

#include "platform/ui/views/view.h"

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

void QVNewProfileViewController::openGuideView() {}
