#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
class ShapeLayer;
}  // namespace ui

// Told of the order-submitted pop-up's two shortcuts.
class QVMarketOrderViewDelegate {
 public:
  virtual ~QVMarketOrderViewDelegate() = default;
  virtual void positionButtonDidClick() {}
  virtual void mytradeButtonDidClick() {}
};

// A pop-up's content for the moment after an order was handed in: the logo in a turning ring,
// a title its owner sets, "我的持仓" and "我的交易", and "您可以到资金/持仓查看详情". No screen
// shows it; an owner places it, titles it and drives the ring.
//
// The ring (radius 42, centred on the screen's width at 55 on 480-, 568- and 667-point screens,
// 70 on 736, 200 otherwise; one and a quarter turns from the top) alternates every 1.2 s
// between a red cycle (a grey ring with the red one drawn over it in 1.5 s) and a grey cycle
// (the other way round). runCircle starts with a red cycle (restarting a running ring);
// stopCircle lets it go on until the next red cycle has run.
class QVMarketOrderView : public ui::View {
 public:
  static constexpr double kCycleSeconds = 1.2;
  static constexpr double kStrokeSeconds = 1.5;

  explicit QVMarketOrderView(const QRectF& frame = {});
  ~QVMarketOrderView() override;

  std::shared_ptr<QVMarketOrderViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVMarketOrderViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void positionButtonDidClick();
  void mytradeButtonDidClick();
  // "我的交易" stays visible but takes no touches.
  void hidenTradeButton();
  void hidenBottom();
  void showBottom();
  void runCircle();
  void stopCircle();
  void runRedCircle();
  void runGrayCircle();

  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_.lock(); }
  std::shared_ptr<ui::ImageView> icon() const { return icon_.lock(); }
  std::shared_ptr<ui::Label> tip() const { return tip_.lock(); }
  std::shared_ptr<ui::Button> positionButton() const { return positionButton_.lock(); }
  std::shared_ptr<ui::Button> tradeButton() const { return tradeButton_.lock(); }
  std::shared_ptr<ui::ShapeLayer> grayLayer() const { return grayLayer_.lock(); }
  std::shared_ptr<ui::ShapeLayer> countLayer() const { return countLayer_.lock(); }
  unsigned circleType() const { return circleType_; }
  bool canRunCircle() const { return canRunCircle_; }
  std::shared_ptr<rt::Timer> timer() const { return timer_.lock(); }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void setupIcon();
  void setupTitleLabel();
  void setupButtons();
  void tick();
  void cycle(bool red);
  static double iconTop(double screenHeight);
  static double ringCenterY(double screenHeight);

  std::weak_ptr<QVMarketOrderViewDelegate> delegate_;
  std::weak_ptr<ui::Label> titleLabel_;
  std::weak_ptr<ui::ImageView> icon_;
  std::weak_ptr<ui::Label> tip_;
  std::weak_ptr<ui::Button> positionButton_;
  std::weak_ptr<ui::Button> tradeButton_;
  std::weak_ptr<ui::ShapeLayer> grayLayer_;
  std::weak_ptr<ui::ShapeLayer> countLayer_;
  std::weak_ptr<rt::Timer> timer_;
  unsigned long long ring_ = 0;  // counts runCircle calls
  unsigned circleType_ = 1;
  bool canRunCircle_ = false;
};
