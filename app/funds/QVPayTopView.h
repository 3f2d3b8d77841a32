#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

class QVPayRoundView;

// The deposit flow's red step header, 114 points high: four markers on a grey line, titled
// "充值金额", "支付方式", "进行充值" and "汇款详情", and a white pointer under the current one
// pointing into the step below. Moving to step n marks the current marker done, makes marker
// n current and, for n > 0, marks marker n − 1 done; later markers stay pending.
class QVPayTopView : public ui::View {
 public:
  static constexpr double kHeight = 114;

  long long payProcessState() const { return state_; }
  void setPayProcessState(long long state);

  const std::vector<std::shared_ptr<QVPayRoundView>>& roundViews() const { return rounds_; }
  std::shared_ptr<QVPayRoundView> currentRoundView() const { return current_.lock(); }
  std::shared_ptr<ui::View> markView() const { return mark_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  double markerLeft(std::size_t index) const;

  long long state_ = -1;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<ui::View> mark_;
  std::vector<std::shared_ptr<QVPayRoundView>> rounds_;
  std::vector<std::shared_ptr<ui::View>> titles_;
  std::weak_ptr<QVPayRoundView> current_;
};
