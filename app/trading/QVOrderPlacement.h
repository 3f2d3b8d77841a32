#pragma once

#include <memory>

#include "platform/ui/controllers/alert_view.h"

class QVMarketTradeView;
class QVScreenKit;
struct QVProduct;

namespace ui {
class ViewController;
}

// What the product screen does when its order panel reports buy or sell (the panel's side is
// set by then), built once for every host of the panel:
//
// 1. Nobody signed in: the modal login opens; nothing else.
// 2. The quantity must be digits only, not 0 and a finite number (hundreds of digits are not),
//    else "请输入合法数量".
// 3. A limit order's price must be a decimal number ("^\d+(\.\d+)?$") and finite, else
//    "请输入合法金额".
// 4. Funds short (the panel's notEnough) and the screen has not warned yet (its once-only
//    `canAlert`, cleared here): the alert "提示信息" / "您的可用资金不足,是否充值?" with "充值"
//    (pushes the deposit screen) and "取消"; shown 0.5 s after the keyboard was sent away when a
//    field had it. Nothing is sent.
// 5. Otherwise editing ends and POST "/api/v2/orders" goes out under the screen's order latch:
//    qty, the product's id, side, ord_type and time_in_force as numbers, "price" the limit
//    price (0 for a market order). Buy and sell are switched off until the answer.
//    Success empties the quantity (the estimate stays); during the guided tour the screen then
//    selects the trading tab, pops its stack to the root and posts "QVLossOrSurplusNotification"
//    with 0. A rejected order shows the server's error text; during the guided tour the tour
//    is told (QVTradingGuide::stepActionFailed).
class QVOrderPlacement : public ui::AlertViewDelegate,
                         public std::enable_shared_from_this<QVOrderPlacement> {
 public:
  // The placement of `screen`, which owns it (and `kit`).
  static std::shared_ptr<QVOrderPlacement> create(ui::ViewController& screen, QVScreenKit& kit);
  QVOrderPlacement(ui::ViewController& screen, QVScreenKit& kit);
  ~QVOrderPlacement() override;

  void postOrder(QVMarketTradeView& panel, const std::shared_ptr<QVProduct>& product,
                 bool& canAlert);

  // The funds alert once it was shown.
  const std::shared_ptr<ui::AlertView>& fundsAlert() const { return fundsAlert_; }

  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  void showFundsAlert();
  void placed(QVMarketTradeView& panel);

  ui::ViewController& screen_;
  QVScreenKit& kit_;
  std::shared_ptr<ui::AlertView> fundsAlert_;
};
