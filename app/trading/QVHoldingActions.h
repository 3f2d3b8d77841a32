#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QVRestOrderViewController;
class QVScreenKit;
struct QVHolds;

namespace ui {
class ViewController;
}

// The two actions on an open holding that the positions page, the position detail screen and
// the product screen's holding panel share.
namespace QVHoldingActions {

inline const QString kCloseQuestion =
    QStringLiteral("您确定平仓吗?(市价平仓会存在市场价格波动，请知悉！)");
inline const QString kCloseFailed = QStringLiteral("平仓失败,请稍后再试!");

// Closes the whole holding of `symbol` at market (QVHoldsTool) through the screen's kit under
// its close latch: while a close of that screen is out nothing is sent and the answer is false.
// `progress`, when given, is the HUD's progress text while the request is out. Success runs
// `succeeded`; every failure shows kCloseFailed, then runs `failed` when given.
bool closeAtMarket(QVScreenKit& kit, const std::optional<QString>& symbol,
                   const std::optional<QString>& progress, std::function<void()> succeeded,
                   std::function<void()> failed = {});

// Presents the stop-order screen for `hold` from `presenter`, inside a new
// MainNavigationController, animated. `dismissed` runs once, after the screen has placed its
// stop orders and just before it closes itself.
std::shared_ptr<QVRestOrderViewController> openStopOrders(ui::ViewController& presenter,
                                                          std::shared_ptr<QVHolds> hold,
                                                          const QString& productID,
                                                          std::function<void()> dismissed);

// What every opener does once the stop-order screen placed its orders:
// "QVLossOrSurplusNotification" with 1 (the trading tab shows its pending orders), then the
// navigation controller of `screen`, while it lives, pops one screen without animation.
std::function<void()> showPendingOrdersAndPop(std::weak_ptr<ui::ViewController> screen);

}  // namespace QVHoldingActions
