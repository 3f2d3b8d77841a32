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
//
// It behaves as a desktop window, not as a phone held in the hand:
// - the keyboard is the computer's (Keyboard::setHardware while the shell exists): a focused
//   field moves nothing out of the way of keys that are not there;
// - while the interface is turned to landscape (a landscape-only screen is up) the window turns
//   too: it is as wide as the phone is tall, the picture is drawn upright in it and the mouse is
//   mapped back onto the phone's screen; it turns back when the screen goes;
// - Ctrl+W closes the window and Ctrl+Q quits, before any text input sees the keys;
// - it draws only when something changed, and once a minute for the status bar's clock.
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
