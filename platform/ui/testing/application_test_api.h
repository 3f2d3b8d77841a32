#pragma once

namespace ui {

// What tests may do to the application that the program never does.
class ApplicationTestApi {
 public:
  // Forgets the delegate, the key window, the state and the records (status bar, badge, opened
  // addresses, finger routes), so that the next test starts from a fresh application. Windows
  // stay registered while something else keeps them alive.
  static void reset();
};

}  // namespace ui
