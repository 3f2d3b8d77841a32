#pragma once

// The trading subsystem's part of the program's start.
namespace QVTradingScreens {

// The trading interface files, the position-change bar of the realtime feed, and the screens
// other subsystems open by class name: "QVTransactionViewController" (the tab) and
// "QVTransactionDetailViewController" (given the holding).
void registerAll();

}  // namespace QVTradingScreens
