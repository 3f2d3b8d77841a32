#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui

class QVThirdLoginView;

// The four bands of the login home, each built once and laid out from its own size with the
// page's factors s (width scale) and r (height ratio); see QVLoginHomeViewController. The
// screen wires their controls.

// The header: the logo and "随便逛逛".
class QVLoginHomeHeader : public ui::View {
 public:
  void layoutSubviews() override;

  std::shared_ptr<ui::ImageView> logo;
  std::shared_ptr<ui::Button> browseButton;  // "随便逛逛"

 protected:
  void initialize() override;
};

// Row 0: the login-name and password lines.
class QVLoginHomeInputs : public ui::View {
 public:
  void layoutSubviews() override;

  std::shared_ptr<ui::ImageView> userIcon;
  std::shared_ptr<ui::ImageView> keyIcon;
  std::shared_ptr<ui::View> userRule;
  std::shared_ptr<ui::View> keyRule;
  std::shared_ptr<ui::TextField> userNameTextField;
  std::shared_ptr<ui::TextField> passWordTextField;

 protected:
  void initialize() override;
};

// Row 1: remember-me, "忘记密码?", "登录", "注册" and the bonus line.
class QVLoginHomeButtons : public ui::View {
 public:
  void layoutSubviews() override;

  std::shared_ptr<ui::Button> checkBtn;
  std::shared_ptr<ui::Label> rememberLabel;
  std::shared_ptr<ui::Button> findPasswordBtn;
  std::shared_ptr<ui::Button> loginBtn;
  std::shared_ptr<ui::Button> registerBtn;
  std::shared_ptr<ui::Label> bonusLabel;

  // Shows the remember-me state.
  void setChecked(bool checked);

 protected:
  void initialize() override;
};

// The footer: the social row in its login-home style, reaching 10 points above the footer.
class QVLoginHomeFooter : public ui::View {
 public:
  void layoutSubviews() override;

  std::shared_ptr<QVThirdLoginView> thirdLoginView;

 protected:
  void initialize() override;
};
