#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"

namespace ui {
class Button;
class TextField;
}  // namespace ui

// Password recovery, step two ("设置新密码"): the new password twice. "确认" (enabled while
// both fields hold text) checks equality first ("密码不一致"), then the format ("请设置正确格式
// 密码"), and PUTs the phone or the address, the code and the password (also as its
// confirmation). Success returns to the root of the stack; nobody is signed in. A failure
// shows the error body's text (the network text without an answer).
class QVSettingNewPasswordViewController : public QVViewController {
 public:
  const std::optional<QString>& phone() const { return phone_; }
  void setPhone(std::optional<QString> phone) { phone_ = std::move(phone); }
  const std::optional<QString>& email() const { return email_; }
  void setEmail(std::optional<QString> email) { email_ = std::move(email); }
  const std::optional<QString>& code() const { return code_; }
  void setCode(std::optional<QString> code) { code_ = std::move(code); }

  std::shared_ptr<ui::TextField> pwdField() const { return pwdField_.lock(); }
  std::shared_ptr<ui::TextField> confirmField() const { return confirmField_.lock(); }
  std::shared_ptr<ui::Button> submitButton() const { return submitButton_.lock(); }

  void changeSubmitButtonStatus();
  void submit();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  void configView();
  std::shared_ptr<ui::TextField> addFieldWithPlaceholder(const QString& placeholder);

  QVScreenKit kit_{this};
  std::optional<QString> phone_;
  std::optional<QString> email_;
  std::optional<QString> code_;
  std::weak_ptr<ui::TextField> pwdField_;
  std::weak_ptr<ui::TextField> confirmField_;
  std::weak_ptr<ui::Button> submitButton_;
};
