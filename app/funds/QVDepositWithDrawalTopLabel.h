#pragma once

#include <memory>

#include "platform/ui/controls/label.h"

// The strip at the top of the withdrawal form: 18-point app-red text, centred, over a hairline
// along its bottom (black at alpha 0.5, 0.3 points high).
class QVDepositWithDrawalTopLabel : public ui::Label {
 public:
  std::shared_ptr<ui::View> hairline() const { return hairline_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::View> hairline_;
};
