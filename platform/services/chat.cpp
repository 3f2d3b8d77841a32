/*
 * Stands in for a customer-service chat, answering questions about messages either from a test's
 * script or with an error. Both message queries pass through answer(), which posts the completion
 * to the main queue, so callers don't get their answer inside the call. Whether a script is set
 * decides between messages and error; the started flag only selects which error is given. The open
 * flag and the client information are kept for readers and affect no answer.
 */
#include "platform/services/chat.h"

#include <algorithm>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"

namespace svc {

const QString Chat::kNewMessageNotification = QStringLiteral("ChatServiceDidReceiveNewMessage");
const QString Chat::kEndOfChatNotification = QStringLiteral("ChatServiceDidEndChat");

Chat& Chat::shared() {
  static Chat instance;
  return instance;
}

// The missing start is reported first, so the connection error means that start() was last called
// with a key.
ChatError Chat::currentError() const {
  if (!started_) return {kNotStartedCode, QStringLiteral("the chat service was not started")};
  return {kNotConnectedCode, QStringLiteral("no chat service is connected")};
}

void Chat::start(const QString& appKey,
                 std::function<void(const std::optional<ChatError>&)> completion) {
  started_ = !appKey.isEmpty();
  rt::log(started_ ? rt::LogLevel::Info : rt::LogLevel::Debug,
          started_ ? QStringLiteral("chat: started, but no chat service is connected")
                   : QStringLiteral("chat: not started: no app key configured"));
  if (!completion) return;
  // The error is worked out now and travels with the closure, so a start or reset before the
  // completion runs does not change it.
  rt::dispatch::main(
      [completion = std::move(completion), error = currentError()] { completion(error); });
}

void Chat::open() {
  open_ = true;
  rt::logInfo(QStringLiteral("chat: opened"));
}

void Chat::close() {
  open_ = false;
  rt::logInfo(QStringLiteral("chat: closed"));
}

void Chat::answer(const MessagesCompletion& completion, std::vector<ChatMessage> messages) const {
  if (!completion) return;
  if (!script_) {
    rt::dispatch::main([completion, error = currentError()] { completion({}, error); });
    return;
  }
  rt::dispatch::main(
      [completion, messages = std::move(messages)] { completion(messages, std::nullopt); });
}

void Chat::getUnreadMessages(MessagesCompletion completion) {
  if (!script_) {
    rt::logInfo(QStringLiteral("chat: no unread messages: %1").arg(currentError().description));
    answer(completion, {});
    return;
  }
  rt::logInfo(QStringLiteral("chat: %1 unread messages").arg(script_->unread.size()));
  // Hands over a copy: the script keeps its unread messages, and asking again gives the same ones.
  answer(completion, script_->unread);
}

void Chat::getServerHistoryMessages(const QDateTime& before, int count,
                                    MessagesCompletion completion) {
  if (!script_) {
    rt::logInfo(QStringLiteral("chat: no history: %1").arg(currentError().description));
    answer(completion, {});
    return;
  }
  std::vector<ChatMessage> history;
  for (const ChatMessage& message : script_->earlier) {
    // Strictly earlier: a message created exactly at `before` is left out, so paging back from the
    // oldest message shown does not repeat it.
    if (message.createdOn < before) history.push_back(message);
  }
  // The script may be in any order, and the trimming below relies on the newest being last.
  // Messages of equal time keep their scripted order.
  std::stable_sort(history.begin(), history.end(), [](const ChatMessage& a, const ChatMessage& b) {
    return a.createdOn < b.createdOn;
  });
  // A negative count becomes 0 and yields no messages; cast directly, -1 would turn into a huge
  // size and keep them all.
  const auto kept = static_cast<std::size_t>(std::max(count, 0));
  // Drops from the old end: with 5 messages and a count of 2, the first 3 go and the newest 2
  // remain, still oldest first.
  if (history.size() > kept) history.erase(history.begin(), history.end() - kept);
  rt::logInfo(QStringLiteral("chat: %1 messages of the history").arg(history.size()));
  answer(completion, std::move(history));
}

void Chat::setClientInfo(std::optional<ChatClientInfo> info) {
  // Logged before the move below, while the entries can still be counted.
  rt::logInfo(info ? QStringLiteral("chat: client information of %1 entries kept").arg(info->size())
                   : QStringLiteral("chat: client information cleared"));
  clientInfo_ = std::move(info);
}

void Chat::deliverMessageForTesting(const ChatMessage& message) {
  rt::logInfo(QStringLiteral("chat: new message from an agent"));
  rt::NotificationCenter::defaultCenter().post(kNewMessageNotification, this,
                                               {{QStringLiteral("message"), message}});
}

void Chat::scriptMessagesForTesting(std::vector<ChatMessage> unread,
                                    std::vector<ChatMessage> earlier) {
  script_ = Script{std::move(unread), std::move(earlier)};
}

void Chat::resetForTesting() {
  started_ = false;
  open_ = false;
  clientInfo_.reset();
  script_.reset();
}

}  // namespace svc
