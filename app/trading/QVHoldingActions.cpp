/*
 * Holds the market close and the stop-order flow for an open holding, free of any one screen's
 * state. closeAtMarket sends through the caller's kit and reports through blocks. openStopOrders
 * presents a configured screen, and showPendingOrdersAndPop makes a block suitable as its
 * dismissed argument.
 */
#include "app/trading/QVHoldingActions.h"

#include "app/api/QVHoldsTool.h"
#include "app/base/MainNavigationController.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVScreenKit.h"
#include "app/trading/QVRestOrderViewController.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace QVHoldingActions {

bool closeAtMarket(QVScreenKit& kit, const std::optional<QString>& symbol,
                   const std::optional<QString>& progress, std::function<void()> succeeded,
                   std::function<void()> failed) {
  // Both branches below share this call. It moves the two callbacks into the request, so it can
  // run only once per closeAtMarket call.
  auto send = [&](QVScreenKit::Request&& request) {
    return std::move(request).send(
        QVHoldsTool::holdSellWithSymbol, symbol,
        [succeeded = std::move(succeeded)](int, const net::HeaderFields&,
                                           std::shared_ptr<QVModel>) {
          if (succeeded) succeeded();
        },
        [failed = std::move(failed)](int, const net::HeaderFields*, std::shared_ptr<QVError>,
                                     const net::Error&) {
          QVHUD::showErrorWithStatus(kCloseFailed);
          if (failed) failed();
        },
        nullptr);
  };
  // The progress step is added only when a text was given; both ways take the close latch, and the
  // result of send tells the caller whether the request went out.
  if (progress) return send(kit.request().latch(QVAction::Close).progress(*progress));
  return send(kit.request().latch(QVAction::Close));
}

std::shared_ptr<QVRestOrderViewController> openStopOrders(ui::ViewController& presenter,
                                                          std::shared_ptr<QVHolds> hold,
                                                          const QString& productID,
                                                          std::function<void()> dismissed) {
  auto stops = ui::ViewController::create<QVRestOrderViewController>();
  // The holding, product and block are set before presenting, so the screen has them by the time
  // it appears.
  stops->setHold(std::move(hold));
  stops->setProductID(productID);
  stops->setDismissedBlock(std::move(dismissed));
  presenter.presentViewController(ui::ViewController::create<MainNavigationController>(stops),
                                  true);
  return stops;
}

std::function<void()> showPendingOrdersAndPop(std::weak_ptr<ui::ViewController> screen) {
  // Holds the screen weakly, so a stored block does not keep it alive.
  return [screen = std::move(screen)] {
    // Posted before the screen is looked up, so the notification goes out even when the screen is
    // gone and there is nothing to pop.
    QVNotify::post(QVNotes::LossOrSurplus, nullptr, 1);
    if (const auto alive = screen.lock())
      if (auto* navigation = alive->navigationController())
        navigation->popViewControllerAnimated(false);
  };
}

}  // namespace QVHoldingActions
