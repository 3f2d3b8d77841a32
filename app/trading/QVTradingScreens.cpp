#include "app/trading/QVTradingScreens.h"

#include "app/base/QVScreens.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVStandInScreen.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionViewController.h"

namespace QVTradingScreens {

void registerAll() {
  QVTradingInterfaceFiles::registerAll();
  QVPositionChangeHUDView::install();
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QStringLiteral("QVTransactionViewController"),
                         QVScreens::plain<QVTransactionViewController>());
  screens.registerScreen(
      QStringLiteral("QVTransactionDetailViewController"), [](const QVScreenValues& values) {
        auto detail = ui::ViewController::create<QVTransactionDetailViewController>();
        detail->setHold(values.hold);
        detail->setProduct(values.product);
        return detail;
      });
}

void registerStandIns() {
  QVScreens& screens = QVScreens::shared();
  for (const QString& name :
       {QStringLiteral("QVPayViewController"), QStringLiteral("QVPayRecordViewController"),
        QStringLiteral("QVChatViewController")})
    if (!screens.hasScreen(name)) screens.registerScreen(name, QVStandInScreen::factory(name));
}

}  // namespace QVTradingScreens
