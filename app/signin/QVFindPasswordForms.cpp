// The phone and e-mail forms of password recovery.
#include "app/api/QVUserTool.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVModel.h"
#include "app/signin/QVFindPasswordOperationView.h"
#include "app/signin/QVSignInFlow.h"

namespace {

// The request's blocks, reaching the form through the kit (which drops them once it is gone).
QVBaseTool::Success<QVModel> succeeded(
    QVFindPasswordOperationView* form,
    void (QVFindPasswordOperationView::*report)(const std::shared_ptr<QVModel>&)) {
  // Only the model is passed on; status and headers are dropped. `report` points to a protected
  // method: each subclass may form that pointer through its own name, and calling through it here
  // needs no further access.
  return [form, report](int, const net::HeaderFields&, std::shared_ptr<QVModel> result) {
    (form->*report)(result);
  };
}

}  // namespace

// --- Phone

QString QVFindPasswordPhoneView::numberPlaceholder() const {
  return QStringLiteral("手机号");
}

ui::KeyboardType QVFindPasswordPhoneView::numberKeyboard() const {
  return ui::KeyboardType::NumberPad;
}

bool QVFindPasswordPhoneView::numberIsValid(const QString& number) const {
  return NSStringMatch::matchMobilePhone(number);
}

QString QVFindPasswordPhoneView::invalidNumberText() const {
  return QStringLiteral("请输入正确的手机号");
}

void QVFindPasswordPhoneView::sendCodeRequest(QVScreenKit::Request&& request,
                                              const QString& number) {
  // The two values after the method are the phone and the e-mail, in that order; std::nullopt
  // leaves the e-mail out. The request arrives as an rvalue and is used up by this one send.
  std::move(request).send(
      QVUserTool::userSendPasswordCodeWithPhone, number, std::nullopt,
      succeeded(this, &QVFindPasswordPhoneView::codeRequestDidSucceed),
      [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
             const net::Error&) { codeRequestDidFail(status, error); },
      nullptr);
}

// Each path returns a text, so codeRequestDidFail has something to show for any status: 500, for
// example, falls through to the last line. The error body is not read.
QString QVFindPasswordPhoneView::failureText(int status, const std::shared_ptr<QVError>&) const {
  if (status == 404) return QStringLiteral("手机号未注册!");
  if (status == 400) return QStringLiteral("手机号有误!");
  return QStringLiteral("手机号无效!");
}

// --- E-mail

QString QVFindPasswordEmailView::numberPlaceholder() const {
  return QStringLiteral("邮箱");
}

ui::KeyboardType QVFindPasswordEmailView::numberKeyboard() const {
  return ui::KeyboardType::EmailAddress;
}

bool QVFindPasswordEmailView::numberIsValid(const QString& number) const {
  return NSStringMatch::matchEmail(number);
}

QString QVFindPasswordEmailView::invalidNumberText() const {
  return QStringLiteral("请输入正确的邮箱");
}

void QVFindPasswordEmailView::sendCodeRequest(QVScreenKit::Request&& request,
                                              const QString& number) {
  // Both blocks are built before the branch because the two sends share them; each is then moved
  // in exactly one branch.
  auto failed = [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                       const net::Error&) { codeRequestDidFail(status, error); };
  auto success = succeeded(this, &QVFindPasswordEmailView::codeRequestDidSucceed);
  // The flag is read here at the tap and again in failureText when the answer comes, so it has to
  // keep its value while a request is out.
  if (isUpdateEmail_) {
    std::move(request).send(QVUserTool::userSendEmailWithEmail, number, std::move(success),
                            std::move(failed), nullptr);
  } else {
    // Same call as the phone form, with the slots swapped: no phone, and the address as second
    // value.
    std::move(request).send(QVUserTool::userSendPasswordCodeWithPhone, std::nullopt, number,
                            std::move(success), std::move(failed), nullptr);
  }
}

QString QVFindPasswordEmailView::failureText(int status,
                                             const std::shared_ptr<QVError>& error) const {
  // These two texts belong to recovery alone. With isUpdateEmail_ set, a 404 or 422 takes the
  // shared sign-in text below, like any other status.
  if (!isUpdateEmail_ && status == 422) return QStringLiteral("发送太频繁请稍后再试!");
  if (!isUpdateEmail_ && status == 404) return QStringLiteral("邮箱不存在");
  return QVSignInFlow::failureText(status, error);
}
