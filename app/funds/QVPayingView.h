#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
class TextField;
}  // namespace ui
class QVBulletNote;

// The remittance form of one payment type: at the top the account kind ("支付宝账号" for
// Alipay, "银行卡" for a bank card) with the payer's account field ("邮箱地址或者手机号",
// "输入银行卡号") over a rule; at the bottom two notes (when the money is taken, and the hot
// line) above "生成汇款单".
class QVPayingView : public ui::View {
 public:
  explicit QVPayingView(qint64 payType) : payType_(payType) {}

  qint64 payType() const { return payType_; }
  std::shared_ptr<ui::Label> payMent_type_label() const { return kind_; }
  std::shared_ptr<ui::TextField> payment_no_field() const { return field_; }
  std::shared_ptr<ui::Button> payment_button() const { return button_; }
  std::shared_ptr<QVBulletNote> availabilityNote() const { return availability_; }
  std::shared_ptr<QVBulletNote> hotLineNote() const { return hotLine_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  qint64 payType_;
  std::shared_ptr<ui::Label> kind_;
  std::shared_ptr<ui::TextField> field_;
  std::shared_ptr<ui::View> rule_;
  std::shared_ptr<ui::Button> button_;
  std::shared_ptr<QVBulletNote> availability_;
  std::shared_ptr<QVBulletNote> hotLine_;
};
