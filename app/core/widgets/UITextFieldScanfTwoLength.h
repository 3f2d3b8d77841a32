#pragma once

#include <QString>

#include "platform/graphics/attributed_string.h"

namespace ui {
class TextField;
}

// The amount fields' rule: one decimal point and at most two decimals; the integer part stays
// editable.
namespace UITextFieldScanfTwoLength {

// Whether the edit (`range` of the field's text becomes `replacement`) may happen; amount
// fields ask it from their delegate's should-change question.
// - A deletion (empty replacement) always may.
// - One character typed at the caret (an empty range): any character while the text has no
//   point; never a second point; else only while fewer than two characters follow the point or
//   when it goes in at or before the point.
// - Anything else (a paste, a typed character replacing a selection) is judged by the text it
//   would leave: at most one point and at most two characters after it.
bool canScanfCharacter(const ui::TextField& field, const QString& replacement, gfx::Range range);
// The same rule on a text, for callers that hold one.
bool canScanfCharacter(const QString& text, const QString& replacement, gfx::Range range);

// The placeholder in "#777777".
void setupPlaceholder(ui::TextField& field, const QString& text);

}  // namespace UITextFieldScanfTwoLength
