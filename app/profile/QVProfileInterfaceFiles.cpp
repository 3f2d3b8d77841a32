/*
 * Registers a factory for each of the mine page's header, footer and cell, so that the registry
 * can build them by interface file name.
 */
#include "app/profile/QVProfileInterfaceFiles.h"

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/profile/QVMineCell.h"
#include "app/profile/QVMineTableFooterView.h"
#include "app/profile/QVMineTableHeaderView.h"

namespace QVProfileInterfaceFiles {

void registerAll() {
  // The initialiser of a function-local static runs once, even with concurrent callers, so
  // repeated calls register nothing twice.
  static const bool registered = [] {
    auto& registry = QVStoryboardRegistry::shared();
    registry.registerInterfaceFile(kMineTableHeaderView,
                                   QVStoryboardRegistry::view<QVMineTableHeaderView>());
    registry.registerInterfaceFile(kMineTableFooterView,
                                   QVStoryboardRegistry::view<QVMineTableFooterView>());
    registry.registerInterfaceFile(kMineCell, [] {
      return ui::View::create<QVMineCell>(ui::TableViewCellStyle::Default, QVMineCell::kIdentifier);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace QVProfileInterfaceFiles
