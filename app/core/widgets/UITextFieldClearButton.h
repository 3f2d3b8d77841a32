#pragma once

namespace gfx {
class Image;
}
namespace ui {
class TextField;
}

// A clear button of the app's own look as the field's right view.
namespace UITextFieldClearButton {

// A 15 × 15 button showing `image`, shown only while the field is being edited; a tap clears
// the field. The field must be held by a std::shared_ptr; the button does not keep it alive.
void setClearButtomStyleWithImage(ui::TextField& field, const gfx::Image& image);
// Empties the field by code: no editing event, no delegate question.
void clear(ui::TextField& field);

}  // namespace UITextFieldClearButton
