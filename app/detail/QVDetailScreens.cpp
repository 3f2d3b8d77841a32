/*
 * Enters the product detail screen in the shared table as a factory that creates the controller,
 * then sets the opener's product and the hidden bottom bar before handing it over.
 */
#include "app/detail/QVDetailScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/detail/QVMarketDetialViewController.h"

namespace QVDetailScreens {

void registerAll() {
  QVScreens::shared().registerScreen(
      QVScreenNames::kMarketDetialViewController, [](const QVScreenValues& values) {
        auto detail = ui::ViewController::create<QVMarketDetialViewController>();
        detail->setProduct(values.product);
        detail->setHidesBottomBarWhenPushed(true);
        return detail;
      });
}

}  // namespace QVDetailScreens
