#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/net/types.h"
#include "platform/ui/text/text_field.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class QVThirdLoginView;
struct QVUserModel;

// The login that any action needing a signed-in user puts up over the current screen, as the
// root of a new MainNavigationController (see UIViewControllerGoLogin).
//
// - Name ("邮箱/用户名/手机号", prefilled with the stored user name) and password (prefilled
//   with the remembered one) fields; editing the name empties the password, editing the
//   password forgets the remembered one; "登录" is enabled while both hold text. Return in the
//   name field goes to the password field, return there logs in.
// - "     记住我" toggles remember-me (QVLogin::setCheckState); leaving the screen with it off
//   forgets the remembered password.
// - Logging in checks both fields ("邮箱/用户名不可以为空哦", "密码不可以为空哦"), shows
//   "正在登录..." and POSTs the login. A result with a phone runs loginBlock, then dismisses the
//   login's stack; one without presents phone binding over this screen (loginBlock not run).
//   A failure shows the shared status table's text, the network text without an answer, and
//   takes the HUD down in every case; the fields keep their text.
// - "注册" pushes registration, "忘记密码?" pushes recovery, the social row signs in with QQ,
//   Weibo or WeChat (a registered account signs in, an unregistered one opens registration's
//   completion form).
// - "LoginHomeState" is YES from the moment the view loads until the screen is released.
class QVLoginViewController : public QVViewController, public ui::TextFieldDelegate {
 public:
  QVLoginViewController();
  ~QVLoginViewController() override;

  const std::function<void()>& loginBlock() const { return loginBlock_; }
  void setLoginBlock(std::function<void()> block) { loginBlock_ = std::move(block); }

  std::shared_ptr<ui::TextField> userNameTextField() const { return userNameTextField_; }
  std::shared_ptr<ui::TextField> passWordTextField() const { return passWordTextField_; }
  std::shared_ptr<ui::Button> loginBtn() const { return loginBtn_; }
  std::shared_ptr<ui::ImageView> checkIamgeView() const { return checkIamgeView_; }
  std::shared_ptr<ui::Label> rememberLabel() const { return rememberLabel_; }
  std::shared_ptr<ui::Button> findPasswordBtn() const { return findPasswordBtn_; }
  std::shared_ptr<QVThirdLoginView> thirdLoginView() const { return thirdLoginView_; }
  bool isRemembered() const { return remember_; }

  // --- Actions.
  void dismissSelf();
  void registerQuorvexWithRegType();
  void registerQuorvexWithRegType(int type, const std::optional<net::Params>& infor);
  void findPassword();
  void changeText(ui::Control& field);
  bool loginButtonEnable() const;
  void doTop();
  void changeCheckState();
  void login();
  void loginTopWithType(int type);

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TextFieldDelegate:
  bool textFieldShouldReturn(ui::TextField& field) override;

 private:
  void setupNavigation();
  void creatLoginView();
  std::shared_ptr<ui::TextField> makeField(const QString& placeholder);
  void loginInToQvxVelWithName(const QString& name, const QString& password);
  void authenticationWithUserInfor(const std::shared_ptr<QVUserModel>& result);
  void loginInOnMainThread();

  QVScreenKit kit_{this};
  std::function<void()> loginBlock_;
  bool remember_ = false;
  double scale_ = 1;
  std::shared_ptr<ui::ImageView> inputBox_;
  std::shared_ptr<ui::View> separator_;
  std::shared_ptr<ui::ImageView> userIcon_;
  std::shared_ptr<ui::ImageView> passwordIcon_;
  std::shared_ptr<ui::TextField> userNameTextField_;
  std::shared_ptr<ui::TextField> passWordTextField_;
  std::shared_ptr<ui::Button> loginBtn_;
  std::shared_ptr<ui::ImageView> checkIamgeView_;
  std::shared_ptr<ui::Label> rememberLabel_;
  std::shared_ptr<ui::Button> findPasswordBtn_;
  std::shared_ptr<QVThirdLoginView> thirdLoginView_;
};
