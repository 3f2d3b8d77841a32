#pragma once

#include <QString>
#include <memory>

#include "app/core/QVScreenKit.h"
#include "app/signin/QVCodeCountdown.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
}

class QVFindPasswordField;
class QVFindPasswordOperationView;
struct QVError;
struct QVModel;

// Told when a recovery form's "下一步" was tapped.
class QVFindPasswordOperationViewDelegate {
 public:
  virtual ~QVFindPasswordOperationViewDelegate() = default;
  virtual void submitButtonDidClick(QVFindPasswordOperationView& form) = 0;
};

// One form of password recovery, on a light grey ground: a white box of 129.5 points with the
// number (or address) field and the code field, whose right view is the "获取验证码" button,
// and "下一步" 20 points below it. "下一步" is enabled while both fields hold text.
//
// The code button checks the number (the subclass's validator and text; the field is focused
// again on failure), disables itself, shows the HUD's spinner and asks for a code through the
// form's own screen kit. Success shows the answer's `msg`, marks the form as having a code
// (never reset) and counts down 60 seconds; failure re-enables the button at once and shows
// the subclass's text for the status. Both forms live for the whole recovery screen, so a
// hidden form's countdown keeps running.
class QVFindPasswordOperationView : public ui::View {
 public:
  QVFindPasswordOperationView();
  ~QVFindPasswordOperationView() override;

  bool hasGetValidationCode() const { return getValidationCode_; }
  std::shared_ptr<QVFindPasswordField> numberField() const { return numberField_; }
  std::shared_ptr<QVFindPasswordField> validationField() const { return validationField_; }
  std::shared_ptr<ui::Button> submitButton() const { return submitButton_; }
  std::shared_ptr<ui::Button> getValidationButton() const { return getValidationButton_; }
  std::shared_ptr<ui::View> fieldView() const { return fieldView_; }
  const QVCodeCountdown& countdown() const { return countdown_; }
  std::shared_ptr<QVFindPasswordOperationViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVFindPasswordOperationViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void changeSubmitButtonStatus();
  void sendPhoneValidationCode();
  void submitButtonDidClick();

  void layoutSubviews() override;

 protected:
  void initialize() override;

  // --- What the phone and e-mail forms fill in.
  virtual QString numberPlaceholder() const = 0;
  virtual ui::KeyboardType numberKeyboard() const = 0;
  virtual bool numberIsValid(const QString& number) const = 0;
  virtual QString invalidNumberText() const = 0;
  // Sends the code request through `kit` with these blocks.
  virtual void sendCodeRequest(QVScreenKit::Request&& request, const QString& number) = 0;
  // The HUD text of a failed code request.
  virtual QString failureText(int status, const std::shared_ptr<QVError>& error) const = 0;

  // The blocks of the code request, for the subclasses' sendCodeRequest.
  void codeRequestDidSucceed(const std::shared_ptr<QVModel>& result);
  void codeRequestDidFail(int status, const std::shared_ptr<QVError>& error);
  QVScreenKit& kit() { return kit_; }

 private:
  std::shared_ptr<QVFindPasswordField> addFieldWithRightView(std::shared_ptr<ui::View> rightView);

  QVScreenKit kit_{this};
  QVCodeCountdown countdown_;
  bool getValidationCode_ = false;
  std::shared_ptr<ui::View> fieldView_;
  std::shared_ptr<ui::View> fieldHairline_;
  std::shared_ptr<QVFindPasswordField> numberField_;
  std::shared_ptr<QVFindPasswordField> validationField_;
  std::shared_ptr<ui::Button> submitButton_;
  std::shared_ptr<ui::Button> getValidationButton_;
  std::weak_ptr<QVFindPasswordOperationViewDelegate> delegate_;
};

// The phone form: "手机号", number pad, mainland mobile numbers ("请输入正确的手机号"); POST
// "/api/v2/users/send_password_code" with "phone"; 404 "手机号未注册!", 400 "手机号有误!", any
// other failure (no answer included) "手机号无效!".
class QVFindPasswordPhoneView : public QVFindPasswordOperationView {
 protected:
  QString numberPlaceholder() const override;
  ui::KeyboardType numberKeyboard() const override;
  bool numberIsValid(const QString& number) const override;
  QString invalidNumberText() const override;
  void sendCodeRequest(QVScreenKit::Request&& request, const QString& number) override;
  QString failureText(int status, const std::shared_ptr<QVError>& error) const override;
};

// The e-mail form: "邮箱", e-mail keyboard, addresses ("请输入正确的邮箱"); POST
// "/api/v2/users/send_password_code" with "email" (or "/api/v2/users/send_email" while
// isUpdateEmail); 422 "发送太频繁请稍后再试!", 404 "邮箱不存在", any other failure the error
// body's text (the network text without an answer).
class QVFindPasswordEmailView : public QVFindPasswordOperationView {
 public:
  bool isUpdateEmail() const { return isUpdateEmail_; }
  void setIsUpdateEmail(bool update) { isUpdateEmail_ = update; }

 protected:
  QString numberPlaceholder() const override;
  ui::KeyboardType numberKeyboard() const override;
  bool numberIsValid(const QString& number) const override;
  QString invalidNumberText() const override;
  void sendCodeRequest(QVScreenKit::Request&& request, const QString& number) override;
  QString failureText(int status, const std::shared_ptr<QVError>& error) const override;

 private:
  bool isUpdateEmail_ = false;
};
