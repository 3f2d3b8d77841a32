/*
 * Shows the guide images as full-screen pages in a sideways scroll view and adds a start button
 * once scrolling comes to rest on the last page; its tap runs operation_. The status bar is hidden
 * here and shown again by MainTabBarViewController when its view loads.
 */
#include "app/shell/QVNewFeatureController.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"

void QVNewFeatureController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  addNewFeatureImageView();
  ui::Application::shared().setStatusBarHidden(true);
}

void QVNewFeatureController::addNewFeatureImageView() {
  // The page positions and the test in scrollViewDidEndDecelerating must use this same width.
  const QSizeF screen = rt::Device::current().screenSize();
  scrollView_ = ui::View::create<ui::ScrollView>(view()->bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setBackgroundColor(Qt::white);
  scrollView_->setDelegate(std::static_pointer_cast<QVNewFeatureController>(shared_from_this()));
  // Only as high as nothing: the pages scroll sideways only.
  scrollView_->setContentSize(QSizeF(kPageCount * screen.width(), 0));
  view()->addSubview(scrollView_);

  for (int k = 0; k < kPageCount; ++k) {
    auto page = ui::View::create<ui::ImageView>(
        QRectF(k * screen.width(), 0, screen.width(), screen.height()));
    // Image names count from 1: k = 0 loads "qv_guide_1".
    page->setImage(gfx::Image::named(QStringLiteral("qv_guide_%1").arg(k + 1)));
    // Touches have to get through the page to reach the start button, a subview of the last one.
    page->setUserInteractionEnabled(true);
    if (k == kPageCount - 1) page->setTag(kLastPageTag);
    scrollView_->addSubview(page);
  }
}

void QVNewFeatureController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double width = rt::Device::current().screenSize().width();
  // A set clickBtn_ means the button exists, so coming back to the last page adds no second one.
  // The width is tested before the division. Paging stops at whole pages: at width 320, x = 640
  // gives index 2.
  if (clickBtn_ || width <= 0 || scrollView.contentOffset().x() / width != kPageCount - 1) return;
  if (const auto lastPage = scrollView.viewWithTag(kLastPageTag)) showStartButton(*lastPage);
}

void QVNewFeatureController::showStartButton(ui::View& lastPage) {
  const double width = rt::Device::current().screenSize().width();
  // Ends 20 points from the right edge; only the height scales. Width 320 gives x 200 and height
  // 24, width 375 gives x 255 and height 28.125.
  clickBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom,
                                           QRectF(width - 120, 20, 100, width / 320 * 24));
  clickBtn_->setAlpha(0);
  clickBtn_->setClipsToBounds(true);
  clickBtn_->layer().setCornerRadius(5);
  clickBtn_->setTitle(QStringLiteral("马上开始"), ui::ControlState::Normal);
  clickBtn_->setTitleColor(Qt::white, ui::ControlState::Normal);
  clickBtn_->setBackgroundColor(QVTool::redColor());
  lastPage.addSubview(clickBtn_);
  // The block holds its own reference to the button and fades it in from the alpha 0 set above.
  ui::animate(1.0, [button = clickBtn_] { button->setAlpha(1); });
  QVBind::control(*clickBtn_, ui::ControlEvent::TouchUpInside, this,
                  &QVNewFeatureController::getIntoMainView);
}

void QVNewFeatureController::getIntoMainView() {
  // With no operation_ set, a tap does nothing.
  if (operation_) operation_();
}
