#pragma once

// The product detail subsystem's screens in the screen table.
namespace QVDetailScreens {

// Registers "QVMarketDetialViewController", made with the opener's product and hiding the tab
// bar while pushed.
void registerAll();

}  // namespace QVDetailScreens
