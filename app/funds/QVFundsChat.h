#pragma once

namespace ui {
class ViewController;
}

// The customer-service chat as the funds screens open it: the chat's style, the signed-in
// user's client information (absent fields left out) and the unread count stored again.
namespace QVFundsChat {

// From `controller`, in a stack of its own with a close button (the deposit flow's fade
// controller); its end is the chat service's end-of-chat notification.
void presentFrom(ui::ViewController& controller);
// On `controller`'s own navigation stack (the order detail).
void pushOn(ui::ViewController& controller);

}  // namespace QVFundsChat
