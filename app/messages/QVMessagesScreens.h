#pragma once

// The messages' screens, registered in the screen table (QVScreens) under their class names:
// the message centre, the trade messages (titled by the opener), the chat (`user`,
// `isPresent`), the conversations, the system notices, the notification-centre pager and the
// price-alert notices (titled "报价提醒" unless the opener titles them). The program calls it
// once at start.
namespace QVMessagesScreens {

void registerAll();

}  // namespace QVMessagesScreens
