#pragma once

#include <memory>

class QWindow;

namespace ui {

// Shows the application's windows in a phone-sized desktop window (the screen size of
// rt::Device, in logical pixels). The mouse is one finger; Ctrl + drag is a pinch against a
// second finger resting 80 points left of where the drag started; the wheel scrolls the view under
// the pointer (View::scrollWheel) and Ctrl + wheel pinches about the pointer; keys and the input
// method go to the key window's first responder when it is a ui::TextInput. The picture is redrawn
// whenever something visible changes.
class DesktopShell {
 public:
  DesktopShell();
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  void show();

 private:
  friend class DesktopShellTestApi;
  class Impl;
  // The desktop window (for tests that send it input events, through DesktopShellTestApi).
  QWindow* qwindow() const;

  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
