#pragma once

// Stand-ins the program registers in the screen table for screens of subsystems not built yet:
// "QVMarketDetialViewController" shows the product's name and id it was opened with.
namespace QVPlaceholderScreens {

void registerAll();

}  // namespace QVPlaceholderScreens
