#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
struct QVDeposit;
struct QVWithdraw;

// The head of the order detail, 128 points: at the left the channel's picture (a deposit by its
// type: "pay_bank_alipay", "pay_bank_card", "pay_bank_wechat", "pay_bank_uni", none for another; a
// withdrawal "det_bank_logo_<bank code>"), beside it the channel's name over the amount in
// whole yuan ("%.0lf¥").
class QVDepositDetailTopView : public ui::View {
 public:
  static constexpr double kHeight = 128;

  void setDeposit(std::shared_ptr<QVDeposit> deposit);
  void setWithdraw(std::shared_ptr<QVWithdraw> withdraw);

  std::shared_ptr<ui::ImageView> paymentImageView() const { return image_; }
  std::shared_ptr<ui::Label> payNameLabel() const { return name_; }
  std::shared_ptr<ui::Label> payNumLabel() const { return num_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVDeposit> deposit_;
  std::shared_ptr<QVWithdraw> withdraw_;
  std::shared_ptr<ui::ImageView> image_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> num_;
  std::shared_ptr<ui::View> line_;
};
