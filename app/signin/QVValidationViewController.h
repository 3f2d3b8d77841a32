#pragma once

#include <memory>

#include "app/core/QVScreenKit.h"
#include "app/signin/QVCodeCountdown.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Label;
}

class QVValidationForm;
struct QVUserModel;

// Phone binding ("验证信息"), the initial screen of the storyboard "QVValidation", presented by
// a sign-in screen when the signed-in account has no phone. A plain view controller under a
// transparent navigation bar.
//
// - The bar's background and the white title fade in as the content scrolls: hidden at an
//   offset of −33 or less, shown from 16, (y + 33) / 49 between.
// - The code button asks for an SMS code ("请输入有效手机号" for a bad number) and counts down;
//   "立即绑定" PUTs the phone and code (the button is off while the request runs, on again
//   after a failure, which shows nothing). A bound phone makes a new root tab bar (the
//   application object's makeMainTabBar) the window's root, without the side menu, dismisses
//   this screen at once, sets `user`'s phone and removes "QVNotHavePhoneKey".
// - The left item abandons: the logout is sent with the token, and whatever its outcome the
//   HUD goes, the device signs out (QVLogin::loginOut) and the screen is dismissed.
// - The agreement text pushes the agreement page under a 64-point "#df301b" strip.
class QVValidationViewController : public ui::ViewController,
                                   public ui::ScrollViewDelegate,
                                   public ui::TextFieldDelegate {
 public:
  QVValidationViewController();
  ~QVValidationViewController() override;

  const std::shared_ptr<QVUserModel>& user() const { return user_; }
  void setUser(std::shared_ptr<QVUserModel> user) { user_ = std::move(user); }

  std::shared_ptr<QVValidationForm> form() const { return form_.lock(); }
  std::shared_ptr<ui::Label> titleLabel() const { return titleLabel_; }
  const QVCodeCountdown& countdown() const { return countdown_; }

  // --- Actions.
  void getPhoneCode();
  void registerAccount();
  void readProtocol();
  void dismiss();

  // The title's and the bar's opacity at a content offset of `y`.
  static double fadeFactor(double y);

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Overridden from ui::ScrollViewDelegate:
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // Overridden from ui::TextFieldDelegate:
  bool textFieldShouldReturn(ui::TextField& field) override;

 protected:
  void loadView() override;

 private:
  void configNavi();
  void setupFieldStyle(ui::TextField& field, const QString& leftImageName);
  void uploadPhone();
  void loginInOnMainThread(const QString& phone);
  void endEditing();

  QVScreenKit kit_{this};
  QVCodeCountdown countdown_;
  std::shared_ptr<QVUserModel> user_;
  std::weak_ptr<QVValidationForm> form_;
  std::shared_ptr<ui::Label> titleLabel_;
};
