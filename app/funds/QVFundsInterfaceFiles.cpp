/*
 * Registers factories for the funds cells and views under their interface-file names, so that the
 * registry can build them by name. Cells use the local template because they are created with a
 * style and a reuse identifier; plain views use the registry's own factory. Registration has to
 * happen before one of these names is looked up.
 */
#include "app/funds/QVFundsInterfaceFiles.h"

#include "app/funds/QVAccountCards.h"
#include "app/funds/QVAccountTopCell.h"
#include "app/funds/QVDepositDetailTopView.h"
#include "app/funds/QVDepositTimeView.h"
#include "app/funds/QVHandleProgressView.h"
#include "app/funds/QVPayRecordCell.h"
#include "app/funds/QVPayingBottomView.h"
#include "app/funds/QVPaymentCell.h"

namespace QVFundsInterfaceFiles {
namespace {

// `Cell` must offer kReuseIdentifier. The factory captures nothing and creates a new cell each
// time it is called; registering it creates none.
template <class Cell>
QVStoryboardRegistry::ViewFactory cell() {
  return [] {
    return ui::View::create<Cell>(ui::TableViewCellStyle::Default, Cell::kReuseIdentifier);
  };
}

}  // namespace

void registerAll() {
  // The initializer of a local static runs once, even with concurrent callers, so repeated calls
  // to registerAll() register nothing twice.
  static const bool registered = [] {
    auto& registry = QVStoryboardRegistry::shared();
    registry.registerInterfaceFile(kPaymentCell, cell<QVPaymentCell>());
    registry.registerInterfaceFile(kPayRecordCell, cell<QVPayRecordCell>());
    registry.registerInterfaceFile(kAccountTopCell, cell<QVAccountTopCell>());
    registry.registerInterfaceFile(kHandleProgressView,
                                   QVStoryboardRegistry::view<QVHandleProgressView>());
    registry.registerInterfaceFile(kDepositTimeView,
                                   QVStoryboardRegistry::view<QVDepositTimeView>());
    registry.registerInterfaceFile(kBankAccountView,
                                   QVStoryboardRegistry::view<QVBankAccountView>());
    registry.registerInterfaceFile(kAlipayAccountView,
                                   QVStoryboardRegistry::view<QVAlipayAccountView>());
    registry.registerInterfaceFile(kUnionPayAccountView,
                                   QVStoryboardRegistry::view<QVUnionPayAccountView>());
    registry.registerInterfaceFile(kPayingBottomView,
                                   QVStoryboardRegistry::view<QVPayingBottomView>());
    registry.registerInterfaceFile(kDepositDetailTopView,
                                   QVStoryboardRegistry::view<QVDepositDetailTopView>());
    // The value carries no information; it only gives the static something to be initialized with.
    return true;
  }();
  (void)registered;
}

}  // namespace QVFundsInterfaceFiles
