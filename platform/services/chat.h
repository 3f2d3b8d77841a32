#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace svc {

// One message of the customer-service chat.
struct ChatMessage {
  QString content;
  QDateTime createdOn;
};

// Why the chat service could not do what was asked.
struct ChatError {
  int code = 0;
  QString description;
};

// The client information the chat service shows its agents: "name", "comment", "tel",
// "avatar", "email", "source".
using ChatClientInfo = std::map<QString, QString>;

// The customer-service chat service. No chat service is connected on this machine: the local
// implementation records what the app hands it and writes one log line per operation, and every
// question it is asked fails with kNotConnectedCode and no messages. Answers arrive on a later
// pass of the main loop, never inside the call. The app key is kept in memory and never logged;
// client information is logged by its number of entries only. Main thread only.
class Chat {
 public:
  static Chat& shared();

  static constexpr int kNotStartedCode = 1;    // started without an app key
  static constexpr int kNotConnectedCode = 2;  // no chat service on this machine

  // Posted on rt::NotificationCenter::defaultCenter() for every new message from an agent,
  // with the service as sender and the ChatMessage under "message".
  static const QString kNewMessageNotification;

  // Starts the service with its app key; `completion(error)` answers the outcome: always an
  // error here (kNotStartedCode without a key, else kNotConnectedCode).
  void start(const QString& appKey,
             std::function<void(const std::optional<ChatError>&)> completion = nullptr);
  bool isStarted() const { return started_; }

  // The app entering the foreground and the background: the service's connection opens and
  // closes.
  void open();
  void close();
  bool isOpen() const { return open_; }

  // The messages that came while nobody looked: none, with the error saying why.
  void getUnreadMessages(std::function<void(const std::vector<ChatMessage>& messages,
                                            const std::optional<ChatError>& error)>
                             completion);

  // The client information for the chat screens; nothing clears it.
  void setClientInfo(std::optional<ChatClientInfo> info);
  const std::optional<ChatClientInfo>& clientInfo() const { return clientInfo_; }

  // Test entry: a new message from an agent, announced by kNewMessageNotification.
  void deliverMessageForTesting(const ChatMessage& message);

  // Back to the state of launch: stopped, closed, no client information.
  void resetForTesting();

 private:
  Chat() = default;
  ChatError currentError() const;

  bool started_ = false;
  bool open_ = false;
  std::optional<ChatClientInfo> clientInfo_;
};

}  // namespace svc
