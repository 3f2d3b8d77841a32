#pragma once

// The trading subsystem's part of the program's start.
namespace QVTradingScreens {

// The trading interface files, the position-change bar of the realtime feed, and the screens
// other subsystems open by class name: "QVTransactionViewController" (the tab) and
// "QVTransactionDetailViewController" (given the holding).
void registerAll();

// Until the community subsystem is built: the master page is a stand-in that shows what it was
// given (QVStandInScreen). A name already registered is left as it is; the program calls it
// after every other registration.
void registerStandIns();

}  // namespace QVTradingScreens
