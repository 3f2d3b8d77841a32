#pragma once

namespace ui {
class Button;
}

namespace UIButtonBackground {

// The app's full-width action button look: "button_normal" while normal, "button_press" while
// pressed and "button_enable" while disabled, each stretched around its middle.
void setupBackground(ui::Button& button);

}  // namespace UIButtonBackground
