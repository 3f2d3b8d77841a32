/*
 * Decides whether an edit may go into an amount field, and colours the field's placeholder.
 * Deletions pass at once, before the range is looked at; other edits need a range inside the text.
 * A single character at the caret is judged from the present text, anything else from the text it
 * would leave.
 */
#include "app/core/widgets/UITextFieldScanfTwoLength.h"

#include "app/core/QVTool.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/text/text_field.h"

namespace UITextFieldScanfTwoLength {

namespace {

const QChar kPoint = u'.';

bool isAmountText(const QString& text) {
  const qsizetype point = text.indexOf(kPoint);
  if (point < 0) return true;
  if (text.indexOf(kPoint, point + 1) >= 0) return false;
  // In "12.34" the point is at 2 and the size is 5, so 5 − 2 − 1 = 2 characters follow and the
  // text passes; "12.345" has 3 and fails.
  return text.size() - point - 1 <= 2;
}

bool typedAtCaretAllowed(const QString& text, const QString& character, gfx::Range range) {
  const qsizetype point = text.indexOf(kPoint);
  if (point < 0) return true;
  if (character == kPoint) return false;
  const qsizetype decimals = text.size() - point - 1;
  // In "12.34" a digit at location 2 lands before the point and is allowed, while at location 3 it
  // would become a third decimal and is refused.
  return decimals < 2 || range.location <= point;
}

}  // namespace

bool canScanfCharacter(const ui::TextField& field, const QString& replacement, gfx::Range range) {
  return canScanfCharacter(field.text(), replacement, range);
}

bool canScanfCharacter(const QString& text, const QString& replacement, gfx::Range range) {
  if (replacement.isEmpty()) return true;
  // The length is compared with what remains after the location, because adding the two could
  // overflow. The subtraction cannot go negative, as the location has already been checked against
  // the size.
  if (range.location < 0 || range.length < 0 || range.location > text.size() ||
      range.length > text.size() - range.location) {
    return false;
  }
  if (range.length == 0 && replacement.size() == 1) {
    return typedAtCaretAllowed(text, replacement, range);
  }
  QString result = text;
  result.replace(range.location, range.length, replacement);
  return isAmountText(result);
}

void setupPlaceholder(ui::TextField& field, const QString& text) {
  // The field's font serves a placeholder without one of its own.
  gfx::TextAttributes attributes;
  attributes.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#777777"));
  field.setAttributedPlaceholder(gfx::AttributedString(text, attributes));
}

}  // namespace UITextFieldScanfTwoLength
