#pragma once

namespace ui {

// What tests may do to the keyboard model that the program never does.
class KeyboardTestApi {
 public:
  // Hidden, at the default height, without posting anything.
  static void reset();
};

}  // namespace ui
