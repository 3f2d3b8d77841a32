/*
 * Registers a factory for each of the two chart screens in the shared screen table, so that a
 * caller can get a ready controller from a name and a set of values.
 */
#include "app/detail/chart/QVDetailChartScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "app/detail/chart/QVChartPortraitViewController.h"

namespace QVDetailChartScreens {

void registerAll() {
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kChartPortraitViewController,
                         [](const QVScreenValues& values) {
                           // This factory takes only the product from the values; a holding passed
                           // along has no effect here.
                           auto chart = ui::ViewController::create<QVChartPortraitViewController>();
                           chart->setProduct(values.product);
                           return chart;
                         });
  screens.registerScreen(
      QVScreenNames::kChartLandscapeViewController, [](const QVScreenValues& values) {
        // The values are set before the controller is returned, so they are in place by the time
        // the caller can present it.
        auto chart = ui::ViewController::create<QVChartLandscapeViewController>();
        chart->setProduct(values.product);
        chart->setHold(values.hold);
        chart->setIsTransVC(values.isTransVC);
        return chart;
      });
}

}  // namespace QVDetailChartScreens
