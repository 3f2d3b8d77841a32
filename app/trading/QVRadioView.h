#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui

// The choice of an order's validity: "当日有效" (tradeType 0, the trading day) and "撤销前有效"
// (1, until cancelled), two bordered buttons 39 high, the chosen one red with a check mark in
// its bottom-right corner. For a screen W wide, "撤销前有效" is (W − 112) / 2 wide against the
// view's right edge and "当日有效" (W − 100) / 2 wide, 12 left of it.
//
// - setTradeType(0 or 1) stores and restyles both buttons; any other value is only stored.
// - A tap on the unselected button switches to it (to 0 from 1, to 1 from anything else); a tap
//   on the selected one does nothing.
// A fresh view has tradeType 0 and "当日有效" selected but unstyled until setTradeType.
class QVRadioView : public ui::View {
 public:
  explicit QVRadioView(const QRectF& frame = {});
  ~QVRadioView() override;

  int tradeType() const { return tradeType_; }
  void setTradeType(int type);

  // The buttons' action.
  void selectBtn(ui::Control& sender);

  const std::shared_ptr<ui::Button>& dayBtn() const { return dayBtn_; }
  const std::shared_ptr<ui::Button>& defaultBtn() const { return defaultBtn_; }
  const std::shared_ptr<ui::ImageView>& dayBackImageView() const { return dayBackImageView_; }
  const std::shared_ptr<ui::ImageView>& defaultBackImageView() const {
    return defaultBackImageView_;
  }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> makeButton(const QString& title,
                                         std::shared_ptr<ui::ImageView>& mark);
  void style(ui::Button& button, ui::ImageView& mark, bool selected);

  std::shared_ptr<ui::Button> dayBtn_;
  std::shared_ptr<ui::Button> defaultBtn_;
  std::shared_ptr<ui::ImageView> dayBackImageView_;
  std::shared_ptr<ui::ImageView> defaultBackImageView_;
  int tradeType_ = 0;
};
