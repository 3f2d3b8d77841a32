#pragma once

#include <memory>

#include "platform/ui/views/view.h"

struct QVProduct;
namespace ui {
class Label;
}

// The split of a product's open orders into buy and sell: a ring (3.5 wide, radius half the
// width − 3) with the buy share clockwise from the top in the app red and the sell share
// counter-clockwise from the top in the app green, and in its middle "37%买" over "63%卖" (the
// buy percentage truncated toward zero, sell the rest). A product without orders (or no
// product) shows "--" and an empty ring. No screen shows it yet.
class QVPieView : public ui::View {
 public:
  explicit QVPieView(const QRectF& frame = {});

  std::shared_ptr<QVProduct> product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  std::shared_ptr<ui::Label> dataLabel() const { return dataLabel_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;

 protected:
  void initialize() override;

 private:
  // The number of orders, when there are any.
  std::optional<double> orders() const;

  std::shared_ptr<QVProduct> product_;
  std::weak_ptr<ui::Label> dataLabel_;
};
