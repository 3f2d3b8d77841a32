#pragma once

#include <QRectF>
#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Control;
}

class QVTransactionHandleView;

// The transparent shade over the whole window that carries a holding's action panel
// (QVTransactionHandleView, 133 × 133) beside the tapped action icon. For the icon's rectangle
// R in window coordinates and the screen height H, the panel's left edge is R.x − 158 and its
// top R.y − lift, lift = 160 − (H − R.y) when H − R.y < 160, else 0: the panel never comes
// closer than 160 points to the screen's bottom.
//
// A tap on a button runs selectBlock with its index (0 close, 1 add, 2 stop orders) and
// dismisses the shade; while the guided tour runs ("NewGuideState") add and stop orders do
// nothing and the shade stays. A tap anywhere else dismisses it: the panel fades out in 0.5 s,
// then the shade leaves its window.
class QVTransactionShadeView : public ui::View {
 public:
  static constexpr int kClose = 0;
  static constexpr int kAdd = 1;
  static constexpr int kStopOrders = 2;

  explicit QVTransactionShadeView(const QRectF& currentRect);
  ~QVTransactionShadeView() override;

  const std::function<void(int)>& selectBlock() const { return selectBlock_; }
  void setSelectBlock(std::function<void(int)> block) { selectBlock_ = std::move(block); }

  const std::shared_ptr<QVTransactionHandleView>& handleView() const { return handleView_; }

  // The buttons' action.
  void handle(ui::Control& button);
  void dismissView();

 protected:
  void initialize() override;

 private:
  QRectF currentRect_;
  std::function<void(int)> selectBlock_;
  std::shared_ptr<QVTransactionHandleView> handleView_;
  bool dismissing_ = false;
};
