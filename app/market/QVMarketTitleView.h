#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class SegmentedControl;
}

// The market tab's four-segment bar: "自选", "股票", "外汇", "商品" (segment 0 selected, tint app
// red, titles system 14), inset 15 from the sides and 10 from the top and bottom. A tap on
// another segment runs `didSelect` with its index; slidingToRatio follows the pager and selects
// a segment, without running the block, only at the exact ratios 0, 0.25, 0.5 and 0.75.
class QVMarketTitleView : public ui::View {
 public:
  using SelectBlock = std::function<void(int index)>;

  void setDidSelect(SelectBlock block) { didSelect_ = std::move(block); }
  void slidingToRatio(double ratio);
  const std::shared_ptr<ui::SegmentedControl>& segmentControl() const { return segmentControl_; }

 protected:
  void initialize() override;

 private:
  void segmentControlDidSelected();

  std::shared_ptr<ui::SegmentedControl> segmentControl_;
  SelectBlock didSelect_;
};
