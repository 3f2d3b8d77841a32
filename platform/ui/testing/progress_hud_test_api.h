#pragma once

namespace ui {

// What tests may do to the HUD that the program never does.
class ProgressHUDTestApi {
 public:
  // Hidden at once, its window released, the default settings back.
  static void reset();
};

}  // namespace ui
