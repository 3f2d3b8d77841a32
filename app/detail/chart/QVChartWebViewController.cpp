/*
 * Runs a landscape screen that lays a web view under a header strip built from labels. Loading the
 * view creates the web view, then the header, then optionally subscribes to holding updates. The
 * members hold these views weakly, as the view tree keeps them alive, so a later update does
 * nothing when its label is gone. Two price labels share one spot: showHold fills one from the
 * holding, setPusherProduct the other from ticks, and a flag read during setup picks the visible
 * one.
 */
#include "app/detail/chart/QVChartWebViewController.h"

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/detail/chart/QVChartHoldingPrice.h"
#include "app/detail/chart/QVChartWebPage.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/net/cookie_store.h"
#include "platform/runtime/device.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_view.h"

namespace {

constexpr double kHeaderHeight = QVChartWebViewController::kHeaderHeight;

// Puts the label's text in the bold system font of `size` and sizes it, vertically centred in
// the header at `x`.
void placeBold(ui::Label& label, const QString& text, double size, double x) {
  // The fitted size is what centres the text: at 20 points high it sits at y = (44 − 20) / 2 = 12.
  const QSizeF fitted = QVTool::formatBoldFontSize(label, text, size);
  label.setFrame(QRectF(x, (kHeaderHeight - fitted.height()) / 2, fitted.width(), fitted.height()));
}

// Sizes the label to its text, vertically centred in the header where it stands.
void fitInHeader(ui::Label& label) {
  label.sizeToFit();
  // Read after sizeToFit, which changes the size; x is carried over and only y is worked out anew.
  const QRectF frame = label.frame();
  label.setFrame(
      QRectF(frame.x(), (kHeaderHeight - frame.height()) / 2, frame.width(), frame.height()));
}

}  // namespace

QVChartWebViewController::QVChartWebViewController() = default;

QVChartWebViewController::~QVChartWebViewController() = default;

ui::InterfaceOrientationMask QVChartWebViewController::supportedInterfaceOrientations() const {
  return ui::InterfaceOrientationMask::Landscape;
}

void QVChartWebViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("横屏K线界面"));
}

void QVChartWebViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  // The page is laid out for landscape: the portrait screen's height across.
  const QSizeF screen = rt::Device::current().screenSize();
  // Width and height are swapped against the portrait screen: 390 by 844 gives a web view 844 wide
  // and 390 − 44 = 346 high.
  auto web = ui::View::create<ui::WebView>(
      QRectF(0, kHeaderHeight, screen.height(), screen.width() - kHeaderHeight));
  web->scrollView().setBounces(false);
  web->setBackgroundColor(Qt::white);
  // An id that makes no address leaves the web view blank, and the header is still built.
  if (const auto page = QVChartWebPage::address(product_id, true)) web->loadRequest(*page);
  view()->addSubview(web);
  webView_ = web;
  setupHeader();
  // Subscribed after the header is built, so that a reload finds the labels showHold needs.
  if (isTransVC)
    QVBind::notification(QVNotes::ReloadView, this, &QVChartWebViewController::reloadHold);
}

void QVChartWebViewController::setupHeader() {
  const double width = rt::Device::current().screenSize().height();
  auto header = ui::View::create<ui::View>(QRectF(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(QColor(242, 246, 251));
  header->layer().setBorderWidth(0.5);
  header->layer().setBorderColor(Qt::gray);
  header->setUserInteractionEnabled(false);
  view()->addSubview(header);
  header_ = header;

  auto arrow = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("backNav")));
  arrow->setFrame(QRectF(15, 13, 10.5, 18));
  header->addSubview(arrow);

  auto nameLabel = ui::View::create<ui::Label>();
  header->addSubview(nameLabel);
  placeBold(*nameLabel, name, 18, 60);
  auto symbolLabel = ui::View::create<ui::Label>();
  header->addSubview(symbolLabel);
  // The name starts at 60, so its width plus 64 leaves 4 points between the name and the symbol.
  placeBold(*symbolLabel, QStringLiteral("(%1)").arg(symbol), 16, nameLabel->frame().width() + 64);
  symbolLabel->setTextColor(Qt::gray);
  auto holdLabel = ui::View::create<ui::Label>();
  header->addSubview(holdLabel);
  auto liveLabel = ui::View::create<ui::Label>();
  liveLabel->setFont(gfx::Font::system(16));
  liveLabel->setTextColor(Qt::black);
  liveLabel->setText(QStringLiteral("--"));
  liveLabel->setHidden(true);
  header->addSubview(liveLabel);
  // Stored before showHold runs, because it reaches the labels through these weak pointers and
  // returns early while they are unset.
  nameLabel_ = nameLabel;
  symbolLabel_ = symbolLabel;
  holdPriceLabel_ = holdLabel;
  livePriceLabel_ = liveLabel;
  showHold();
  // Takes over the holding label's place; fitInHeader then keeps that x and sizes the label to its
  // own text.
  liveLabel->setFrame(holdLabel->frame());
  fitInHeader(*liveLabel);
  // Read once, so the flag has to be set before the view loads. showHold and setPusherProduct each
  // write to their own label without checking it.
  if (presentedByDetialViewController) {
    liveLabel->setHidden(false);
    holdLabel->setHidden(true);
  }

  // The tap area lies over the header, which itself takes no touches.
  auto back = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  back->setFrame(QRectF(0, 0, 64, kHeaderHeight));
  QVBind::control(*back, ui::ControlEvent::TouchUpInside, this,
                  &QVChartWebViewController::dismissView);
  view()->addSubview(back);
}

void QVChartWebViewController::showHold() {
  const auto label = holdPriceLabel();
  const auto symbolLabel = symbolLabel_.lock();
  if (!label || !symbolLabel) return;
  // Without a holding the label gets empty text but is still placed, which gives the live label
  // its position during setup.
  const auto shown = hold ? QVChartHoldingPrice::of(*hold)
                          : QVChartHoldingPrice::Shown{QString(), QVTool::getColorWithNum(0)};
  // The start is taken from the symbol's right edge, so new text of another width grows to the
  // right only.
  placeBold(*label, shown.text, 16, symbolLabel->frame().right() + 65);
  label->setTextColor(shown.color);
}

void QVChartWebViewController::reloadHold() {
  if (!hold) return;
  // The lookup starts from the present holding, so a screen without one stays without; when the
  // feed yields nothing, the present holding and its text remain.
  if (auto latest = QVChartHoldingPrice::latestInFeed(*hold)) {
    hold = std::move(latest);
    showHold();
  }
}

void QVChartWebViewController::setPusherProduct(std::shared_ptr<QVPushProduct> tick) {
  // The tick is stored even when the label does not exist yet or the tick has no price; only the
  // label update is skipped then.
  pushProduct = std::move(tick);
  const auto label = livePriceLabel();
  if (!label || !pushProduct || !pushProduct->price) return;
  const double price = *pushProduct->price;
  label->setText(QVTool::getRoundFloat(price, pushProduct->precision.value_or(0)));
  // A missing product or previous close counts as not below. With a close of 10.00, a price of
  // 9.99 is green and 10.00 is red.
  const bool below = product && product->prev_close && *product->prev_close > price;
  label->setTextColor(below ? QColor(33, 150, 24) : QColor(Qt::red));
  fitInHeader(*label);
}

void QVChartWebViewController::dismissView() {
  // Posted before the dismissal begins, while the screen handed to the observers is still alive.
  rt::NotificationCenter::defaultCenter().post(
      QStringLiteral("QVChartWebViewControllerWillDealloc"), this);
  dismissViewControllerAnimated(true);
}

void QVChartWebViewController::viewDidDisappear(bool animated) {
  QVViewController::viewDidDisappear(animated);
  if (const auto web = webView()) {
    // Stopping first, so the empty page is what stays.
    web->stopLoading();
    web->loadHTMLString(QString());
  }
  // Runs whether or not the web view still exists, and reaches beyond this page because the store
  // is shared.
  net::CookieStore::shared().deleteAllCookies();
}
