#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;
struct QVMessages;
struct QVMessageModel;

// Private messages: the conversations, one conversation, sending and deleting. Every request
// carries the token.
class QVMessageTool : public QVBaseTool {
 public:
  static void messagesWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                               std::optional<qint64> offset, Success<QVMessages> success,
                               Failure failure, Completion completion);
  static void messagesTo(std::optional<qint64> receiverID, const std::optional<QString>& content,
                         Success<QVMessageModel> success, Failure failure, Completion completion);
  static void messagesConversationWithFriendID(std::optional<qint64> friendID,
                                               Success<QVMessages> success, Failure failure,
                                               Completion completion);
  // Deletes the whole conversation with that user (the partner's user id, not a message id).
  static void messagesDestoryConversationWithID(std::optional<qint64> friendID,
                                                Success<QVModel> success, Failure failure,
                                                Completion completion);
};
