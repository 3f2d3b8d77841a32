#pragma once

class QWindow;

namespace ui {

class DesktopShell;

// Reaches into a desktop shell for tests that send its window input events.
class DesktopShellTestApi {
 public:
  // The Qt window the shell shows the screen in; it lives as long as the shell.
  static QWindow* qwindow(const DesktopShell& shell);
};

}  // namespace ui
