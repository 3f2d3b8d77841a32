#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
struct QVDeposit;
struct QVWithdraw;

// How far a deposit or a withdrawal has come: a headline and three steps on a line, each with
// its time ("yyyy-MM-dd HH:mm:ss"; a stamp that does not read leaves it empty). The steps read
// "提交申请", then the middle step, then the end step; a step reached has the icon
// "pay_for_ico_sel", one to come "pay_for_ico_uns", and the line reaches the last step
// reached (35, 85 or 120 points from the first).
//
// - A deposit: the middle step is "支付成功" at `payment_at`, the end step at `xcfd_at`
//   ("处理中..." until then). Done (3): headline "成功", all reached, the end title red. In
//   progress (5): the end step to come, its title grey. Any other state hides the view.
// - A withdrawal: the middle step is the review at `xcfd_at` ("处理中..." until then), the end
//   step at `payment_at`. Submitted (1): only the first reached, both titles grey. Under review
//   (4): "审核中...", the end "取款成功" grey. Done (3): headline "成功", "审核成功",
//   "取款成功" red. Other states change the headline and the times only.
class QVHandleProgressView : public ui::View {
 public:
  static constexpr double kHeight = 210;

  void setDeposit(std::shared_ptr<QVDeposit> deposit);
  void setWithdraw(std::shared_ptr<QVWithdraw> withdraw);

  std::shared_ptr<ui::Label> topHintLabel() const { return topHint_; }
  std::shared_ptr<ui::Label> startTimeLabel() const { return startTime_; }
  std::shared_ptr<ui::Label> payTimeLabel() const { return payTime_; }
  std::shared_ptr<ui::Label> endTimeLabel() const { return endTime_; }
  std::shared_ptr<ui::ImageView> centerImageView() const { return centerImage_; }
  std::shared_ptr<ui::ImageView> endImageView() const { return endImage_; }
  std::shared_ptr<ui::Label> centerTitleLabel() const { return centerTitle_; }
  std::shared_ptr<ui::Label> endTitleLabel() const { return endTitle_; }
  std::shared_ptr<ui::Button> lineLabel() const { return line_; }
  double lineHeight() const { return lineHeight_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void setLineHeight(double height);

  std::shared_ptr<QVDeposit> deposit_;
  std::shared_ptr<QVWithdraw> withdraw_;
  double lineHeight_ = 35;
  std::shared_ptr<ui::Label> topHint_;
  std::shared_ptr<ui::Button> line_;
  std::shared_ptr<ui::ImageView> startImage_;
  std::shared_ptr<ui::ImageView> centerImage_;
  std::shared_ptr<ui::ImageView> endImage_;
  std::shared_ptr<ui::Label> startTitle_;
  std::shared_ptr<ui::Label> centerTitle_;
  std::shared_ptr<ui::Label> endTitle_;
  std::shared_ptr<ui::Label> startTime_;
  std::shared_ptr<ui::Label> payTime_;
  std::shared_ptr<ui::Label> endTime_;
};
