#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
struct QVProduct;
struct QVPushProduct;

// The lower row of the product screen's price header, white: the sell (bid) price in the fall
// colour after the "detial_sell" picture on the left, the buy (offer) price in the rise colour
// before the "detial_buy" picture on the right, and between them, in a 20-point gap of the
// middle divider, the spread in points.
//
// - setProduct: bid and offer with the record's precision ("--" when missing); the spread is
//   "%.1f" of (offer − bid) × 10^precision when both prices are there and the precision is
//   above 0, else "--".
// - setPushProduct: the same with the tick's prices and precision, except that the power of
//   ten comes from the stored record's precision (none counts as 0); the spread still shows
//   only when the tick's own precision is above 0.
// The label colours never change.
class QVMarketDetialHeadView : public ui::View {
 public:
  explicit QVMarketDetialHeadView(const QRectF& frame = {});
  ~QVMarketDetialHeadView() override;

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  const std::shared_ptr<QVPushProduct>& pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> tick);

  const std::shared_ptr<ui::Label>& saleLabel() const { return saleLabel_; }
  const std::shared_ptr<ui::Label>& buyLabel() const { return buyLabel_; }
  const std::shared_ptr<ui::Label>& centerLabel() const { return centerLabel_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void show(const std::optional<double>& bid, const std::optional<double>& offer,
            const std::optional<int>& precision, int spreadPrecision);

  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  std::shared_ptr<ui::Label> saleLabel_;
  std::shared_ptr<ui::Label> buyLabel_;
  std::shared_ptr<ui::Label> centerLabel_;
  std::shared_ptr<ui::ImageView> sellImage_;
  std::shared_ptr<ui::ImageView> buyImage_;
  std::shared_ptr<ui::View> upperDivider_;
  std::shared_ptr<ui::View> lowerDivider_;
  std::shared_ptr<ui::View> bottomDivider_;
};
