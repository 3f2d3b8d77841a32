#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Control;
}

struct QVProduct;
struct QVProducts;
class QVMarketStockHeadSubView;

// The index head of the stocks page: three tiles side by side, filled left to right with the
// first three products of the last head answer in the server's order. A tile without a
// product (an answer with fewer than three) stays empty and ignores taps; before any answer
// every tap is ignored. A tap on a filled tile runs `didClick` with its product.
class QVMarketStockHeadView : public ui::View {
 public:
  using ClickBlock = std::function<void(const std::shared_ptr<QVProduct>&)>;

  const std::shared_ptr<QVProducts>& products() const { return products_; }
  void setProducts(std::shared_ptr<QVProducts> products);

  void setDidClick(ClickBlock block) { didClick_ = std::move(block); }
  const std::vector<std::shared_ptr<QVMarketStockHeadSubView>>& views() const { return views_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void buttonClick(ui::Control& tile);

  std::vector<std::shared_ptr<QVMarketStockHeadSubView>> views_;
  std::shared_ptr<QVProducts> products_;
  std::shared_ptr<ui::View> bottomDivider_;
  std::shared_ptr<ui::View> leftDivider_;
  std::shared_ptr<ui::View> rightDivider_;
  ClickBlock didClick_;
};
