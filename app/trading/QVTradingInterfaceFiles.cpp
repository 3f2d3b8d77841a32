/*
 * Fills the storyboard registry with a factory for each trading view built in code, so that the
 * views can be loaded by file name.
 */
#include "app/trading/QVTradingInterfaceFiles.h"

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/trading/QVTradingSmallViews.h"
#include "app/trading/QVTransactionSegmentView.h"
#include "app/trading/QVTransactionTopView.h"

namespace QVTradingInterfaceFiles {

void registerAll() {
  // The static's initializer runs on the first call only, and C++ makes concurrent first calls
  // wait for it, so repeated calls register nothing twice. The bool exists just to carry that
  // initializer.
  static const bool registered = [] {
    auto& registry = QVStoryboardRegistry::shared();
    registry.registerInterfaceFile(kTableHeadview,
                                   QVStoryboardRegistry::view<QVTransactionTableHeadview>());
    registry.registerInterfaceFile(kHandleView,
                                   QVStoryboardRegistry::view<QVTransactionHandleView>());
    registry.registerInterfaceFile(kCloseWarningView,
                                   QVStoryboardRegistry::view<QVPositionCloseWarningView>());
    registry.registerInterfaceFile(kTopView, QVStoryboardRegistry::view<QVTransactionTopView>());
    registry.registerInterfaceFile(kSegmentView,
                                   QVStoryboardRegistry::view<QVTransactionSegmentView>());
    return true;
  }();
  (void)registered;
}

}  // namespace QVTradingInterfaceFiles
