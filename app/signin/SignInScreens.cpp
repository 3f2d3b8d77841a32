/*
 * Fills two shared registries so that the sign-in screens can be opened by name:
 * QVStoryboardRegistry gets two storyboards and an interface file, QVScreens gets the controllers
 * opened by class name. Two local helpers do the plain cases, while the third-party login view and
 * the modal login are written out because their factories do more. Each registration first asks
 * whether the name is taken, so an entry that is already there wins and registerAll can run again.
 */
#include "app/signin/SignInScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/signin/QVAlertPasswordViewController.h"
#include "app/signin/QVBindEmailViewController.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVIdentityViewController.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVSettingNewPasswordViewController.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/QVValidationViewController.h"

namespace SignInScreens {

namespace {

void registerStoryboard(const QString& name, QVStoryboardRegistry::ControllerFactory initial) {
  auto& registry = QVStoryboardRegistry::shared();
  // The factory is moved only when the name is free; otherwise it is dropped and the existing
  // storyboard stays as it was.
  if (!registry.hasStoryboard(name)) registry.registerStoryboard({name, std::move(initial), {}});
}

// Screen appears only in the body, so it cannot be deduced and callers must spell it out. The
// class name passed beside it is the lookup key and has to match what openers ask for.
template <class Screen>
void registerScreen(const QString& className) {
  auto& screens = QVScreens::shared();
  if (!screens.hasScreen(className)) screens.registerScreen(className, QVScreens::plain<Screen>());
}

}  // namespace

void registerAll() {
  registerStoryboard(kRegisterStoryboard,
                     QVStoryboardRegistry::controller<QVRegisterViewController>());
  registerStoryboard(kValidationStoryboard,
                     QVStoryboardRegistry::controller<QVValidationViewController>());
  auto& registry = QVStoryboardRegistry::shared();
  if (!registry.hasInterfaceFile(kThirdLoginViewFile)) {
    // The registry keeps this function, not a view, so a view is built when the function is
    // called.
    registry.registerInterfaceFile(kThirdLoginViewFile, [] {
      return QVThirdLoginView::initWithStyle(QVThirdLoginView::kNibStyle);
    });
  }

  registerScreen<QVLoginHomeViewController>(QVScreenNames::kLoginHomeViewController);
  auto& screens = QVScreens::shared();
  if (!screens.hasScreen(QVScreenNames::kLoginViewController)) {
    // Login has its own factory because the loginBlock must travel from the opener's values into
    // the new controller before it is returned.
    screens.registerScreen(QVScreenNames::kLoginViewController, [](const QVScreenValues& values) {
      auto login = ui::ViewController::create<QVLoginViewController>();
      login->setLoginBlock(values.loginBlock);
      return login;
    });
  }
  registerScreen<QVFindPasswordViewController>(QVScreenNames::kFindPasswordViewController);
  registerScreen<QVSettingNewPasswordViewController>(
      QVScreenNames::kSettingNewPasswordViewController);
  registerScreen<QVAlertPasswordViewController>(QVScreenNames::kAlertPasswordViewController);
  registerScreen<QVIdentityViewController>(QVScreenNames::kIdentityViewController);
  registerScreen<QVBindEmailViewController>(QVScreenNames::kBindEmailViewController);
  registerScreen<QVUsingProcotolViewController>(QVScreenNames::kUsingProcotolViewController);
}

}  // namespace SignInScreens
