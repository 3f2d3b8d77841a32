#include "platform/services/chat.h"

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"

namespace svc {

const QString Chat::kNewMessageNotification = QStringLiteral("ChatServiceDidReceiveNewMessage");

Chat& Chat::shared() {
  static Chat instance;
  return instance;
}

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

void Chat::getUnreadMessages(
    std::function<void(const std::vector<ChatMessage>&, const std::optional<ChatError>&)>
        completion) {
  rt::logInfo(QStringLiteral("chat: no unread messages: %1").arg(currentError().description));
  if (!completion) return;
  rt::dispatch::main(
      [completion = std::move(completion), error = currentError()] { completion({}, error); });
}

void Chat::setClientInfo(std::optional<ChatClientInfo> info) {
  rt::logInfo(info ? QStringLiteral("chat: client information of %1 entries kept").arg(info->size())
                   : QStringLiteral("chat: client information cleared"));
  clientInfo_ = std::move(info);
}

void Chat::deliverMessageForTesting(const ChatMessage& message) {
  rt::logInfo(QStringLiteral("chat: new message from an agent"));
  rt::NotificationCenter::defaultCenter().post(kNewMessageNotification, this,
                                               {{QStringLiteral("message"), message}});
}

void Chat::resetForTesting() {
  started_ = false;
  open_ = false;
  clientInfo_.reset();
}

}  // namespace svc
