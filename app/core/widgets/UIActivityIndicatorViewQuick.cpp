/*
 * Changes animation and visibility together, so callers need a single call to switch a busy
 * indicator on or off.
 */
#include "app/core/widgets/UIActivityIndicatorViewQuick.h"

#include "platform/ui/controls/activity_indicator_view.h"

namespace UIActivityIndicatorViewQuick {

void start(ui::ActivityIndicatorView& indicator) {
  indicator.startAnimating();
  indicator.setHidden(false);
}

void stop(ui::ActivityIndicatorView& indicator) {
  indicator.stopAnimating();
  indicator.setHidden(true);
}

}  // namespace UIActivityIndicatorViewQuick
