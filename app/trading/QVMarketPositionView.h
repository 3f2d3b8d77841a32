#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

struct QVHolds;

// Told of the holding panel's two buttons.
class QVMarketPositionViewDelegate {
 public:
  virtual ~QVMarketPositionViewDelegate() = default;
  virtual void closeOutButtonDidClick() = 0;
  virtual void stopButtonDidClick() = 0;
};

// The product screen's strip of the signed-in user's holding in the product, 113 high: the
// information band (69 high: |q| with a "持仓" badge over the side word and "数量"; the capital
// over "本金"; the profit over "盈亏") and below it "平仓" and "止盈/止损". It shows the feed's
// holding record (not the product's ticks) and reports the buttons to its delegate.
//
// setHolds fills, with q the whole quantity: |q|; "买" in red for q ≥ 1, "卖" in green
// otherwise; the capital avg_px × |q| ÷ leverage with two decimals ("--" without a leverage or
// with 0); "%.2f(%@%%)" of the converted profit and the return on margin (0 when avg_px is 0),
// coloured by the sign of profit_and_loss ("#333333" at 0). Every figure stays in double.
class QVMarketPositionView : public ui::View {
 public:
  static constexpr double kHeight = 113;
  static constexpr double kBandHeight = 69;

  explicit QVMarketPositionView(const QRectF& frame = {});
  ~QVMarketPositionView() override;

  std::shared_ptr<QVMarketPositionViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVMarketPositionViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<QVHolds>& holds() const { return holds_; }
  void setHolds(std::shared_ptr<QVHolds> holds);
  void settingData();

  void closeOutButtonDidClick();
  void stopButtonDidClick();

  std::shared_ptr<ui::Label> qtyLabel() const { return qtyLabel_.lock(); }
  std::shared_ptr<ui::Label> capitalLabel() const { return capitalLabel_.lock(); }
  std::shared_ptr<ui::Label> profit_and_lossLabel() const { return profitLabel_.lock(); }
  std::shared_ptr<ui::Label> typeLabel() const { return typeLabel_.lock(); }
  std::shared_ptr<ui::Button> closeOutButton() const { return closeOutButton_.lock(); }
  std::shared_ptr<ui::Button> stopButton() const { return stopButton_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::weak_ptr<QVMarketPositionViewDelegate> delegate_;
  std::shared_ptr<QVHolds> holds_;
  std::weak_ptr<ui::Label> qtyLabel_;
  std::weak_ptr<ui::Label> capitalLabel_;
  std::weak_ptr<ui::Label> profitLabel_;
  std::weak_ptr<ui::Label> typeLabel_;
  std::weak_ptr<ui::Button> closeOutButton_;
  std::weak_ptr<ui::Button> stopButton_;
  // Layout-only parts.
  std::shared_ptr<ui::View> sideBar_;
  std::shared_ptr<ui::Button> badge_;
  std::shared_ptr<ui::Label> qtyCaption_;
  std::shared_ptr<ui::Label> capitalCaption_;
  std::shared_ptr<ui::Label> profitCaption_;
  std::shared_ptr<ui::View> moreIcon_;
};
