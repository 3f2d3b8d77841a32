#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/signin/QVCodeCountdown.h"

namespace ui {
class Button;
}

class QVBindEmailView;
struct QVUserModel;

// E-mail binding for the signed-in user, pushed by the profile editor with its user record
// (userModel, which the screen keeps but does not read).
//
// - The code button checks the address ("请输入正确的邮箱"), POSTs "/api/v2/users/send_email"
//   and counts down; a failure shows the error body's text and re-enables the button at once.
// - "绑定" is enabled, on an edit only, while a code was sent and both fields hold text. It
//   PUTs the address and code under "正在保存" (the button off while it runs); success posts
//   "QVUserInforEditNote" with the returned record and pops the screen, a failure shows the
//   error body's text (the network text without an answer) and re-enables the button.
// - The e-mail field takes the focus when the screen appears; the view keeps above the keyboard
//   by 50 points and a tap outside the fields takes the keyboard down.
class QVBindEmailViewController : public QVViewController {
 public:
  QVBindEmailViewController();
  ~QVBindEmailViewController() override;

  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  void setUserModel(std::shared_ptr<QVUserModel> userModel) { userModel_ = std::move(userModel); }

  std::shared_ptr<QVBindEmailView> emailView() const { return emailView_.lock(); }
  std::shared_ptr<ui::Button> bindButton() const { return bindButton_.lock(); }
  bool hasGetCode() const { return getCode_; }
  const QVCodeCountdown& countdown() const { return countdown_; }

  void fieldDidEdit();
  void getCode();
  void bingEmail();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  void setupView();

  QVScreenKit kit_{this};
  QVCodeCountdown countdown_;
  std::shared_ptr<QVUserModel> userModel_;
  std::weak_ptr<QVBindEmailView> emailView_;
  std::weak_ptr<ui::Button> bindButton_;
  bool getCode_ = false;
};
