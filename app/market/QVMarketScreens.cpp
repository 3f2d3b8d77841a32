/*
 * Fills the shared screen table with two factories: one needs no input, the other builds its
 * screen from the values handed over at opening. Callers then need only a name, not the screen's
 * class.
 */
#include "app/market/QVMarketScreens.h"

#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/market/QVRemindSettingViewController.h"
#include "app/market/QVSearchProductViewController.h"

namespace QVMarketScreens {

void registerAll() {
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kSearchProductViewController,
                         QVScreens::plain<QVSearchProductViewController>());
  screens.registerScreen(
      QVScreenNames::kRemindSettingViewController, [](const QVScreenValues& values) {
        auto editor = ui::ViewController::create<QVRemindSettingViewController>();
        // The editor takes a model, so the product is wrapped in a new one at each opening.
        auto model = std::make_shared<QVProductModel>();
        model->product = values.product;
        editor->setModel(std::move(model));
        editor->setTitle(values.title.value_or(QStringLiteral("提醒设置")));
        return editor;
      });
}

}  // namespace QVMarketScreens
