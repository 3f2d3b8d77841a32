/*
 * Puts a factory for the price-alert screen into the shared screen table; each run builds a new
 * controller and titles it from the passed values, or with a default when they hold no title.
 */
#include "app/messages/QVMessagesScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/messages/QVSubscribePricesViewController.h"

namespace QVMessagesScreens {

void registerAll() {
  QVScreens::shared().registerScreen(
      QVScreenNames::kSubscribePricesViewController, [](const QVScreenValues& values) {
        auto list = ui::ViewController::create<QVSubscribePricesViewController>();
        list->setTitle(values.title.value_or(QStringLiteral("报价提醒")));
        return list;
      });
}

}  // namespace QVMessagesScreens
