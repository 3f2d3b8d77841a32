/*
 * Passes on the shell's own window, so the caller must not delete it.
 */
#include "platform/ui/testing/desktop_shell_test_api.h"

#include "platform/ui/desktop/desktop_shell.h"

namespace ui {

QWindow* DesktopShellTestApi::qwindow(const DesktopShell& shell) {
  return shell.qwindow();
}

}  // namespace ui
