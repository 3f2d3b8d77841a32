#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The mine page's footer (interface file "QVMineTableFooterView"): "入金" and "出金" side by side
// across the part of the page the side menu uncovers (7/9 of the screen width), on a dark strip
// with a hairline above. The buttons hand their click type to clickBlock: 0 the deposit
// (recharge), 1 the withdrawal.
class QVMineTableFooterView : public ui::View {
 public:
  enum ClickType { kRecharge = 0, kWithdrawal = 1 };

  // The registered interface file's view with `frame`; null when the file is not registered.
  static std::shared_ptr<QVMineTableFooterView> initWithFrame(const QRectF& frame);

  explicit QVMineTableFooterView(const QRectF& frame = {});
  ~QVMineTableFooterView() override;

  const std::function<void(int)>& clickBlock() const { return clickBlock_; }
  void setClickBlock(std::function<void(int)> block) { clickBlock_ = std::move(block); }

  std::shared_ptr<ui::Button> rechargeButton() const { return recharge_.lock(); }
  std::shared_ptr<ui::Button> withdrawalButton() const { return withdrawal_.lock(); }

  void recharge();
  void withdrawal();

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::function<void(int)> clickBlock_;
  std::weak_ptr<ui::Button> recharge_;
  std::weak_ptr<ui::Button> withdrawal_;
  std::weak_ptr<ui::View> divider_;
  std::weak_ptr<ui::View> hairline_;
};
