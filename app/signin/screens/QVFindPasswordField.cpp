/*
 * Places the field's right view from the size of the bounds alone.
 */
#include "app/signin/screens/QVFindPasswordField.h"

QRectF QVFindPasswordField::rightViewRectForBounds(const QRectF& bounds) const {
  // 120 is the width of 110 plus the gap of 10: bounds of 300 × 44 give x 180 and y 7.
  return QRectF(bounds.width() - 120, (bounds.height() - 30) / 2, 110, 30);
}
