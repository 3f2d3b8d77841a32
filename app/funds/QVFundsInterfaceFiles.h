#pragma once

#include <QString>
#include <memory>

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "platform/ui/containers/table_view_cell.h"

// The funds views built in code in place of interface files, registered in the storyboard
// registry under the files' names by registerAll() (the program calls it once at start; tests
// call it too, any number of times).
namespace QVFundsInterfaceFiles {

inline const QString kPaymentCell = QStringLiteral("QVPaymentCell");
inline const QString kPayRecordCell = QStringLiteral("QVPayRecordCell");
inline const QString kHandleProgressView = QStringLiteral("QVHandleProgressView");
inline const QString kDepositTimeView = QStringLiteral("QVDepositTimeView");
inline const QString kBankAccountView = QStringLiteral("QVBankAccountView");
inline const QString kAlipayAccountView = QStringLiteral("QVAlipayAccountView");
inline const QString kUnionPayAccountView = QStringLiteral("QVUnionPayAccountView");
inline const QString kPayingBottomView = QStringLiteral("QVPayingBottomView");
inline const QString kDepositDetailTopView = QStringLiteral("QVDepositDetailTopView");
inline const QString kAccountTopCell = QStringLiteral("QVAccountTopCell");

void registerAll();

// The view of the file `name`; a file nobody registered is built in code all the same (logged
// by the registry).
template <class T>
std::shared_ptr<T> load(const QString& name) {
  if (auto loaded = QVStoryboardRegistry::shared().loadInterfaceFile<T>(name)) return loaded;
  if constexpr (requires { T::kReuseIdentifier; })
    return ui::View::create<T>(ui::TableViewCellStyle::Default, T::kReuseIdentifier);
  else
    return ui::View::create<T>();
}

}  // namespace QVFundsInterfaceFiles
