#pragma once

#include "platform/ui/text/text_field.h"

// The recovery forms' field: its right view (the code button) sits in a 110 × 30 rectangle
// 10 points from the field's right edge, centred vertically.
class QVFindPasswordField : public ui::TextField {
 public:
  using ui::TextField::TextField;

  // The look of the recovery and new-password fields: the "field_background" ground, the clear
  // button while editing, and a 10 × 10 left view that insets the text.
  static void applyFormLook(ui::TextField& field);

  QRectF rightViewRectForBounds(const QRectF& bounds) const override;
};
