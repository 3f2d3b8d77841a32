#pragma once

#include <QString>

// The mine page's views built in code in place of interface files, registered in the storyboard
// registry under the files' names by registerAll() (the program calls it once at start through
// QVProfileScreens; tests call it too, any number of times).
namespace QVProfileInterfaceFiles {

inline const QString kMineTableHeaderView = QStringLiteral("QVMineTableHeaderView");
inline const QString kMineTableFooterView = QStringLiteral("QVMineTableFooterView");
inline const QString kMineCell = QStringLiteral("QVMineCell");

void registerAll();

}  // namespace QVProfileInterfaceFiles
