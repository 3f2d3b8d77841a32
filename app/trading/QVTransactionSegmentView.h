#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

// A three-way switch of the trading area (interface file "QVTransactionSegmentView"): "持仓"
// (type 0), "交易" (2) and "账户" (3) on the app red, the chosen title white and the others
// "#ffc5c5", with a white triangle (16 × 6.5) on the bottom edge under the chosen one. No screen
// uses it.
//
// setVcType applies a choice once: the same type again changes nothing and calls no block;
// another type restyles, moves the marker (under "账户" for any type but 0 and 2) and calls
// selectBlock with it. A fresh switch has applied nothing yet.
class QVTransactionSegmentView : public ui::View {
 public:
  // The interface file's view.
  static std::shared_ptr<QVTransactionSegmentView> init();

  explicit QVTransactionSegmentView(const QRectF& frame = {});
  ~QVTransactionSegmentView() override;

  long vcType() const { return vcType_; }
  void setVcType(long type);
  const std::function<void(long)>& selectBlock() const { return selectBlock_; }
  void setSelectBlock(std::function<void(long)> block) { selectBlock_ = std::move(block); }

  void selectPositionBtn();
  void selectTransactionBtn();
  void selectAccountBtn();

  std::shared_ptr<ui::Button> positionBtn() const { return positionBtn_.lock(); }
  std::shared_ptr<ui::Button> trasactionBtn() const { return trasactionBtn_.lock(); }
  std::shared_ptr<ui::Button> accountBtn() const { return accountBtn_.lock(); }
  std::shared_ptr<ui::ImageView> markImageView();

 protected:
  void initialize() override;

 private:
  static constexpr long kNothingApplied = 1000;

  std::weak_ptr<ui::Button> positionBtn_;
  std::weak_ptr<ui::Button> trasactionBtn_;
  std::weak_ptr<ui::Button> accountBtn_;
  std::shared_ptr<ui::ImageView> markImageView_;
  long vcType_ = 0;
  long lastType_ = kNothingApplied;
  std::function<void(long)> selectBlock_;
};
