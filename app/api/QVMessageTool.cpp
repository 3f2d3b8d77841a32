/*
 * Carries the private message requests: listing messages, sending one, reading a conversation and
 * deleting it. Absent optional arguments are passed to the parameter helpers as they are, so the
 * methods need no checks of their own. Each answer goes to the caller's callbacks and nothing is
 * stored here.
 */
#include "app/api/QVMessageTool.h"

#include "app/api/QVMessage.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"

using QVRequestParams::setIfPresent;

void QVMessageTool::messagesWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                     std::optional<qint64> offset, Success<QVMessages> success,
                                     Failure failure, Completion completion) {
  net::Params parameters;
  // The paging values are optional in this request, unlike the plain numbers the deposit list
  // takes.
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVMessages>(QStringLiteral("/api/v2/messages"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}

void QVMessageTool::messagesTo(std::optional<qint64> receiverID,
                               const std::optional<QString>& content,
                               Success<QVMessageModel> success, Failure failure,
                               Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("receiver_id"), receiverID);
  setIfPresent(parameters, QStringLiteral("content"), content);
  // Sending shares its path with the list and differs by method; the answer is read as one message
  // under "message", not as a list.
  POST<QVMessageModel>(QStringLiteral("/api/v2/messages"), authTokenHeaders(), parameters,
                       std::move(success), std::move(failure), std::move(completion));
}

void QVMessageTool::messagesConversationWithFriendID(std::optional<qint64> friendID,
                                                     Success<QVMessages> success, Failure failure,
                                                     Completion completion) {
  net::Params parameters;
  // The "id" is that of the other party, not of a message.
  setIfPresent(parameters, QStringLiteral("id"), friendID);
  GET<QVMessages>(QStringLiteral("/api/v2/messages/conversation"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}

void QVMessageTool::messagesDestoryConversationWithID(std::optional<qint64> friendID,
                                                      Success<QVModel> success, Failure failure,
                                                      Completion completion) {
  net::Params parameters;
  // Must be the same friend id the conversation was read with, since it alone selects what is
  // deleted.
  setIfPresent(parameters, QStringLiteral("id"), friendID);
  DELETE<QVModel>(QStringLiteral("/api/v2/messages/destroy_conversation"), authTokenHeaders(),
                  parameters, std::move(success), std::move(failure), std::move(completion));
}
