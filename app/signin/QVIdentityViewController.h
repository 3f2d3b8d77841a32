#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui

class QVIdentityOpener;

// Real-name verification ("实名认证"), presented in its own MainNavigationController by the
// deposit and withdrawal screens when their options come without a name.
//
// - "完成认证" is enabled while both fields hold text; the name must be two to five Chinese
//   characters ("请输入真实姓名"), then the number 15 or 18 characters long ("请输入有效身份证");
//   the name is checked first and the failing field focused.
// - POST "/api/v2/identities" under the HUD's spinner: "认证成功", the screen is dismissed and,
//   once it is gone, the opener reloads. A failure shows the error body's text (the network
//   text without an answer) and keeps both texts.
// - The left item dismisses the screen, then has the opener leave its flow.
// - The opener is held weakly; the name field takes the focus when the screen appears.
class QVIdentityViewController : public QVViewController {
 public:
  std::shared_ptr<QVIdentityOpener> fatherViewController() const { return father_.lock(); }
  void setFatherViewController(std::weak_ptr<QVIdentityOpener> father) {
    father_ = std::move(father);
  }

  std::shared_ptr<ui::View> inputView() const { return inputView_.lock(); }
  std::shared_ptr<ui::TextField> trueNameField() const { return trueNameField_.lock(); }
  std::shared_ptr<ui::TextField> identityCardField() const { return identityCardField_.lock(); }
  std::shared_ptr<ui::Button> identityButton() const { return identityButton_.lock(); }

  void textChange();
  void postIdentity();
  void back();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  void configView();
  std::shared_ptr<ui::TextField> addTextFieldWithPlaceholder(const QString& placeholder);
  std::shared_ptr<ui::ImageView> addImageViewWithImage(const QString& imageName);

  QVScreenKit kit_{this};
  std::weak_ptr<QVIdentityOpener> father_;
  std::weak_ptr<ui::View> inputView_;
  std::weak_ptr<ui::TextField> trueNameField_;
  std::weak_ptr<ui::TextField> identityCardField_;
  std::weak_ptr<ui::Button> identityButton_;
};
