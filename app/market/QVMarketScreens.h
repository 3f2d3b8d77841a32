#pragma once

// The market's screens other subsystems open by class name, registered in the screen table
// (QVScreens): "QVSearchProductViewController" and "QVRemindSettingViewController" (given the
// product; titled "提醒设置"). The program calls it once at start.
namespace QVMarketScreens {

void registerAll();

}  // namespace QVMarketScreens
