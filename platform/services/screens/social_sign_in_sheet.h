#pragma once

#include <QString>
#include <memory>

#include "platform/services/screens/sheet_card.h"
#include "platform/services/social_sign_in.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
class Label;
class TextField;
}  // namespace ui

namespace svc {

// How the local social sign-in asks the person: a sheet over the key window, dimming what lies
// below, titled "使用<platform>账号登录", with fields for the account (user id, WeChat's union
// id, user name, avatar address) and "取消" / "确认". "确认" is enabled once the user id (and
// for WeChat the union id) is filled in; it answers the account, "取消" answers nothing. The
// sheet leaves the window once it has answered.
class SocialSignInSheet : public ui::View {
 public:
  // Makes the sheet the shared SocialSignIn's asker.
  static void install();
  // Puts a sheet for `platformName` over the key window; without one it answers nothing at once.
  static std::shared_ptr<SocialSignInSheet> show(const QString& platformName,
                                                 SocialSignIn::Answer answer);

  SocialSignInSheet(QString platformName, SocialSignIn::Answer answer);

  std::shared_ptr<ui::Label> titleLabel() const { return sheet_.title(); }
  std::shared_ptr<ui::TextField> userIdField() const { return userId_; }
  std::shared_ptr<ui::TextField> unionIdField() const { return unionId_; }
  std::shared_ptr<ui::TextField> userNameField() const { return userName_; }
  std::shared_ptr<ui::TextField> avatarField() const { return avatar_; }
  std::shared_ptr<ui::Button> confirmButton() const { return sheet_.rightButton(); }
  std::shared_ptr<ui::Button> cancelButton() const { return sheet_.leftButton(); }

  void confirm();
  void cancel();

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  bool needsUnionId() const;
  std::shared_ptr<ui::TextField> addField(const QString& placeholder);
  void updateConfirm();
  void finish(std::optional<SocialAccount> account);

  QString platformName_;
  SocialSignIn::Answer answer_;
  SheetCard sheet_;
  std::shared_ptr<ui::TextField> userId_;
  std::shared_ptr<ui::TextField> unionId_;
  std::shared_ptr<ui::TextField> userName_;
  std::shared_ptr<ui::TextField> avatar_;
};

}  // namespace svc
