#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

// The watchlist's placeholder: the image "add_stock" at its natural size, centred, on no
// background. Only a tap on the image itself runs the action given to addTarget.
class QVMarketAddStockView : public ui::View {
 public:
  void addTarget(std::function<void()> action);
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::ImageView> imageView_;
};
