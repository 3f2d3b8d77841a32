#include "platform/services/chat.h"

#include <gtest/gtest.h>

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
  Chat& chat = Chat::shared();
};

TEST_F(ChatTest, StartingAnswersLaterThatNoServiceIsConnected) {
  struct Case {
    QString appKey;
    int expectedCode;
    bool started;
  };
  const Case cases[] = {
      {QString(), Chat::kNotStartedCode, false},
      {QStringLiteral("f3c9a07be215d84c6e0b9f71a2d8c43e"), Chat::kNotConnectedCode, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appKey.toStdString());
    rt::LogCapture log;
    std::optional<std::optional<ChatError>> answer;
    chat.start(c.appKey, [&](const std::optional<ChatError>& error) { answer = error; });
    EXPECT_FALSE(answer) << "never inside the call";
    ASSERT_TRUE(rt::runUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value()) << "no success without a chat service";
    EXPECT_EQ((*answer)->code, c.expectedCode);
    EXPECT_EQ(chat.isStarted(), c.started);
    if (!c.appKey.isEmpty()) EXPECT_FALSE(log.contains(c.appKey));
  }
}

TEST_F(ChatTest, UnreadMessagesAreNoneWithTheReasonAndArriveLater) {
  chat.start(QStringLiteral("f3c9a07be215d84c6e0b9f71a2d8c43e"));
  bool answered = false;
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
  rt::NotificationCenter::defaultCenter().addObserver(
      owner, Chat::kNewMessageNotification, nullptr, [&](const rt::Notification& note) {
        sender = note.object;
        const auto message = rt::userInfoValue<ChatMessage>(note.userInfo, "message");
        seen.push_back(message ? message->content : QStringLiteral("<none>"));
      });
  chat.deliverMessageForTesting({QStringLiteral("您好，请问有什么可以帮您？"), {}});
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("您好，请问有什么可以帮您？")});
  EXPECT_EQ(sender, &chat);
}

}  // namespace
