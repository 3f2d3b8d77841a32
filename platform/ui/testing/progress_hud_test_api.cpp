/*
 * Forwards to the HUD's own reset, keeping no state here.
 */
#include "platform/ui/testing/progress_hud_test_api.h"

#include "platform/ui/hud/progress_hud.h"

namespace ui {

void ProgressHUDTestApi::reset() {
  ProgressHUD::reset();
}

}  // namespace ui
