#pragma once

#include <QString>

namespace ui {
class Button;
}

namespace UIButtonQVCustom {

// Puts an icon and a white 16-point one-line text side by side on the button, held there by
// constraints to the button: the named image 26 × 26 with its centre 46 points left of the
// button's centre, the text at its measured size with its centre 10 points right of it, both
// centred vertically.
void customWithText(ui::Button& button, const QString& text, const QString& imageName);

}  // namespace UIButtonQVCustom
