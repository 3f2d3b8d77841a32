#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}
namespace ui {
class Label;
class ShapeLayer;
}  // namespace ui

struct QVProduct;

// The buy/sell ring of a product: a grey circle with an arc in the dominant side's colour (red
// and "买入" when buys are at least as many as sells, green and "卖出" otherwise) drawing itself
// over one second, and in its centre that side's whole percentage of all orders counting up
// from 0 in 60 ticks of 1/60 s.
//
// setProduct() works the values out and draws nothing; showPie() draws from the ring's bounds
// as they are then (the owners call it 0.1 s after setProduct, once layout sized the ring).
// Drawing again replaces the earlier drawing and restarts the arc and the count-up. Counts that
// are missing read 0; without orders the percentage is 0 and no arc is drawn.
class QVFindPie : public ui::View {
 public:
  static constexpr int kCountUpTicks = 60;

  using ui::View::View;
  ~QVFindPie() override;

  void setProduct(std::shared_ptr<QVProduct> product);
  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void showPie();

  QColor pieColor() const { return pieColor_; }
  qint64 count() const { return count_; }
  int percent() const { return percent_; }
  const QString& percentType() const { return percentType_; }
  // Ticks of the running count-up, 0 to 60.
  int times() const { return times_; }
  bool isCounting() const;
  const std::shared_ptr<ui::Label>& percentLabel() const { return percentLabel_; }
  std::shared_ptr<ui::ShapeLayer> grayLayer() const { return grayLayer_.lock(); }
  std::shared_ptr<ui::ShapeLayer> countLayer() const { return countLayer_.lock(); }

 protected:
  void initialize() override;

 private:
  void runPercent();
  void tick();
  void showPercent(qint64 shown);
  void stopTimer();

  std::shared_ptr<QVProduct> product_;
  QColor pieColor_;
  qint64 count_ = 0;
  qint64 orders_ = 0;
  int percent_ = 0;
  QString percentType_;
  std::shared_ptr<ui::Label> percentLabel_;
  std::weak_ptr<rt::Timer> timer_;
  int times_ = 0;
  std::weak_ptr<ui::ShapeLayer> grayLayer_;
  std::weak_ptr<ui::ShapeLayer> countLayer_;
};
