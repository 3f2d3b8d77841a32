/*
 * Installs a custom button as a text field's right view and empties the field when the button is
 * tapped.
 */
#include "app/core/widgets/UITextFieldClearButton.h"

#include <memory>

#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"

namespace UITextFieldClearButton {

void setClearButtomStyleWithImage(ui::TextField& field, const gfx::Image& image) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 15, 15));
  button->setImage(image, ui::ControlState::Normal);
  // The field holds the button and the button holds this closure, so a strong pointer here would
  // form a cycle. Once the field is gone, lock() gives null and a tap does nothing. The cast back
  // holds because the pointer was taken from a TextField.
  const std::weak_ptr<ui::View> weakField = field.weak_from_this();
  button->addTarget(ui::ControlEvent::TouchUpInside, [weakField](ui::Control&, const ui::Event*) {
    if (auto owner = weakField.lock()) clear(static_cast<ui::TextField&>(*owner));
  });
  field.setRightView(button);
  field.setRightViewMode(ui::TextFieldViewMode::WhileEditing);
}

void clear(ui::TextField& field) {
  field.setText(QString());
}

}  // namespace UITextFieldClearButton
