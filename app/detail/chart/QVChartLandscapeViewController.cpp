/*
 * Lays out the full-screen chart and passes the product, the holding and the ticks on to the
 * header. The holding and its flag are read once, in viewDidLoad, so they must be set before the
 * view loads.
 */
#include "app/detail/chart/QVChartLandscapeViewController.h"

#include "app/detail/chart/QVChartProductView.h"
#include "app/detail/chart/QVChartView.h"
#include "platform/runtime/device.h"

void QVChartLandscapeViewController::viewDidLoad() {
  QVChartViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  // The callback takes a weak pointer, so the back button does not keep the screen alive.
  const std::weak_ptr<ui::ViewController> weak = shared_from_this();
  productView()->backButtonAddTarget([weak] {
    if (const auto screen = weak.lock()) screen->dismissViewControllerAnimated(true);
  });
  const auto header = productView();
  header->setProduct(product());
  if (isTransVC_) header->setIsTransVC(true);
  if (hold_) header->setHold(hold_);
}

void QVChartLandscapeViewController::viewDidLayoutSubviews() {
  QVChartViewController::viewDidLayoutSubviews();
  // The parts are sized from the width of the (portrait) screen the app runs on.
  const double screenWidth = rt::Device::current().screenSize().width();
  const QSizeF size = view()->bounds().size();
  // For a screen width of 375 the header is 45 high and the bar 37.5; the chart gets the remaining
  // height.
  const double headerHeight = 0.12 * screenWidth;
  const double barHeight = 0.1 * screenWidth;
  productView()->setFrame(QRectF(0, 0, size.width(), headerHeight));
  segmentView()->setFrame(QRectF(0, size.height() - barHeight, size.width(), barHeight));
  chartView()->setFrame(
      QRectF(0, headerHeight, size.width(), size.height() - barHeight - headerHeight));
}

ui::InterfaceOrientationMask QVChartLandscapeViewController::supportedInterfaceOrientations()
    const {
  return ui::InterfaceOrientationMask::Landscape;
}

void QVChartLandscapeViewController::setPushProduct(std::shared_ptr<QVPushProduct> pushProduct) {
  pushProduct_ = std::move(pushProduct);
  // A tick may come while there is no header; it is then only stored.
  if (const auto header = productView()) header->setPushProduct(pushProduct_);
}
