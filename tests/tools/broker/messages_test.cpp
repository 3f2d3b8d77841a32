// Private messages on the broker: the conversation's order, the push of each message to its
// receiver's alias, and the traders' answers.
#include "tools/broker/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <boost/json/object.hpp>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

// Sends messages between the demo user and traders, and follows them through the push stream, the
// conversation and the unread counts. Messages enter through server.postMessage or an HTTP post;
// readPushes listens as a client would, and unreadFrom looks at the read marks in the store.
// Traders answer only when a test calls answerDueMessages or answerAllMessages, so the tests steer
// time by replacing the store's clock. Serving a conversation or a list marks its entries as read,
// which makes the order of requests matter.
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
    // The receiver runs for each chunk that arrives, and returning false is how the client leaves
    // a stream that would otherwise stay open.
    const auto result = client.Get("/push/" + alias, headers, [&](const char* data, std::size_t n) {
      streamed.text.append(data, n);
      // Counts again from the start of all the text so far, because a chunk may end in the middle
      // of "event: put".
      int seen = 0;
      for (std::size_t at = streamed.text.find("event: put"); at != std::string::npos;
           at = streamed.text.find("event: put", at + 1))
        ++seen;
      return seen < events;
    });
    streamed.status = result ? result->status : 0;
    // Leaving the stream on purpose comes back as a Canceled error without a response. It happens
    // only after the wanted events were seen, so it counts as 200; any other failure leaves the
    // status at 0.
    if (!result && result.error() == httplib::Error::Canceled) streamed.status = 200;
    return streamed;
  }

  // Counts in the store rather than over HTTP, because asking for the conversation would itself
  // mark the messages as read.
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
  // A missing or unknown token gives 401. A valid token for somebody else's alias gives 403, tried
  // in both directions between the demo user and a member.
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
  // No message is posted here: the one event awaited is the first one, which a stream sends on
  // opening.
  EXPECT_EQ(readPushes(std::to_string(demoId), demoToken, 1).status, 200);
}

TEST_F(MessagesTest, AMessageIsPushedToItsReceiverAsTheAppReadsIt) {
  std::atomic<bool> done = false;
  Streamed streamed;
  std::thread reader([&] {
    streamed = readPushes(std::to_string(demoId), demoToken, 2);
    done = true;
  });
  // The message must arrive as an event of its own after the first, so it is posted only once the
  // stream is open. The wait is at most 500 times 10 ms, five seconds.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 500 && server.pushStreamCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return server.pushStreamCount() == 1;
  }());
  server.postMessage(kGoldenBull, demoId, "明天见");
  // The reader thread writes streamed, so it may be read only after the join.
  reader.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(unreadFrom(kGoldenBull), 3) << "the demo's two unread and this";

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
    // Puts a counter in place of the store's push, so the test sees whether a push was tried
    // without opening a stream.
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
  // Checked before the request, so that the zero at the end can only come from serving the
  // conversation.
  ASSERT_EQ(unreadFrom(kGoldenBull), 3);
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
  // The clock reads now by reference, so adding to the variable moves the store's time.
  server.withStore([&](broker::Store& store) { store.clock = [&] { return now; }; });
  ASSERT_EQ(
      post("/api/v2/messages", "receiver_id=10002&content=%E4%BD%A0%E5%A5%BD", demoToken)->status,
      201);
  EXPECT_EQ(server.answerDueMessages(), 0u);
  // One second short of the delay nothing is due; at exactly kAnswerDelay the answer goes out.
  now += broker::kAnswerDelay - 1;
  EXPECT_EQ(server.answerDueMessages(), 0u);
  now += 1;
  EXPECT_EQ(server.answerDueMessages(), 1u);
  // The demo's two unread messages and the answer, which arrives as a new unread one.
  EXPECT_EQ(unreadFrom(kGoldenBull), 3);
  EXPECT_EQ(server.answerDueMessages(), 0u) << "answered once";

  // Tests need not wait.
  ASSERT_EQ(post("/api/v2/messages", "receiver_id=10004&content=hi", demoToken)->status, 201);
  // The clock has not moved since the post, so this answer is not yet due; answerAllMessages sends
  // it without waiting.
  EXPECT_EQ(server.answerAllMessages(), 1u);
  EXPECT_EQ(unreadFrom(10004), 2);
  // The replaced clock refers to now, a local that ends with this body while the fixture's server
  // lives on.
  server.withStore([](broker::Store& store) { store.clock = [] { return brokertest::kNow; }; });
}

// The message centre's counts come from the data and fall as the user reads.
TEST_F(MessagesTest, TheCategoriesCountWhatIsUnreadAndReadingClearsIt) {
  struct Counts {
    long long order, message, notification, subscribe, detailNotices, detailMessages;
  };
  const auto counts = [&] {
    // Starts at zero, so a category missing from the answer counts as nothing unread.
    Counts c{};
    const auto body = jsonOf(get("/api/v2/users/messages", demoToken));
    for (const auto& each : body.at("messages").as_array()) {
      const auto& key = each.at("category").as_string();
      const long long unread = each.at("unread_count").as_int64();
      if (key == "order") c.order = unread;
      if (key == "message") c.message = unread;
      if (key == "notification") c.notification = unread;
      if (key == "subscribe") c.subscribe = unread;
    }
    const auto detail = jsonOf(get("/api/v2/users/detail", demoToken));
    const auto& user = detail.at("user").as_object();
    c.detailNotices = user.at("unread_notifications_counter").as_int64();
    c.detailMessages = user.at("unread_messages_counter").as_int64();
    return c;
  };
  // Other screens' demos add followees' orders: the orders' count and text come from the data.
  long long newOrders = 0;
  std::string latestOrder;
  server.withStore([&](broker::Store& store) {
    const auto followees = store.records.follows.followeesOf(demoId);
    // Without a read mark readAt stays 0 and every order with a later time counts as new. The -1
    // lets an order of any normal time become the latest.
    double readAt = 0, latest = -1;
    for (const auto& mark : store.records.followeeOrdersRead)
      if (mark.user_id == demoId) readAt = mark.at;
    for (const auto& order : store.records.orders) {
      if (std::find(followees.begin(), followees.end(), order.user_id) == followees.end()) continue;
      // Counted before older orders are skipped, or new ones that are not the latest would be
      // missed. An order stamped exactly at the read mark counts as read.
      if (order.last_updated > readAt) ++newOrders;
      // Orders of equal time go on, so the one later in the list wins a tie.
      if (order.last_updated < latest) continue;
      latest = order.last_updated;
      const auto* trader = store.records.findTrader(order.user_id);
      const auto* product = store.findProduct(order.product_id);
      latestOrder = (trader ? trader->name : std::string()) +
                    (order.side == 1 ? " 买入 " : " 卖出 ") + (product ? product->name : "");
    }
  });
  // With no new orders, the later fall to zero would prove nothing.
  ASSERT_GT(newOrders, 0) << "the demo has followee orders since they were last read";

  Counts c = counts();
  EXPECT_EQ(c.order, newOrders);
  EXPECT_EQ(c.message, 3);
  EXPECT_EQ(c.notification, 2);
  EXPECT_EQ(c.subscribe, 5);
  // The user's notice counter adds up orders, notifications and subscriptions; messages have a
  // counter of their own.
  EXPECT_EQ(c.detailNotices, newOrders + 2 + 5);
  EXPECT_EQ(c.detailMessages, 3);

  const auto body = jsonOf(get("/api/v2/users/messages", demoToken));
  const auto& categories = body.at("messages").as_array();
  ASSERT_EQ(categories.size(), 4u);
  // The checks go by position, so the categories must keep this order: orders, messages,
  // notifications.
  EXPECT_EQ(categories[0].at("content").as_string(), latestOrder) << "the latest followee order";
  EXPECT_EQ(categories[1].at("content"), "请问怎么设置止损？");
  EXPECT_EQ(categories[2].at("content"), "您的入金申请已到账，请查看账户资金。");

  // The followees' orders in the service's stamps, a limit and a stop order among them.
  const auto orders = get("/api/v2/users/followee_orders?page=1&per_page=20&offset=0", demoToken);
  ASSERT_EQ(orders->status, 200);
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d{4})");
  std::set<long long> types;
  const auto listed = jsonOf(orders);
  for (const auto& each : listed.at("orders").as_array()) {
    EXPECT_TRUE(std::regex_match(std::string(each.at("last_updated").as_string()), stamp));
    types.insert(each.at("ord_type").as_int64());
  }
  EXPECT_TRUE(types.contains(2) && types.contains(3));
  // Listed after the demo's orders: every one is read.
  server.withStore([](broker::Store& store) { store.clock = [] { return 1.8e9; }; });
  get("/api/v2/users/followee_orders?page=1&per_page=20&offset=0", demoToken);
  server.postMessage(kGoldenBull, demoId, "新消息");
  get("/api/v2/messages/conversation?id=10004", demoToken);
  get("/api/v2/notifications?page=1&per_page=20&offset=0&category=0", demoToken);
  c = counts();
  EXPECT_EQ(c.order, 0) << "listed";
  // Three were unread before; the new message makes four, and opening the conversation with 10004
  // takes one away.
  EXPECT_EQ(c.message, 3) << "小白兔's read, 金牛先生's three not";
  EXPECT_EQ(c.notification, 0);
  // Only category 0 was listed, so the subscription notices stay unread and make up the whole
  // notice counter.
  EXPECT_EQ(c.subscribe, 5);
  EXPECT_EQ(c.detailNotices, 5);
}

TEST(ServiceStampTest, StampsReadWithTheirZone) {
  // Noon at +0800 is 04:00 at +0000, the same moment.
  EXPECT_EQ(broker::stampSeconds("2026-12-17T12:00:00+0800"),
            broker::stampSeconds("2026-12-17T04:00:00+0000"));
  // Ten seconds past midnight, one hour behind UTC, is 01:00:10 UTC: 3600 + 10 = 3610.
  EXPECT_EQ(broker::stampSeconds("1970-01-01T00:00:10-0100"), 3610);
  // Refused are an empty text, a space in place of the T with no zone, a Z instead of a numeric
  // zone, and a letter among the month's digits.
  for (const char* bad :
       {"", "2026-12-17 12:00:00", "2026-12-17T12:00:00Z", "2026-1x-17T12:00:00+0800"})
    EXPECT_FALSE(broker::stampSeconds(bad)) << bad;
}

}  // namespace
