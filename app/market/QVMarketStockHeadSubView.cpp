/*
 * Shows one quote as a stack of centred texts with an arrow beside the price. The constraints are
 * made once at setup and hang on one another from top to bottom, so new texts need no placing by
 * hand. Data comes in only through setProduct, which either blanks the tile or derives texts,
 * colours and arrow from the product.
 */
#include "app/market/QVMarketStockHeadSubView.h"

#include "app/api/QVProduct.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// Adds the label to the tile before returning it, so the callers' constraints can refer to the
// tile and to labels made earlier.
std::shared_ptr<ui::Label> tileLabel(ui::View& tile, double fontSize, const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(color);
  label->setTextAlignment(gfx::TextAlignment::Center);
  tile.addSubview(label);
  return label;
}

}  // namespace

QVMarketStockHeadSubView::QVMarketStockHeadSubView() : ui::Button(ui::ButtonType::Custom) {}

void QVMarketStockHeadSubView::initialize() {
  ui::Button::initialize();
  // Holds until the first product arrives, which sets the colour by its change.
  const QColor startColor = QVTool::colorWithHexString(QStringLiteral("31b602"));
  stockLabel_ = tileLabel(*this, 15.5, Qt::black);
  stockLabel_->makeConstraints([](ui::ConstraintMaker& make) {
    make.centerX().equalTo(0);
    make.top().equalTo(8);
  });
  priceLabel_ = tileLabel(*this, 17, startColor);
  priceLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(0);
    make.top().equalTo(*stockLabel_, ui::LayoutAttribute::Bottom).offset(3);
  });
  arrowView_ = ui::View::create<ui::ImageView>();
  addSubview(arrowView_);
  arrowView_->makeConstraints([this](ui::ConstraintMaker& make) {
    // The arrow hangs on the price's left edge and takes no part in the centring: the price stays
    // in the middle and the arrow moves as the text grows.
    make.right().equalTo(*priceLabel_, ui::LayoutAttribute::Left).offset(-2);
    make.centerY().equalTo(*priceLabel_);
  });
  perLabel_ = tileLabel(*this, 13, startColor);
  perLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(0);
    make.top().equalTo(*priceLabel_, ui::LayoutAttribute::Bottom).offset(3);
  });
}

void QVMarketStockHeadSubView::setProduct(std::shared_ptr<QVProduct> product) {
  // Kept even when null, because the head view reads it back on a tap to tell whether the tile is
  // filled.
  product_ = std::move(product);
  if (!product_) {
    stockLabel_->setText({});
    priceLabel_->setText({});
    perLabel_->setText({});
    arrowView_->setImage({});
    return;
  }
  const double price = product_->current_price.value_or(0);
  const double change = product_->change_in_percent.value_or(0);
  stockLabel_->setText(product_->name.value_or(QString()));
  priceLabel_->setText(QVTool::getRoundFloat(price, product_->precision.value_or(0)));
  // Dividing by the growth factor gives the price before the change. A price of 110 with a change
  // of 10 gives 110 − 110 / 1.1, so the amount is 10.
  const double amount = price - price / (1 + change / 100);
  // The last percent sign has no digit after it and stays as text: 10 and 10 read "10.00  10.00%".
  perLabel_->setText(QStringLiteral("%1  %2%").arg(formatFixed(amount, 2), formatFixed(change, 2)));
  const bool rises = change > 0;
  priceLabel_->setTextColor(rises ? QVTool::redColor() : QVTool::greenColor());
  perLabel_->setTextColor(priceLabel_->textColor());
  arrowView_->setImage(
      gfx::Image::named(rises ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down")));
}
