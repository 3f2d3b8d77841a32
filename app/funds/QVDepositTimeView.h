#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The countdown of the order detail: "剩余支付时间" and three two-digit fields, hours, minutes
// and seconds, in red boxes; at 0 the caption reads "已超时".
class QVDepositTimeView : public ui::View {
 public:
  long long second() const { return second_; }
  void setSecond(long long second);

  std::shared_ptr<ui::Label> hourLabel() const { return hour_; }
  std::shared_ptr<ui::Label> minuteLabel() const { return minute_; }
  std::shared_ptr<ui::Label> secondLabel() const { return seconds_; }
  std::shared_ptr<ui::Label> hintLabel() const { return hint_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  long long second_ = 0;
  std::shared_ptr<ui::Label> hint_;
  std::shared_ptr<ui::Label> hour_;
  std::shared_ptr<ui::Label> minute_;
  std::shared_ptr<ui::Label> seconds_;
  std::shared_ptr<ui::Label> colon1_;
  std::shared_ptr<ui::Label> colon2_;
};
