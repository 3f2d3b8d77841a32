#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Control;
}  // namespace ui

// The stocks page's segment header: "A股", "港股", "美股", "指数" (tags 10000 to 10003) in equal
// widths on "#f3f8fe", the selected one shown disabled (app red), a red slider under it and
// hairlines at the top ("#bbbbbb") and bottom ("#cccccc"). A tap selects its segment, moves
// the slider there at once and runs `didSelect` with the button. slidingBottomViewToRatio(r)
// moves the slider with a pager (centre x = width × r + the first segment's centre x) and
// selects a segment only at the exact ratios 0, 0.25, 0.5 and 0.75.
class QVMarketStockView : public ui::View {
 public:
  static constexpr int kFirstTag = 10000;
  using SelectBlock = std::function<void(ui::Button&)>;

  void setDidSelect(SelectBlock block) { didSelect_ = std::move(block); }
  void slidingBottomViewToRatio(double ratio);

  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  ui::Button* selectedButton() const { return selectedButton_; }
  const std::shared_ptr<ui::View>& slider() const { return slider_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void titleButtonClick(ui::Control& button);
  void select(ui::Button& button);

  std::vector<std::shared_ptr<ui::Button>> buttons_;
  ui::Button* selectedButton_ = nullptr;
  std::shared_ptr<ui::View> slider_;
  std::shared_ptr<ui::View> topDivider_;
  std::shared_ptr<ui::View> bottomDivider_;
  SelectBlock didSelect_;
};
