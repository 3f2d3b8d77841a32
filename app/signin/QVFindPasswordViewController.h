#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/signin/QVFindPasswordOperationView.h"

namespace ui {
class Button;
class Control;
}  // namespace ui

// Password recovery, step one ("找回密码"): tabs "手机" and "邮箱" over their forms (both alive
// for the whole screen, so texts, code flags and countdowns survive a switch; the red bar
// under the tabs jumps without animation). "下一步" checks the number or address again, that
// a code was sent from this form ("请先获取验证码") and that the code is six digits
// ("请输入正确格式的验证码"), then pushes the new-password screen with the phone or the
// address (the other left out) and the code.
class QVFindPasswordViewController : public QVViewController,
                                     public QVFindPasswordOperationViewDelegate {
 public:
  std::shared_ptr<ui::View> header() const { return header_.lock(); }
  std::shared_ptr<ui::View> slider() const { return slider_.lock(); }
  std::shared_ptr<ui::Button> selectedBtn() const { return selectedBtn_.lock(); }
  std::shared_ptr<QVFindPasswordOperationView> phoneView() const { return phoneView_.lock(); }
  std::shared_ptr<QVFindPasswordOperationView> emailView() const { return emailView_.lock(); }

  void choosePhoneView(ui::Control& tab);
  void chooseEmailView(ui::Control& tab);

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // Overridden from QVFindPasswordOperationViewDelegate:
  void submitButtonDidClick(QVFindPasswordOperationView& form) override;

 private:
  void configView();
  std::shared_ptr<ui::Button> addButtonWithTitle(const QString& title);
  // Selects `tab` and shows `shown`, hiding the other form; nothing when `tab` is selected.
  void choose(ui::Control& tab, bool email);

  std::weak_ptr<ui::View> header_;
  std::weak_ptr<ui::View> slider_;
  std::weak_ptr<ui::Button> selectedBtn_;
  std::weak_ptr<QVFindPasswordOperationView> phoneView_;
  std::weak_ptr<QVFindPasswordOperationView> emailView_;
};
