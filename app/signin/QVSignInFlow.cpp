/*
 * Turns typed credentials or a social account into a stored sign-in and picks what follows.
 * sendLogin and signInWithPlatform work asynchronously and hand a QVUserModel to the caller's
 * callback. authenticate takes such a result, stores it and tells the caller through Outcome
 * whether to go on, stop, or leave the user to phone binding. The functions keep no state between
 * calls; what lasts is the stored login and a flag in the user defaults.
 */
#include "app/signin/QVSignInFlow.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/MainNavigationController.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVScreenKit.h"
#include "app/core/widgets/UIViewControllerStoryboard.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/QVThirdPlatformManger.h"
#include "app/signin/QVValidationViewController.h"
#include "app/signin/SignInScreens.h"
#include "platform/graphics/font.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace QVSignInFlow {

namespace {

// The kind of the login request in a screen's kit.
constexpr int kLoginRequest = 1;

}  // namespace

// Status 0 is tested first, so an error object passed along with it is ignored. A 422 with a text
// gives that text, while a 422 with a null error or no text gives an empty string.
QString failureText(int status, const std::shared_ptr<QVError>& error) {
  if (status == 0) return kNoAnswerText;
  return error && error->error ? *error->error : QString();
}

gfx::AttributedString agreementText(double fontSize, const QColor& textColor,
                                    const QColor& linkColor) {
  gfx::TextAttributes text;
  text.font = gfx::Font::system(fontSize);
  text.foregroundColor = textColor;
  // Copied from the plain attributes, so the font stays the same and only the colour differs.
  gfx::TextAttributes link = text;
  link.foregroundColor = linkColor;
  // Strings and attributes are matched by position, so both lists need the same length and order.
  return NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("我已阅读并同意"), QStringLiteral("阔维用户使用协议\n"),
       QStringLiteral("并同意公开交易记录")},
      {text, link, text});
}

std::optional<QString> loginFailureText(int status) {
  switch (status) {
    case 0:
      return kNoAnswerText;
    case 400:
      return QStringLiteral("验证错误");
    case 403:
      return QStringLiteral("服务器禁止登陆");
    case 404:
      return QStringLiteral("登陆地址不存在");
    case 422:
      return QStringLiteral("账号或密码错误");
    case 500:
      return QStringLiteral("服务器错误");
    // No value, unlike an empty text, tells sendLogin to show no error: a 401 ends up here.
    default:
      return std::nullopt;
  }
}

// The name and password are captured by value because the answer arrives after this call has
// returned, when the caller's references may be gone.
void sendLogin(QVScreenKit& kit, const QString& name, const QString& password,
               std::function<void(const std::shared_ptr<QVUserModel>&)> signedIn) {
  kit.request(kLoginRequest)
      .progress(QStringLiteral("正在登录..."))
      .send(
          QVUserTool::userLoginWithLogin, name, password,
          [name, password, signedIn = std::move(signedIn)](int, const net::HeaderFields&,
                                                           std::shared_ptr<QVUserModel> result) {
            // Both are filled in before signedIn runs, so the callback sees a complete model.
            result->passsword = password;
            result->name = name;
            signedIn(result);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            if (const auto text = loginFailureText(status)) QVHUD::showErrorWithStatus(*text);
          },
          nullptr);
}

// Exactly one of the two callbacks runs for each answer of the platform manager.
void signInWithPlatform(int type, std::weak_ptr<const void> screen,
                        std::function<void(const std::shared_ptr<QVUserModel>&)> registered,
                        std::function<void(const std::optional<net::Params>&)> unregistered) {
  QVThirdPlatformManger::sharedManger().loginWithPlatformType(
      type, std::move(screen),
      [registered = std::move(registered), unregistered = std::move(unregistered)](
          bool isRegistered, std::shared_ptr<QVUserModel> result,
          std::optional<net::Params> infor) {
        // An account reported as registered but without a result is treated as unregistered. A
        // result without a user still goes to `registered`, keeping its own name; authenticate
        // refuses it later.
        if (isRegistered && result) {
          if (result->user) result->name = result->user->name;
          registered(result);
          return;
        }
        unregistered(infor);
      });
}

Outcome authenticate(ui::ViewController& screen, const std::shared_ptr<QVUserModel>& result) {
  // The order matters: loginInWithLoginUser has the side effects and runs only once the result and
  // its user are known to exist.
  if (!result || !result->user || !QVLogin::loginInWithLoginUser(result)) {
    QVHUD::showErrorWithStatus(QStringLiteral("服务器错误"));
    return Outcome::Refused;
  }
  QVHUD::dismiss();
  if (result->user->phone) return Outcome::HasPhone;
  presentPhoneBinding(screen, result);
  return Outcome::BindingPresented;
}

void presentPhoneBinding(ui::ViewController& screen, const std::shared_ptr<QVUserModel>& result) {
  auto& defaults = rt::UserDefaults::standard();
  // The key serves as its own value. It is written before the screen is loaded, so it stays set
  // even if no binding screen comes back.
  defaults.setString(QVLoginKeys::kNotHavePhone, QVLoginKeys::kNotHavePhone);
  defaults.synchronize();
  auto binding = UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName<
      QVValidationViewController>(SignInScreens::kValidationStoryboard);
  if (!binding) return;
  binding->setUser(result);
  // From the screen's own stack: the base screens would hand it to the window's root.
  ui::ViewController* presenter = screen.navigationController();
  (presenter ? *presenter : screen)
      .presentViewController(ui::ViewController::create<MainNavigationController>(binding), true);
}

}  // namespace QVSignInFlow
