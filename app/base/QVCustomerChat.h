#pragma once

#include <QString>
#include <optional>

#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_manager.h"

struct QVUser;

// What the app hands the customer-service chat wherever it opens it.
namespace QVCustomerChat {

// User-defaults flag: the customer-service chat is open (the message centre sets it, the shell
// clears it at launch), so its new messages do not count as unread.
inline const QString kEnterMQ = QStringLiteral("enterMQ");

// The chat screen's look: white buttons and bar tint, the app red for the bar and for the
// client's own messages.
svc::ChatViewStyle style();

// The client information from a sign-in record: "name", "comment" (the user id as decimal
// text), "tel", "avatar", "email" and "source" ("iOS客户端"). A field the record lacks is left
// out; "source" is always there.
svc::ChatClientInfo clientInfoFromUser(const QVUser& user);

// The stored sign-in record's client information while someone is signed in; none (which
// clears the chat's) while nobody is.
std::optional<svc::ChatClientInfo> clientInfoOfSignedInUser();

}  // namespace QVCustomerChat
