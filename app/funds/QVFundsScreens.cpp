/*
 * Fills two registries at start: first the funds views under their interface-file names, then the
 * screens that other subsystems open by class name. What is stored for a screen is a maker, not a
 * screen, so registering builds no view controller.
 */
#include "app/funds/QVFundsScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/funds/QVAccountFinanceViewController.h"
#include "app/funds/QVFundsInterfaceFiles.h"
#include "app/funds/QVPayRecordViewController.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVWithdrawalViewController.h"

namespace QVFundsScreens {

void registerAll() {
  QVFundsInterfaceFiles::registerAll();
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kPayViewController,
                         QVScreens::plain<QVPayViewController>());
  // This screen needs a maker of its own because it takes a value from the opener: `name` is set
  // before the form is handed back.
  screens.registerScreen(QVScreenNames::kWithdrawalViewController,
                         [](const QVScreenValues& values) {
                           auto form = ui::ViewController::create<QVWithdrawalViewController>();
                           form->setName(values.name);
                           return form;
                         });
  screens.registerScreen(QVScreenNames::kAccountFinanceViewController,
                         QVScreens::plain<QVAccountFinanceViewController>());
  screens.registerScreen(QVScreenNames::kPayRecordViewController,
                         QVScreens::plain<QVPayRecordViewController>());
}

}  // namespace QVFundsScreens
