#pragma once

#include <memory>
#include <vector>

#include "app/api/QVUser.h"
#include "app/core/QVModel.h"

// A private message, or the head of one message-centre category.
struct QVMessage : QVModel {
  std::optional<qint64> id;
  std::optional<QString> content;
  bool read = false;
  std::optional<QString> created_at;
  std::shared_ptr<QVUser> participant;  // the other party of a conversation
  std::shared_ptr<QVUser> sender;
  std::shared_ptr<QVUser> receiver;
  // Message-centre category: "order", "message", "notification" or "subscribe".
  std::optional<QString> category;
  std::optional<qint64> unread_count;
};
BOOST_DESCRIBE_STRUCT(QVMessage, (QVModel),
                      (id, content, read, created_at, participant, sender, receiver, category,
                       unread_count))

struct QVMessages : QVModel {
  std::vector<std::shared_ptr<QVMessage>> messages;
};
BOOST_DESCRIBE_STRUCT(QVMessages, (QVModel), (messages))

struct QVMessageModel : QVModel {
  std::shared_ptr<QVMessage> message;
};
BOOST_DESCRIBE_STRUCT(QVMessageModel, (QVModel), (message))
