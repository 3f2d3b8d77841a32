#pragma once

#include "app/core/QVNotification.h"

// The deposit flow's own notifications; the flow's container observes both from any sender.
namespace QVFundsNotes {

// Ends the flow: the left hit area over the navigation bar (object its presentation
// controller) and the remittance detail's "完成" (object the step).
inline constexpr QVNotification<void> PayPresentationWillPop{u"QVPayPresentationWillPop"};
// Opens the customer-service chat: the right hit area (object its presentation controller).
inline constexpr QVNotification<void> PayPresentationWillOpenMQ{u"QVPayPresentationWillOpenMQ"};

}  // namespace QVFundsNotes
