#pragma once

#include <memory>

#include "platform/ui/views/view.h"

struct QVHolds;
struct QVProduct;
struct QVPushProduct;
namespace ui {
class Button;
class Label;
}  // namespace ui

// The header of the landscape chart: a back button, the product's name and symbol, and a price
// ("--" until a tick or a holding is given).
//
// - setPushProduct: the tick's price at the tick's precision, in the app green when the
//   product's previous close is above it, else in the app red.
// - setHold: the holding's price and colour (QVChartHoldingPrice).
// - setIsTransVC(true): from then on the header follows the account feed: after each snapshot
//   ("QV_Notification_ReloadView") the feed's holding of the same symbol is shown; without one
//   nothing changes. Observed once however often it is set, and only while the header lives.
class QVChartProductView : public ui::View {
 public:
  explicit QVChartProductView(const QRectF& frame = {});

  std::shared_ptr<ui::Button> backButton() const { return backButton_.lock(); }
  std::shared_ptr<ui::Label> productLabel() const { return productLabel_.lock(); }
  std::shared_ptr<ui::Label> priceLabel() const { return priceLabel_.lock(); }

  // A tap on the back button (touch up inside) runs `action`.
  void backButtonAddTarget(std::function<void()> action);

  std::shared_ptr<QVProduct> product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  std::shared_ptr<QVHolds> hold() const { return hold_; }
  void setHold(std::shared_ptr<QVHolds> hold);
  std::shared_ptr<QVPushProduct> pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> pushProduct);
  bool isTransVC() const { return isTransVC_; }
  void setIsTransVC(bool isTransVC);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void reloadView();

  std::weak_ptr<ui::Button> backButton_;
  std::weak_ptr<ui::Label> productLabel_;
  std::weak_ptr<ui::Label> priceLabel_;
  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVHolds> hold_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  bool isTransVC_ = false;
  bool followsFeed_ = false;
};
