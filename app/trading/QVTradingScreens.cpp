/*
 * Does the trading subsystem's registrations at program start: its interface files, the
 * position-change bar and two screens that are opened by name.
 */
#include "app/trading/QVTradingScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionViewController.h"

namespace QVTradingScreens {

void registerAll() {
  QVTradingInterfaceFiles::registerAll();
  QVPositionChangeHUDView::install();
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kTransactionViewController,
                         QVScreens::plain<QVTransactionViewController>());
  screens.registerScreen(
      QVScreenNames::kTransactionDetailViewController, [](const QVScreenValues& values) {
        auto detail = ui::ViewController::create<QVTransactionDetailViewController>();
        detail->setHold(values.hold);
        detail->setProduct(values.product);
        return detail;
      });
}

}  // namespace QVTradingScreens
