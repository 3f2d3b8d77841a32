/*
 * Wraps a segmented control whose taps go out through a block, while slidingToRatio moves the
 * selection the other way, from a pager's position.
 */
#include "app/market/QVMarketTitleView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/views/constraint.h"

void QVMarketTitleView::initialize() {
  segmentControl_ = ui::View::create<ui::SegmentedControl>(
      QStringList{QStringLiteral("自选"), QStringLiteral("股票"), QStringLiteral("外汇"),
                  QStringLiteral("商品")});
  segmentControl_->setSelectedSegmentIndex(0);
  segmentControl_->setTintColor(QVTool::redColor());
  gfx::TextAttributes normal;
  normal.font = gfx::Font::system(14);
  segmentControl_->setTitleTextAttributes(normal, ui::ControlState::Normal);
  QVBind::control(*segmentControl_, ui::ControlEvent::ValueChanged, this,
                  &QVMarketTitleView::segmentControlDidSelected);
  addSubview(segmentControl_);
  segmentControl_->makeConstraints([](ui::ConstraintMaker& make) {
    make.edges().equalTo(0).insets(ui::EdgeInsets{10, 15, 10, 15});
  });
}

void QVMarketTitleView::segmentControlDidSelected() {
  if (didSelect_) didSelect_(segmentControl_->selectedSegmentIndex());
}

void QVMarketTitleView::slidingToRatio(double ratio) {
  for (int i = 0; i < 4; ++i) {
    // Multiples of 0.25 are exact in binary, so == works for them: an offset of 750 over 1500
    // gives 0.5 and selects segment 2, while 0.3 in mid-swipe leaves the selection alone.
    if (ratio == 0.25 * i) segmentControl_->setSelectedSegmentIndex(i);
  }
}
