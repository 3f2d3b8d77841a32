#pragma once

#include <QString>

// The interface files of the core widgets in QVStoryboardRegistry.
namespace CoreWidgetInterfaceFiles {

inline const QString kInvideBottomView = QStringLiteral("QVInvideBottomView");

// Registers them; the program calls it once at start, tests before they load one. Later calls
// do nothing.
void registerAll();

}  // namespace CoreWidgetInterfaceFiles
