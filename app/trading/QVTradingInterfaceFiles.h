#pragma once

#include <QString>

// The trading views built in code in place of interface files, registered in the storyboard
// registry under the files' names by registerAll() (the program calls it once at start; tests
// call it too, any number of times).
namespace QVTradingInterfaceFiles {

inline const QString kTableHeadview = QStringLiteral("QVTransactionTableHeadview");
inline const QString kHandleView = QStringLiteral("QVTransactionHandleView");
inline const QString kCloseWarningView = QStringLiteral("QVPositionCloseWarningView");
inline const QString kTopView = QStringLiteral("QVTransactionTopView");
inline const QString kSegmentView = QStringLiteral("QVTransactionSegmentView");

void registerAll();

}  // namespace QVTradingInterfaceFiles
