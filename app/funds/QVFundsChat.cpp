/*
 * Opens the customer chat either presented or pushed, handing over the client information before
 * the chat screen is made.
 */
#include "app/funds/QVFundsChat.h"

#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"

namespace QVFundsChat {
namespace {

// Built afresh at each opening, so a change of the signed-in user is picked up the next time.
void setClientInfo() {
  svc::Chat::shared().setClientInfo(QVCustomerChat::clientInfoOfSignedInUser());
}

}  // namespace

void presentFrom(ui::ViewController& controller) {
  setClientInfo();
  svc::ChatViewManager(QVCustomerChat::style()).presentChatViewController(controller);
  MsgCalculate::updateMessageCount(0);
}

void pushOn(ui::ViewController& controller) {
  setClientInfo();
  svc::ChatViewManager(QVCustomerChat::style()).pushChatViewController(controller);
}

}  // namespace QVFundsChat
