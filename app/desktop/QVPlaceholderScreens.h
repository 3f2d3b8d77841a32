#pragma once

// Stand-ins the program registers in the screen table for screens of subsystems not built yet
// (a name already registered keeps its screen):
// "QVMarketDetialViewController" shows the product's name and id it was opened with;
// "QVLoginViewController" signs in with a name and a password.
namespace QVPlaceholderScreens {

void registerAll();

}  // namespace QVPlaceholderScreens
