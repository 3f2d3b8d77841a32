#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The caption over the traders' feed, 49 points tall: a grey band, a red marker and
// "当前高手交易".
class QVFindTipView : public ui::View {
 public:
  static constexpr double kHeight = 49;

  using ui::View::View;

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
};
