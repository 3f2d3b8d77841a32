#pragma once

#include <memory>

#include "platform/ui/controls/button.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVProduct;

// One tile of the index head: the index's name, its price with an up or down arrow, and the
// change as amount and percent. With P the price and c the change in percent, the amount is
// P − P / (1 + c / 100); the change reads "%.2f  %.2f%%" (two blanks, no plus sign). Above 0
// the price and change are in the rise colour with the up arrow, otherwise in the fall colour
// with the down arrow. The price has the product's precision (none counts as 0). Without a
// product the tile shows nothing.
class QVMarketStockHeadSubView : public ui::Button {
 public:
  QVMarketStockHeadSubView();

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);

  const std::shared_ptr<ui::Label>& stockLabel() const { return stockLabel_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& perLabel() const { return perLabel_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<ui::Label> stockLabel_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> perLabel_;
  std::shared_ptr<ui::ImageView> arrowView_;
};
