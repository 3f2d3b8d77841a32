// Private messages on the broker: the conversation's order, the push of each message to its
// receiver's alias, and the traders' answers.
#include "tools/broker/messages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/json/object.hpp>
#include <string>
#include <thread>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

constexpr long long kGoldenBull = 10002;  // 金牛先生

class MessagesTest : public BrokerFixture {
 protected:
  // The events of the push stream of `alias` read with `token` until `events` "put" events
  // came; the status when refused.
  struct Streamed {
    int status = 0;
    std::string text;
  };
  Streamed readPushes(const std::string& alias, const std::string& token, int events) {
    Streamed streamed;
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Access-Token", token);
    const auto result = client.Get("/push/" + alias, headers, [&](const char* data, std::size_t n) {
      streamed.text.append(data, n);
      int seen = 0;
      for (std::size_t at = streamed.text.find("event: put"); at != std::string::npos;
           at = streamed.text.find("event: put", at + 1))
        ++seen;
      return seen < events;
    });
    streamed.status = result ? result->status : 0;
    if (!result && result.error() == httplib::Error::Canceled) streamed.status = 200;
    return streamed;
  }

  long long unreadFrom(long long sender) {
    long long unread = 0;
    server.withStore([&](broker::Store& store) {
      for (const auto& message : store.records.messages)
        if (message.sender_id == sender && message.receiver_id == demoId && !message.read) ++unread;
    });
    return unread;
  }
};

TEST_F(MessagesTest, OnlyTheAliasOwnTokenOpensItsPushes) {
  const auto member = signIn("nophone");
  struct Case {
    std::string alias;
    std::string token;
    int status;
  };
  const Case cases[] = {
      {std::to_string(demoId), "", 401},
      {std::to_string(demoId), "wrong", 401},
      {std::to_string(demoId), member.token, 403},
      {std::to_string(member.id), demoToken, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alias + " " + c.token);
    EXPECT_EQ(readPushes(c.alias, c.token, 1).status, c.status);
  }
  EXPECT_EQ(readPushes(std::to_string(demoId), demoToken, 1).status, 200);
}

TEST_F(MessagesTest, AMessageIsPushedToItsReceiverAsTheAppReadsIt) {
  std::atomic<bool> done = false;
  Streamed streamed;
  std::thread reader([&] {
    streamed = readPushes(std::to_string(demoId), demoToken, 2);
    done = true;
  });
  ASSERT_TRUE([&] {
    for (int i = 0; i < 500 && server.pushStreamCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return server.pushStreamCount() == 1;
  }());
  server.postMessage(kGoldenBull, demoId, "明天见");
  reader.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(unreadFrom(kGoldenBull), 2) << "the demo's unread one and this";

  // The first event is what was kept before; the second carries the notification.
  const std::string data = streamed.text.substr(streamed.text.rfind("data: ") + 6);
  const auto put = jsonOf(data.substr(0, data.find('\n')));
  const auto payload = put.at("data").at("payload").as_object();
  EXPECT_EQ(payload.at("type"), "message");
  EXPECT_EQ(payload.at("aps").at("alert"), "金牛先生: 明天见");
  EXPECT_EQ(payload.at("sender").at("id"), kGoldenBull);
  const auto message = payload.at("message").as_object();
  EXPECT_EQ(message.at("content"), "明天见");
  EXPECT_EQ(message.at("sender").at("name"), "金牛先生");
  EXPECT_EQ(message.at("read"), false);
}

TEST_F(MessagesTest, TheMessageSwitchDecidesWhetherAMessageIsPushed) {
  server.withStore([](broker::Store& store) { store.records.profile.message_switch = false; });
  int pushed = 0;
  server.withStore([&](broker::Store& store) {
    store.push = [&](long long, const boost::json::object&) { ++pushed; };
  });
  server.postMessage(kGoldenBull, demoId, "不推送");
  EXPECT_EQ(pushed, 0);
  server.withStore([](broker::Store& store) { store.records.profile.message_switch = true; });
  server.postMessage(kGoldenBull, demoId, "推送");
  EXPECT_EQ(pushed, 1);
  server.postMessage(demoId, kGoldenBull, "traders take no pushes");
  EXPECT_EQ(pushed, 1);
}

TEST_F(MessagesTest, TheConversationComesNewestFirstAndIsReadOnceServed) {
  server.postMessage(kGoldenBull, demoId, "最新的一条");
  ASSERT_EQ(unreadFrom(kGoldenBull), 2);
  const auto answer = get("/api/v2/messages/conversation?id=10002", demoToken);
  ASSERT_EQ(answer->status, 200);
  const auto messages = jsonOf(answer).at("messages").as_array();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.front().at("content"), "最新的一条");
  EXPECT_EQ(messages.back().at("content"), "你好，黄金这波怎么看？") << "the demo's first";
  EXPECT_EQ(unreadFrom(kGoldenBull), 0);
}

TEST_F(MessagesTest, ATraderAnswersAMessageAFewSecondsLater) {
  double now = brokertest::kNow;
  server.withStore([&](broker::Store& store) { store.clock = [&] { return now; }; });
  ASSERT_EQ(
      post("/api/v2/messages", "receiver_id=10002&content=%E4%BD%A0%E5%A5%BD", demoToken)->status,
      201);
  EXPECT_EQ(server.answerDueMessages(), 0u);
  now += broker::kAnswerDelay - 1;
  EXPECT_EQ(server.answerDueMessages(), 0u);
  now += 1;
  EXPECT_EQ(server.answerDueMessages(), 1u);
  EXPECT_EQ(unreadFrom(kGoldenBull), 2);
  EXPECT_EQ(server.answerDueMessages(), 0u) << "answered once";

  // Tests need not wait.
  ASSERT_EQ(post("/api/v2/messages", "receiver_id=10004&content=hi", demoToken)->status, 201);
  EXPECT_EQ(server.answerAllMessages(), 1u);
  EXPECT_EQ(unreadFrom(10004), 2);
  server.withStore([](broker::Store& store) { store.clock = [] { return brokertest::kNow; }; });
}

}  // namespace
