/*
 * Places a text field's right view in a fixed-size rectangle computed from the field's bounds, and
 * gives any text field the look shared by the recovery forms.
 */
#include "app/signin/QVFindPasswordField.h"

#include "platform/graphics/image.h"

QRectF QVFindPasswordField::rightViewRectForBounds(const QRectF& bounds) const {
  // A 351 × 46.5 field gives x = 231 and y = 8.25.
  return QRectF(bounds.width() - 120, (bounds.height() - 30) / 2, 110, 30);
}

void QVFindPasswordField::applyFormLook(ui::TextField& field) {
  field.setBackground(gfx::Image::named(QStringLiteral("field_background")).stretchable(5, 5));
  field.setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  auto padding = ui::View::create<ui::View>(QRectF(0, 0, 10, 10));
  padding->setContentMode(ui::ContentMode::Center);
  field.setLeftView(padding);
  field.setLeftViewMode(ui::TextFieldViewMode::Always);
}
