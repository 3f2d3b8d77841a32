/*
 * Writes the shared keyboard's fields directly, so the change itself announces nothing to
 * observers.
 */
#include "platform/ui/testing/keyboard_test_api.h"

#include "platform/ui/views/keyboard.h"

namespace ui {

void KeyboardTestApi::reset() {
  Keyboard& keyboard = Keyboard::shared();
  keyboard.visible_ = false;
  keyboard.hardware_ = false;
  keyboard.height_ = Keyboard::kDefaultHeight;
}

}  // namespace ui
