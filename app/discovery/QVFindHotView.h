#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

class QVFindPie;
struct QVProduct;

// The hot-product tile of the discovery page, 124 points tall: the product's name and symbol,
// its price ("最新价格") and change ("幅度") in the rise or fall colour, and its buy/sell ring,
// drawn 0.1 s after each product arrives. A tap anywhere hands the product to
// `clickOperation`; without a product or a callback it does nothing.
class QVFindHotView : public ui::View {
 public:
  static constexpr double kHeight = 124;
  static constexpr double kPieDelay = 0.1;

  using ui::View::View;

  void setProduct(std::shared_ptr<QVProduct> product);
  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setClickOperation(std::function<void(std::shared_ptr<QVProduct>)> operation) {
    clickOperation_ = std::move(operation);
  }

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& currentPriceLabel() const { return currentPriceLabel_; }
  const std::shared_ptr<ui::Label>& changeInPercentLabel() const { return changeLabel_; }
  const std::shared_ptr<QVFindPie>& pie() const { return pie_; }

  // Overridden from ui::View:
  void draw(QPainter& painter, const QRectF& rect) override;

 protected:
  void initialize() override;

 private:
  void configView();
  void click();

  std::shared_ptr<QVProduct> product_;
  std::function<void(std::shared_ptr<QVProduct>)> clickOperation_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> currentPriceLabel_;
  std::shared_ptr<ui::Label> changeLabel_;
  std::shared_ptr<QVFindPie> pie_;
};
