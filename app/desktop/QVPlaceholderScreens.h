#pragma once

// Stand-ins the program registers in the screen table for screens of subsystems not built yet:
// "QVLoginViewController" signs in with a name and a password. (The product detail screen's
// stand-in is the trading panels' host, QVTradingScreens::registerStandIns.)
namespace QVPlaceholderScreens {

void registerAll();

}  // namespace QVPlaceholderScreens
