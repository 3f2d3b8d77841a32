#include "app/detail/QVDetailScreens.h"

#include "app/base/QVScreens.h"
#include "app/detail/QVMarketDetialViewController.h"

namespace QVDetailScreens {

void registerAll() {
  QVScreens::shared().registerScreen(
      QStringLiteral("QVMarketDetialViewController"), [](const QVScreenValues& values) {
        auto detail = ui::ViewController::create<QVMarketDetialViewController>();
        detail->setProduct(values.product);
        detail->setHidesBottomBarWhenPushed(true);
        return detail;
      });
}

}  // namespace QVDetailScreens
