/*
 * Registers the view class for the bottom view's interface file under its name.
 */
#include "app/core/widgets/CoreWidgetInterfaceFiles.h"

#include "app/core/widgets/QVInvideBottomView.h"
#include "app/core/widgets/QVStoryboardRegistry.h"

namespace CoreWidgetInterfaceFiles {

void registerAll() {
  // The static's initialiser runs on the first call only, even with concurrent callers.
  static const bool registered = [] {
    QVStoryboardRegistry::shared().registerInterfaceFile(
        kInvideBottomView, QVStoryboardRegistry::view<QVInvideBottomView>());
    return true;
  }();
  (void)registered;
}

}  // namespace CoreWidgetInterfaceFiles
