#pragma once

#include <QString>

#include "platform/ui/views/text_input.h"

namespace ui {

// What the keyboard of a type can type. There is no on-screen keyboard: typing comes from the
// physical keyboard and the input method, so keys that the platform's keyboard of that type
// lacks are dropped here. Keyboards that offer every language (default, e-mail, URL, ...) let
// everything through; the ASCII-capable and name-phone keyboards type ASCII only; the number
// pad types digits; the phone pad digits and "+*#,;"; the decimal pad digits and one decimal
// point in the whole text.
//
// `typed` is what the keys produced, `remainingText` the text that stays around the edit (the
// text without the range being replaced). Answers the characters that the keyboard could have
// typed, in order; empty when none.
QString filterTypedText(KeyboardType type, const QString& typed, const QString& remainingText);

}  // namespace ui
