#pragma once

// The texts the message lists show for a failed request's status, each list by its own
// table; a status its table does not list shows nothing.
namespace QVMessageErrors {

// The notice lists (system notices, price-alert notices): 403, 404, 406, 410, 500.
void showNoticeErrorCode(int status);
// The conversation list: loading (403, 404, 406, 410, 500) and deleting (403, 404, 500).
void showConversationsErrorCode(int status);
void showDeleteErrorCode(int status);
// The chat: loading the conversation (403, 404, 406, 410, 500).
void showConversationErrorCode(int status);
// The chat's send (400, 403, 404, 422, 500): answers whether the status is one of those.
bool showSendErrorCode(int status);

}  // namespace QVMessageErrors
