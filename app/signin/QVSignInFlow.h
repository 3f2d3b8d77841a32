#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/net/types.h"

namespace ui {
class ViewController;
}
class QVScreenKit;
struct QVError;
struct QVUserModel;

// What every screen that signs a user in shares.
namespace QVSignInFlow {

// Shown when a request got no answer at all.
inline const QString kNoAnswerText = QStringLiteral("亲,您的网络不给力哦");

// What a failed request of the sign-in forms shows: the error body's "error" text, or
// kNoAnswerText when no answer came; empty when the body has none.
QString failureText(int status, const std::shared_ptr<QVError>& error);

// The agreement line under the sign-in forms: "我已阅读并同意", "阔维用户使用协议\n" in
// `linkColor`, "并同意公开交易记录", in the system font of `fontSize`; the outer pieces in
// `textColor`.
gfx::AttributedString agreementText(double fontSize, const QColor& textColor,
                                    const QColor& linkColor);

// The HUD error of a failed login on both login screens: 400 "验证错误", 403 "服务器禁止登陆",
// 404 "登陆地址不存在", 422 "账号或密码错误", 500 "服务器错误"; kNoAnswerText without an answer
// (status 0); nothing for any other status.
std::optional<QString> loginFailureText(int status);

// Sends the login with the two texts as typed, through `kit` (a newer login supersedes an older
// one) under "正在登录...": the result, with the typed password as its `passsword` and the typed
// name as its `name`, goes to `signedIn`; a failure shows loginFailureText. The HUD comes down
// on every outcome.
void sendLogin(QVScreenKit& kit, const QString& name, const QString& password,
               std::function<void(const std::shared_ptr<QVUserModel>&)> signedIn);

// Sign-in with a QQ, Weibo or WeChat account (QVThirdPlatformManger) from `screen`, held weakly:
// a registered account's result, its name set to its user's, goes to `registered`; an
// unregistered account's platform information (nothing without an account record) to
// `unregistered`.
void signInWithPlatform(int type, std::weak_ptr<const void> screen,
                        std::function<void(const std::shared_ptr<QVUserModel>&)> registered,
                        std::function<void(const std::optional<net::Params>&)> unregistered);

enum class Outcome {
  // Signed in, and the user has a phone: the screen goes on.
  HasPhone,
  // Signed in without a phone: phone binding was presented over the screen.
  BindingPresented,
  // The result carried no usable sign-in (no user or no token): nothing was stored and the
  // HUD says "服务器错误".
  Refused,
};

// The sign-in of a login result: stores it through QVLogin::loginInWithLoginUser (which
// broadcasts it), dismisses the HUD, then tests the user's phone. A user without one (any value
// counts, the empty text too) gets "QVNotHavePhoneKey" set and the phone-binding screen of the
// storyboard "QVValidation", holding the result, in a new MainNavigationController presented
// over `screen`'s own navigation stack (or `screen` outside one), not the window's root.
Outcome authenticate(ui::ViewController& screen, const std::shared_ptr<QVUserModel>& result);

// Sets "QVNotHavePhoneKey" and presents phone binding for `result` over `screen`.
void presentPhoneBinding(ui::ViewController& screen, const std::shared_ptr<QVUserModel>& result);

}  // namespace QVSignInFlow
