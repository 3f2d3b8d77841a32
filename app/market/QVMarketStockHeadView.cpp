/*
 * Spreads a product list over three tiles and reports taps. Each tile keeps its own product, so a
 * tap is answered by asking the tapped tile, with no index to look up. The tiles are created at
 * setup and then reused for every list.
 */
#include "app/market/QVMarketStockHeadView.h"

#include "app/api/QVProducts.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/market/QVMarketStockHeadSubView.h"
#include "platform/runtime/device.h"

void QVMarketStockHeadView::initialize() {
  setBackgroundColor(Qt::white);
  for (int i = 0; i < 3; ++i) {
    auto tile = ui::View::create<QVMarketStockHeadSubView>();
    QVBind::control(*tile, ui::ControlEvent::TouchUpInside, this,
                    &QVMarketStockHeadView::buttonClick);
    addSubview(tile);
    views_.push_back(std::move(tile));
  }
  bottomDivider_ = ui::View::create<ui::View>();
  bottomDivider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  leftDivider_ = ui::View::create<ui::View>();
  rightDivider_ = ui::View::create<ui::View>();
  for (const auto& divider : {leftDivider_, rightDivider_})
    divider->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  // Added after the tiles, so the lines lie above them.
  for (const auto& divider : {bottomDivider_, leftDivider_, rightDivider_})
    addSubview(divider);
}

void QVMarketStockHeadView::layoutSubviews() {
  const double w = bounds().width();
  const double h = bounds().height();
  for (std::size_t i = 0; i < views_.size(); ++i)
    views_[i]->setFrame(QRectF(static_cast<double>(i) * w / 3, 0, w / 3, h));
  bottomDivider_->setFrame(QRectF(0, h - 0.3, w, 0.3));
  const double screenWidth = rt::Device::current().screenSize().width();
  // Measured from the screen's width while the tiles use the view's, so the lines meet the tile
  // edges when the head spans the screen: at 375 they start at 125.2 and 250.2.
  leftDivider_->setFrame(QRectF(screenWidth / 3 + 0.2, 15, 0.4, 50));
  rightDivider_->setFrame(QRectF(2 * screenWidth / 3 + 0.2, 15, 0.4, 50));
}

void QVMarketStockHeadView::setProducts(std::shared_ptr<QVProducts> products) {
  products_ = std::move(products);
  for (std::size_t i = 0; i < views_.size(); ++i) {
    // Tiles past the end of the list get null, which wipes the quote they showed before. A list of
    // two clears the third tile.
    const bool present = products_ && i < products_->products.size();
    views_[i]->setProduct(present ? products_->products[i] : nullptr);
  }
}

void QVMarketStockHeadView::buttonClick(ui::Control& tile) {
  if (!products_) return;
  // The cast holds because only tiles are bound to this handler.
  const auto& product = static_cast<QVMarketStockHeadSubView&>(tile).product();
  if (product && didClick_) didClick_(product);
}
