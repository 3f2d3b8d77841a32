#pragma once

#include "platform/ui/text/text_field.h"

// The recovery forms' field: its right view (the code button) sits in a 110 × 30 rectangle
// 10 points from the field's right edge, centred vertically.
class QVFindPasswordField : public ui::TextField {
 public:
  using ui::TextField::TextField;

  QRectF rightViewRectForBounds(const QRectF& bounds) const override;
};
