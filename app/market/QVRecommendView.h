#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

struct QVProduct;

// A tile of the search screen's hot recommendations: the stretched "search_recommend" ground,
// the market's icon in the top right corner (the A-share icon until a product of a known market
// is set; an unknown market keeps the icon shown) and the product's name filling the tile
// ("#333333", system 12 on screens 480 or 568 high, else 14). A tap runs `didClick` with the
// tile.
class QVRecommendView : public ui::View {
 public:
  using ClickBlock = std::function<void(QVRecommendView&)>;

  static std::shared_ptr<QVRecommendView> recommendViewWithProduct(std::shared_ptr<QVProduct> p);

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  void setDidClick(ClickBlock block) { didClick_ = std::move(block); }

  const std::shared_ptr<ui::ImageView>& typeView() const { return typeView_; }
  const std::shared_ptr<ui::Button>& title() const { return title_; }

 protected:
  void initialize() override;

 private:
  void click();

  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::ImageView> typeView_;
  std::shared_ptr<ui::Button> title_;
  ClickBlock didClick_;
};
