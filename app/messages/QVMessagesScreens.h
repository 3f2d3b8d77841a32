#pragma once

// The messages' screens other subsystems open by class name, registered in the screen table
// (QVScreens): "QVSubscribePricesViewController" (titled "报价提醒"). The program calls it once
// at start.
namespace QVMessagesScreens {

void registerAll();

}  // namespace QVMessagesScreens
