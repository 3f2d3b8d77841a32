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
  // What the message holds, by the service's codes: 0 text, 1 picture, 2 voice, 3 file, 4 text,
  // 5 rich article; the service may send others.
  unsigned contentType = 0;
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
// question it is asked fails with kNotConnectedCode and no messages, unless a test scripted the
// messages (scriptMessagesForTesting). Answers arrive on a later pass of the main loop, never
// inside the call. The app key is kept in memory and never logged; client information is logged
// by its number of entries only, messages by their number only. Main thread only.
class Chat {
 public:
  static Chat& shared();

  static constexpr int kNotStartedCode = 1;    // started without an app key
  static constexpr int kNotConnectedCode = 2;  // no chat service on this machine

  // Posted on rt::NotificationCenter::defaultCenter() for every new message from an agent,
  // with the service as sender and the ChatMessage under "message".
  static const QString kNewMessageNotification;
  // Posted on rt::NotificationCenter::defaultCenter(), with the service as sender, when a chat
  // screen closes (ChatViewController: popped off its stack, or its stack dismissed).
  static const QString kEndOfChatNotification;

  using MessagesCompletion = std::function<void(const std::vector<ChatMessage>& messages,
                                                const std::optional<ChatError>& error)>;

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

  // The messages that came while nobody looked: none, with the error saying why; the scripted
  // unread messages without an error.
  void getUnreadMessages(MessagesCompletion completion);
  // The conversation's history on the service: the newest `count` messages created before
  // `before`, oldest first. None, with the error saying why; of the scripted earlier messages
  // those, without an error.
  void getServerHistoryMessages(const QDateTime& before, int count, MessagesCompletion completion);

  // The client information for the chat screens; nothing clears it.
  void setClientInfo(std::optional<ChatClientInfo> info);
  const std::optional<ChatClientInfo>& clientInfo() const { return clientInfo_; }

  // Test entry: a new message from an agent, announced by kNewMessageNotification.
  void deliverMessageForTesting(const ChatMessage& message);

  // Test entry: from now on the service answers as if connected, with `unread` as the unread
  // messages and `earlier` as the conversation's history (in any order).
  void scriptMessagesForTesting(std::vector<ChatMessage> unread, std::vector<ChatMessage> earlier);

  // Back to the state of launch: stopped, closed, no client information, nothing scripted.
  void resetForTesting();

 private:
  Chat() = default;
  struct Script {
    std::vector<ChatMessage> unread;
    std::vector<ChatMessage> earlier;
  };

  ChatError currentError() const;
  // Hands `messages` (without an error) when a script is set, else none with the current error.
  void answer(const MessagesCompletion& completion, std::vector<ChatMessage> messages) const;

  bool started_ = false;
  bool open_ = false;
  std::optional<ChatClientInfo> clientInfo_;
  std::optional<Script> script_;
};

}  // namespace svc
