#pragma once

#include <memory>

#include "platform/ui/containers/scroll_view.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace ui

class QVThirdLoginView;

// The registration form of the storyboard "QVRegister", built in code: a scrolling content
// with a top bar, the user-name, phone, code (with its button) and password lines, the hidden
// invitation line, the agreement check box and text, the register button and the social row
// (the interface file's form). Each line is 50 points high; the social row keeps 53 points
// from the sides on screens 667 or 736 points tall (20 on 480 or 568, 10 otherwise), stands
// 94 points below the register button (50 on 480 or 568) and ends 30 points above the
// content's bottom. The screen styles and wires the outlets.
class QVRegisterForm : public ui::ScrollView {
 public:
  void layoutSubviews() override;

  std::shared_ptr<ui::View> contentView;
  std::shared_ptr<ui::View> topBar;
  std::shared_ptr<ui::Label> topBarLabel;
  std::shared_ptr<ui::TextField> userNameField;
  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextField> validationField;
  std::shared_ptr<ui::Button> validationButton;
  std::shared_ptr<ui::ImageView> pwdIcon;
  std::shared_ptr<ui::TextField> pwdField;
  std::shared_ptr<ui::ImageView> invitationIcon;
  std::shared_ptr<ui::TextField> invitationField;
  std::shared_ptr<ui::Button> protocloButton;
  std::shared_ptr<ui::Button> linkButton;
  std::shared_ptr<ui::Button> registerButton;
  std::shared_ptr<QVThirdLoginView> thirdLoginView;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::TextField> addField(const QString& placeholder);
};
