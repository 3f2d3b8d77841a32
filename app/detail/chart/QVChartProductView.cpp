/*
 * Lays out one row of back button, product label and price label, and fills the price label from
 * two sources: a pushed tick or a holding. Both write the same label, so the one set last is what
 * shows. The setters change a label and then ask for layout, because each label starts where the
 * measured width of the one before it ends. After setIsTransVC(true) a notification makes the view
 * look its holding up in the feed and pass the result through setHold, the same path an outside
 * caller takes.
 */
#include "app/detail/chart/QVChartProductView.h"

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/detail/chart/QVChartHoldingPrice.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kGap = 10;

}  // namespace

QVChartProductView::QVChartProductView(const QRectF& frame) : ui::View(frame) {}

void QVChartProductView::initialize() {
  ui::View::initialize();
  setBackgroundColor(QColor(245, 248, 252));
  // The view tree owns the three controls; the members assigned after addSubview are weak and only
  // serve to find them again.
  auto back = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  back->setImage(gfx::Image::named(QStringLiteral("backNav")), ui::ControlState::Normal);
  addSubview(back);
  backButton_ = back;
  auto product = ui::View::create<ui::Label>();
  addSubview(product);
  productLabel_ = product;
  auto price = ui::View::create<ui::Label>();
  price->setText(QStringLiteral("--"));
  price->setFont(gfx::Font::system(16));
  addSubview(price);
  priceLabel_ = price;
}

void QVChartProductView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double height = bounds().height();
  const auto back = backButton();
  back->setFrame(QRectF(0, 0, height, height));
  const auto product = productLabel();
  // Frames chain from left to right, so the product label must be placed before the price label.
  // In a 44 pt high header the button spans 0 to 44 and the name starts at 54; if the name is 80
  // wide, the price starts at 144.
  const QSizeF productSize = product->sizeThatFits(QSizeF());
  product->setFrame(QRectF(
      QPointF(back->frame().right() + kGap, (height - productSize.height()) / 2), productSize));
  const auto price = priceLabel();
  const QSizeF priceSize = price->sizeThatFits(QSizeF());
  price->setFrame(QRectF(
      QPointF(product->frame().right() + kGap, (height - priceSize.height()) / 2), priceSize));
}

void QVChartProductView::backButtonAddTarget(std::function<void()> action) {
  backButton()->addTarget(ui::ControlEvent::TouchUpInside,
                          [action = std::move(action)](ui::Control&, const ui::Event*) {
                            if (action) action();
                          });
}

void QVChartProductView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // A null product and an absent name or symbol both become empty strings, so the two texts always
  // match the two attribute sets passed below.
  const QString name = product_ ? product_->name.value_or(QString()) : QString();
  const QString symbol = product_ ? product_->symbol.value_or(QString()) : QString();
  gfx::TextAttributes nameAttributes;
  nameAttributes.font = gfx::Font::system(18);
  nameAttributes.foregroundColor = QColor(Qt::black);
  gfx::TextAttributes symbolAttributes;
  symbolAttributes.font = gfx::Font::system(16);
  symbolAttributes.foregroundColor = QColor(Qt::gray);
  productLabel()->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {name, QStringLiteral("(%1)").arg(symbol)}, {nameAttributes, symbolAttributes}));
  setNeedsLayout();
}

void QVChartProductView::setPushProduct(std::shared_ptr<QVPushProduct> pushProduct) {
  pushProduct_ = std::move(pushProduct);
  // A tick without a price is still stored, but the label keeps its former text and colour.
  if (!pushProduct_ || !pushProduct_->price) return;
  const double price = *pushProduct_->price;
  const auto label = priceLabel();
  label->setText(QVTool::getRoundFloat(price, pushProduct_->precision.value_or(0)));
  // The comparison is strict and needs a known previous close: with 10.00 before, 9.98 is falling,
  // while 10.00 is not and gets red. product_ is read only here, so a product set after the tick
  // does not recolour the label.
  const bool falling = product_ && product_->prev_close && *product_->prev_close > price;
  label->setTextColor(falling ? QVTool::greenColor() : QVTool::redColor());
  setNeedsLayout();
}

void QVChartProductView::setHold(std::shared_ptr<QVHolds> hold) {
  hold_ = std::move(hold);
  // Null forgets the holding and thereby pauses reloadView, yet leaves the last price on screen.
  if (!hold_) return;
  const auto shown = QVChartHoldingPrice::of(*hold_);
  const auto label = priceLabel();
  label->setText(shown.text);
  label->setTextColor(shown.color);
  setNeedsLayout();
}

void QVChartProductView::setIsTransVC(bool isTransVC) {
  isTransVC_ = isTransVC;
  if (!isTransVC_ || followsFeed_) return;
  // Set before binding and not cleared in this class, so a repeated call cannot register a second
  // observer and run reloadView twice per notification.
  followsFeed_ = true;
  QVBind::notification(QVNotes::ReloadView, this, &QVChartProductView::reloadView);
}

void QVChartProductView::reloadView() {
  // The current holding is the key for the lookup. Going through setHold makes the holding just
  // found the key for the next notification.
  if (!hold_) return;
  if (auto latest = QVChartHoldingPrice::latestInFeed(*hold_)) setHold(std::move(latest));
}
