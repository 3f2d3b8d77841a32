#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

// The reload placeholder a screen shows over its content when a load failed: white, no text,
// the picture "base.bundle/reload@2x.png" of the resources folder (read from the file, at its
// natural size) centred whatever size the host gives it. A tap anywhere on it runs
// `reloadBlock` when one is set. The host sizes and places it.
class QVReloadView : public ui::View {
 public:
  using ReloadBlock = std::function<void()>;

  static std::shared_ptr<QVReloadView> reloadViewWithClickBlock(ReloadBlock block);

  const ReloadBlock& reloadBlock() const { return reloadBlock_; }
  void setReloadBlock(ReloadBlock block) { reloadBlock_ = std::move(block); }
  // The tap action.
  void reload();

  std::shared_ptr<ui::ImageView> imageView() const { return imageView_; }

 protected:
  void initialize() override;

 private:
  ReloadBlock reloadBlock_;
  std::shared_ptr<ui::ImageView> imageView_;
};
