#pragma once

// The trading subsystem's part of the program's start.
namespace QVTradingScreens {

// The trading interface files, the position-change bar of the realtime feed, and the screens
// other subsystems open by class name: "QVTransactionViewController" (the tab) and
// "QVTransactionDetailViewController" (given the holding).
void registerAll();

// Until the funds subsystem is built: the deposit screen and the fund records are stand-ins
// that show what they were given (QVStandInScreen). A name already registered is left as it is.
void registerStandIns();

}  // namespace QVTradingScreens
