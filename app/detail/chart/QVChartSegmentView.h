#pragma once

#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Control;
}  // namespace ui

// Told which period the user picked on the bar.
class QVChartSegmentViewDelegate {
 public:
  virtual ~QVChartSegmentViewDelegate() = default;
  virtual void chartSegmentViewDidClick(unsigned period) = 0;
};

// The period bar of the chart screens: one button per period title (black, the app red when
// selected, system font 12; tag = the period), a red slider under the selected one and a
// divider along the top and the bottom.
//
// The first button is clicked while the bar is built, before anyone can be its delegate: the bar
// opens with 分时 selected and tells nobody. Every later click, also of the selected button,
// selects that button, tells the delegate its period and centres the slider under it.
class QVChartSegmentView : public ui::View {
 public:
  explicit QVChartSegmentView(const QRectF& frame = {});

  std::shared_ptr<QVChartSegmentViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVChartSegmentViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  std::shared_ptr<ui::Button> selectedButton() const { return selectedButton_.lock(); }
  std::shared_ptr<ui::View> slider() const { return slider_.lock(); }
  std::shared_ptr<ui::View> topD() const { return topD_.lock(); }
  std::shared_ptr<ui::View> bottomD() const { return bottomD_.lock(); }

  void click(ui::Control& button);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::View> makeDivider();

  std::weak_ptr<QVChartSegmentViewDelegate> delegate_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::weak_ptr<ui::Button> selectedButton_;
  std::weak_ptr<ui::View> slider_;
  std::weak_ptr<ui::View> topD_;
  std::weak_ptr<ui::View> bottomD_;
};
