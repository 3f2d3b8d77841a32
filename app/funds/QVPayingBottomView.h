#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

// The bar of an unpaid deposit's detail, 49 points: "在线客服", "客服热线" and the pay button
// "立即支付", each running its block when one is set. Once timed out the pay button is
// disabled, grey ("#dddddd") and titled "已超时"; the other two still answer.
class QVPayingBottomView : public ui::View {
 public:
  static constexpr double kHeight = 49;

  bool isTimeout() const { return isTimeout_; }
  void setIsTimeout(bool timeout);
  void setOnlineBlock(std::function<void()> block) { onlineBlock_ = std::move(block); }
  void setCallBlock(std::function<void()> block) { callBlock_ = std::move(block); }
  void setRechargeBlock(std::function<void()> block) { rechargeBlock_ = std::move(block); }

  void gotoMeChat();
  void gotoTel();
  void gotoRecharge();

  std::shared_ptr<ui::Button> chatButton() const { return chat_; }
  std::shared_ptr<ui::Button> telButton() const { return tel_; }
  std::shared_ptr<ui::Button> regbtn() const { return pay_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  bool isTimeout_ = false;
  std::function<void()> onlineBlock_;
  std::function<void()> callBlock_;
  std::function<void()> rechargeBlock_;
  std::shared_ptr<ui::Button> chat_;
  std::shared_ptr<ui::Button> tel_;
  std::shared_ptr<ui::Button> pay_;
  std::shared_ptr<ui::View> divider_;
  std::shared_ptr<ui::View> topLine_;
};
