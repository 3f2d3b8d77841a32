#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class TextField;
}  // namespace ui

// The e-mail binding form: white, 96 points high, hairlines on top ("#cccccc"), through the
// middle and at the bottom ("#dddddd"); the e-mail line ("edit_ico_mail", "邮箱") over the code
// line ("edit_ico_code", "验证码" on a number pad, and the "获取验证码" button, 119 × 34, in the
// app red with a 1-point border, 15 points from the right).
class QVBindEmailView : public ui::View {
 public:
  static std::shared_ptr<QVBindEmailView> emailView();

  std::shared_ptr<ui::TextField> emailField() const { return emailField_; }
  std::shared_ptr<ui::TextField> codeField() const { return codeField_; }
  std::shared_ptr<ui::Button> getValidationButton() const { return getValidationButton_; }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void addSubviews();
  std::shared_ptr<ui::TextField> addField(const QString& placeholder);

  std::shared_ptr<ui::View> topLine_;
  std::shared_ptr<ui::View> middleLine_;
  std::shared_ptr<ui::View> bottomLine_;
  std::shared_ptr<ui::ImageView> mailIcon_;
  std::shared_ptr<ui::ImageView> codeIcon_;
  std::shared_ptr<ui::TextField> emailField_;
  std::shared_ptr<ui::TextField> codeField_;
  std::shared_ptr<ui::Button> getValidationButton_;
};
