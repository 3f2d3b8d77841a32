#pragma once

// The trading subsystem's part of the program's start.
namespace QVTradingScreens {

// The trading interface files, the position-change bar of the realtime feed, and the screens
// other subsystems open by class name: "QVTransactionViewController" (the tab) and
// "QVTransactionDetailViewController" (given the holding).
void registerAll();

// Until the chat is built: "QVChatViewController" is a stand-in that shows whom it was opened
// for (QVStandInScreen). A name already registered is left as it is.
void registerStandIns();

}  // namespace QVTradingScreens
