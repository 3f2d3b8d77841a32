/*
 * Checks a chat service with no connection behind it: requests are answered later, through the
 * event loop, with an error code that gives the reason, while the open state, client information
 * and new-message notices work locally. Once a test scripts a conversation, the same requests
 * return its messages without an error until the next reset. The fixture resets the shared service
 * around each test, and answerOf turns a deferred answer into a plain return value.
 */
#include "platform/services/chat.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"

namespace {

using svc::Chat;
using svc::ChatError;
using svc::ChatMessage;

class ChatTest : public ::testing::Test {
 protected:
  ChatTest() { chat.resetForTesting(); }
  ~ChatTest() override { chat.resetForTesting(); }

  // Copies of both arguments of a completion, so a test can check them after the callback has
  // returned.
  struct Answer {
    std::vector<ChatMessage> messages;
    std::optional<ChatError> error;
  };
  // Waits for the answer of the call `ask` makes with the completion it is given.
  static Answer answerOf(const std::function<void(Chat::MessagesCompletion)>& ask) {
    // The optional tells "not answered yet" from an answer with no messages and no error. The
    // completion writes to this local by reference, so the function waits for it before returning.
    std::optional<Answer> answer;
    ask([&](const std::vector<ChatMessage>& messages, const std::optional<ChatError>& error) {
      answer = Answer{messages, error};
    });
    EXPECT_FALSE(answer) << "never inside the call";
    EXPECT_TRUE(rt::runUntil([&] { return answer.has_value(); }));
    // If the wait runs out, the failure is already recorded and an empty answer lets the calling
    // test carry on without reading an unset optional.
    return answer.value_or(Answer{});
  }
  static QStringList contentsOf(const std::vector<ChatMessage>& messages) {
    QStringList contents;
    for (const ChatMessage& message : messages)
      contents << message.content;
    return contents;
  }

  Chat& chat = Chat::shared();
};

TEST_F(ChatTest, StartingAnswersLaterThatNoServiceIsConnected) {
  struct Case {
    QString appKey;
    int expectedCode;
    bool started;
  };
  // The order matters because the service is not reset between rounds: the empty key must come
  // first, while nothing has been started. The second key counts as started even though its answer
  // is still an error.
  const Case cases[] = {
      {QString(), Chat::kNotStartedCode, false},
      {QStringLiteral("f3c9a07be215d84c6e0b9f71a2d8c43e"), Chat::kNotConnectedCode, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appKey.toStdString());
    rt::LogCapture log;
    // Two layers: the outer one is empty until the completion runs, the inner one would be empty
    // if the start had succeeded.
    std::optional<std::optional<ChatError>> answer;
    chat.start(c.appKey, [&](const std::optional<ChatError>& error) { answer = error; });
    EXPECT_FALSE(answer) << "never inside the call";
    ASSERT_TRUE(rt::runUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value()) << "no success without a chat service";
    EXPECT_EQ((*answer)->code, c.expectedCode);
    EXPECT_EQ(chat.isStarted(), c.started);
    // The empty key is left out because a search for an empty string finds a match in any text.
    if (!c.appKey.isEmpty()) EXPECT_FALSE(log.contains(c.appKey));
  }
}

TEST_F(ChatTest, UnreadMessagesAreNoneWithTheReasonAndArriveLater) {
  chat.start(QStringLiteral("f3c9a07be215d84c6e0b9f71a2d8c43e"));
  bool answered = false;
  // Filled beforehand, so that finding it empty later proves the completion passed an empty list
  // and not merely that nothing touched the variable.
  std::vector<ChatMessage> messages{{QStringLiteral("stale"), {}}};
  std::optional<ChatError> error;
  chat.getUnreadMessages(
      [&](const std::vector<ChatMessage>& unread, const std::optional<ChatError>& failure) {
        answered = true;
        messages = unread;
        error = failure;
      });
  EXPECT_FALSE(answered);
  ASSERT_TRUE(rt::runUntil([&] { return answered; }));
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, Chat::kNotConnectedCode);
}

TEST_F(ChatTest, OpenCloseAndClientInformationAreKeptWithoutPersonalDataInTheLog) {
  rt::LogCapture log;
  chat.open();
  EXPECT_TRUE(chat.isOpen());
  chat.close();
  EXPECT_FALSE(chat.isOpen());

  const svc::ChatClientInfo info{{QStringLiteral("name"), QStringLiteral("demo")},
                                 {QStringLiteral("comment"), QStringLiteral("10001")},
                                 {QStringLiteral("tel"), QStringLiteral("13800138000")},
                                 {QStringLiteral("avatar"), QStringLiteral("https://img/a.jpg")},
                                 {QStringLiteral("email"), QStringLiteral("demo@qq.com")},
                                 {QStringLiteral("source"), QStringLiteral("iOS客户端")}};
  chat.setClientInfo(info);
  ASSERT_TRUE(chat.clientInfo());
  EXPECT_EQ(*chat.clientInfo(), info);
  // The log gives the number of entries instead of their contents, which are kept unchanged in
  // clientInfo.
  EXPECT_TRUE(log.contains("6 entries"));
  for (const char* personal : {"13800138000", "demo@qq.com", "10001"})
    EXPECT_FALSE(log.contains(QLatin1String(personal))) << personal;

  chat.setClientInfo(std::nullopt);
  EXPECT_FALSE(chat.clientInfo());
  EXPECT_TRUE(log.contains("client information cleared"));
}

TEST_F(ChatTest, ANewMessageIsAnnouncedWithTheServiceAsSender) {
  auto owner = std::make_shared<int>();
  std::vector<QString> seen;
  const void* sender = nullptr;
  // With null given for the sender, the observer still receives the note from chat, so the test
  // can check afterwards who sent it.
  rt::NotificationCenter::defaultCenter().addObserver(
      owner, Chat::kNewMessageNotification, nullptr, [&](const rt::Notification& note) {
        sender = note.object;
        const auto message = rt::userInfoValue<ChatMessage>(note.userInfo, "message");
        // A message that is missing or has another type becomes a visible marker, so the
        // comparison fails plainly and no empty optional is read.
        seen.push_back(message ? message->content : QStringLiteral("<none>"));
      });
  chat.deliverMessageForTesting({QStringLiteral("您好，请问有什么可以帮您？"), {}});
  // Checked without running the event loop: unlike the completions, observers have been called by
  // the time the delivery returns.
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("您好，请问有什么可以帮您？")});
  EXPECT_EQ(sender, &chat);
}

TEST_F(ChatTest, TheHistoryIsNoneWithTheReasonUntilATestScriptsTheConversation) {
  const QDateTime now = QDateTime::fromString(QStringLiteral("2024-03-01T10:00:00Z"), Qt::ISODate);
  const auto history = [&](int count) {
    return answerOf([&](Chat::MessagesCompletion completion) {
      chat.getServerHistoryMessages(now, count, std::move(completion));
    });
  };
  const Answer none = history(1);
  EXPECT_TRUE(none.messages.empty());
  ASSERT_TRUE(none.error);
  // This test never calls start, so the reason differs from the not-connected code that a started
  // service gives.
  EXPECT_EQ(none.error->code, Chat::kNotStartedCode);

  const ChatMessage picture{QString(), now.addSecs(-30), 1};
  // The first list holds the unread messages, the second the history. The history is out of order
  // on purpose and includes one message at the given time and one after it, neither of which may
  // be returned.
  chat.scriptMessagesForTesting({picture}, {{QStringLiteral("c"), now.addSecs(-10), 0},
                                            {QStringLiteral("a"), now.addSecs(-300), 0},
                                            {QStringLiteral("later"), now.addSecs(60), 4},
                                            {QStringLiteral("at now"), now, 0},
                                            {QStringLiteral("b"), now.addSecs(-200), 5}});
  // The script alone is enough for an answer without an error; the service has still not been
  // started.
  const Answer unread = answerOf(
      [&](Chat::MessagesCompletion completion) { chat.getUnreadMessages(std::move(completion)); });
  EXPECT_FALSE(unread.error);
  ASSERT_EQ(unread.messages.size(), 1u);
  EXPECT_EQ(unread.messages[0].contentType, 1u);
  EXPECT_EQ(unread.messages[0].createdOn, picture.createdOn);

  struct Case {
    int count;
    QStringList contents;  // oldest first
  };
  // The count picks the newest messages strictly before the given time, which are then returned
  // oldest first. Three qualify: c at 10 seconds before, b at 200 and a at 300. A count of 2 picks
  // c and b and returns b, c; 10 returns all three; zero and negative counts give an empty list,
  // not an error.
  const Case cases[] = {
      {1, {QStringLiteral("c")}},
      {2, {QStringLiteral("b"), QStringLiteral("c")}},
      {10, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
      {0, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const Answer answer = history(c.count);
    EXPECT_FALSE(answer.error);
    EXPECT_EQ(contentsOf(answer.messages), c.contents);
  }
  // The first of the two is b, the older one, which was scripted with content type 5.
  EXPECT_EQ(history(2).messages.at(0).contentType, 5u) << "each message keeps its content type";

  chat.resetForTesting();
  EXPECT_TRUE(history(1).error) << "a reset forgets the script";
}

}  // namespace
