#pragma once

#include <memory>

#include "platform/ui/views/view.h"

class QVMarketDetialHeadView;
class QVMarketTopView;
struct QVProduct;
struct QVPushProduct;

// The product screen's price header: the price row (QVMarketTopView, 39/103 of the height) over
// the bid and offer row (QVMarketDetialHeadView, the other 64/103). The record and every
// accepted tick go to both rows; the view itself has no background.
class QVMarketPriceView : public ui::View {
 public:
  explicit QVMarketPriceView(const QRectF& frame = {});
  ~QVMarketPriceView() override;

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  const std::shared_ptr<QVPushProduct>& pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> tick);

  const std::shared_ptr<QVMarketTopView>& topView() const { return topView_; }
  const std::shared_ptr<QVMarketDetialHeadView>& headView() const { return headView_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  std::shared_ptr<QVMarketTopView> topView_;
  std::shared_ptr<QVMarketDetialHeadView> headView_;
};
