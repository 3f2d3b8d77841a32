// Pictures of every sign-in screen in its main states, for a person to look at, under
// <build>/test-output/snapshots/signin-*.png.
#include <gtest/gtest.h>

#include <memory>

#include "app/signin/screens/QVLoginHomeViewController.h"
#include "app/signin/screens/QVLoginViewController.h"
#include "app/signin/screens/UIViewControllerGoLogin.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/text/text_field.h"
#include "signin_test_support.h"

namespace {

using signintest::SignInEnv;

// Whole sizes print without decimals, so 375 by 667 gives "375x667"; the names passed to save()
// bring the dash before it.
QString sizeName(QSizeF size) {
  return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void save(SignInEnv& env, const QString& name) {
  // An empty result means no picture was written. The check is not fatal, so the test still goes
  // on to the remaining pictures.
  EXPECT_FALSE(env.driver.saveSnapshot(QStringLiteral("signin-") + name).isEmpty());
}

const QSizeF kScreens[] = {{375, 667}, {320, 480}};

TEST(SignInSnapshots, LoginHome) {
  for (const QSizeF size : kScreens) {
    // The screen size is fixed when the environment is built, so a second size needs a new one.
    SignInEnv env(size);
    auto home = ui::ViewController::create<QVLoginHomeViewController>();
    env.showInStack(home);
    save(env, QStringLiteral("login-home-empty-") + sizeName(size));
    env.type(*home->userNameTextField(), QStringLiteral("demo"));
    env.type(*home->passWordTextField(), QStringLiteral("demo1234"));
    env.settle();
    save(env, QStringLiteral("login-home-filled-") + sizeName(size));
  }
}

TEST(SignInSnapshots, ModalLogin) {
  for (const QSizeF size : kScreens) {
    SignInEnv env(size);
    UIViewControllerGoLogin::gotoLogin(*env.root);
    // Login comes up over the plain root by itself, so only the transition has to end before the
    // picture.
    env.settle();
    save(env, QStringLiteral("modal-login-empty-") + sizeName(size));
  }
}

}  // namespace
