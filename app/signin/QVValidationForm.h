#pragma once

#include <memory>

#include "platform/ui/containers/scroll_view.h"

namespace ui {
class Button;
class ImageView;
class TextField;
}  // namespace ui

// The phone-binding form of the storyboard "QVValidation", built in code: a scroll view whose
// content, as tall as the screen plus 0.3 points (so it always scrolls a little), holds a 4:1
// banner ("validation_banner"; 93.75 points high on 667-point screens, 103.5 on 736, a quarter
// of the width elsewhere) with the same red filling the room above the content, the phone field,
// the code field with its button, the agreement text and the submit button "立即绑定". The screen
// styles and wires the outlets.
class QVValidationForm : public ui::ScrollView {
 public:
  void layoutSubviews() override;

  // The banner's height on a screen of this size.
  static double bannerHeight(double screenWidth, double screenHeight);

  std::shared_ptr<ui::View> contentView;
  // The red above the content, seen under the transparent bar while the content rests.
  std::shared_ptr<ui::View> topFill;
  std::shared_ptr<ui::ImageView> banner;
  std::shared_ptr<ui::TextField> phoneField;
  std::shared_ptr<ui::TextField> phoneValidationField;
  std::shared_ptr<ui::Button> phoneValidationButton;
  std::shared_ptr<ui::Button> linkButton;
  std::shared_ptr<ui::Button> registerButton;

 protected:
  void initialize() override;
};
