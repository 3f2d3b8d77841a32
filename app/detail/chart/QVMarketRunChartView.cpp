/*
 * Shows a product's web chart inside a view and reports taps on it to a delegate. Each assignment
 * of an id discards the previous web view and button and builds new ones, which the subview tree
 * keeps alive while the members hold them weakly. Their frames are settled in layoutSubviews, so
 * the pair follows later size changes.
 */
#include "app/detail/chart/QVMarketRunChartView.h"

#include "app/core/QVBind.h"
#include "app/detail/chart/QVChartWebPage.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/web/web_view.h"

namespace {

constexpr double kTouchableTop = 30;

}  // namespace

QVMarketRunChartView::QVMarketRunChartView(const QRectF& frame) : ui::View(frame) {}

std::shared_ptr<QVMarketRunChartView> QVMarketRunChartView::runChartView() {
  return ui::View::create<QVMarketRunChartView>();
}

void QVMarketRunChartView::setProduct_id(const QString& productId) {
  product_id_ = productId;
  // Removed first so that repeated assignments do not stack views. The same id again also rebuilds
  // and reloads, as the old and new ids are not compared.
  for (const auto& old : {std::static_pointer_cast<ui::View>(webView_.lock()),
                          std::static_pointer_cast<ui::View>(cover_.lock())})
    if (old) old->removeFromSuperview();
  auto web = ui::View::create<ui::WebView>(bounds());
  web->setUserInteractionEnabled(true);
  addSubview(web);
  setClipsToBounds(true);
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketRunChartView::coverClick);
  // Added after the web view so that it lies on top and receives the taps.
  addSubview(button);
  webView_ = web;
  cover_ = button;
  setNeedsLayout();
  if (const auto page = QVChartWebPage::address(product_id_, false)) web->loadRequest(*page);
}

void QVMarketRunChartView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QSizeF size = bounds().size();
  if (const auto web = webView()) web->setFrame(bounds());
  if (const auto button = cover())
    button->setFrame(QRectF(0, kTouchableTop, size.width(), size.height() - kTouchableTop));
}

void QVMarketRunChartView::coverClick() {
  if (const auto listener = delegate()) listener->runChartViewDidClick(*this);
}
