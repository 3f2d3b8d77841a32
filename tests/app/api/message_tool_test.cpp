/*
 * Checks the private-message requests and the mapping of their records. Four rows cover
 * QVMessageTool and one covers a QVUserTool call that returns the same list type; the table runs
 * once with scripted answers and once against the demo broker. A separate test pins down that
 * sending a message counts as successful on 201 and not on 200. The last test leaves the network
 * out and feeds small JSON texts straight to the mapper.
 */
#include <QByteArray>
#include <boost/json.hpp>

#include "app/api/QVMessage.h"
#include "app/api/QVMessageTool.h"
#include "app/api/QVUserTool.h"
#include "platform/json/mapper.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// Two messages that lack different parts: the first has a participant and a sender without a name,
// the second has a sender but no participant. expectConversations reads the part that is present
// in each, so the two must keep their order.
const json::object kConversations{
    {"messages",
     json::array{{{"id", 1},
                  {"content", "你好"},
                  {"created_at", "2026-12-16T09:01:15+0800"},
                  {"participant", {{"id", 10002}, {"name", "金牛先生"}}},
                  {"sender", {{"id", 10002}}}},
                 {{"id", 2}, {"content", "在吗"}, {"sender", {{"id", 10004}, {"name", "兔"}}}}}}};

// Has the signature of a row's check and is passed as one by both rows that answer with
// kConversations. The assertions come before the dereferences because nested records are pointers
// that may be null.
void expectConversations(const Probe& probe) {
  const auto list = probe.model<QVMessages>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->messages.size(), 2u);
  ASSERT_TRUE(list->messages[0]->participant);
  EXPECT_EQ(list->messages[0]->participant->name, QStringLiteral("金牛先生"));
  ASSERT_TRUE(list->messages[1]->sender);
  EXPECT_FALSE(list->messages[1]->sender->avatar_url) << "a sender without an avatar maps";
}

// All five requests need the token, unlike the competition requests.
std::vector<Row> messageRows() {
  return {
      {"messagesWithPage",
       [](Probe& p) {
         QVMessageTool::messagesWithPage(1, 20, 0, p.success<QVMessages>(), p.failure(),
                                         p.completion());
       },
       "GET",
       "/api/v2/messages",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}},
       true,
       broker::Answer::json(200, kConversations),
       expectConversations},
      {"messagesTo",
       [](Probe& p) {
         // The text holds spaces, an ampersand and Chinese characters to test the form encoding.
         // An unescaped & would end the content field after the first words and start a new,
         // unknown field.
         QVMessageTool::messagesTo(10002, QStringLiteral("明天见 & 再聊"),
                                   p.success<QVMessageModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/messages",
       {{"content", "明天见 & 再聊"}, {"receiver_id", "10002"}},
       true,
       broker::Answer::json(201, json::object{{"message", {{"id", 5}, {"content", "明天见"}}}}),
       [](const Probe& p) {
         const auto model = p.model<QVMessageModel>();
         ASSERT_TRUE(model && model->message);
         // Only the id is compared, since the scripted reply does not repeat the full text that
         // was sent.
         EXPECT_EQ(model->message->id, 5);
       }},
      {"messagesConversationWithFriendID",
       [](Probe& p) {
         // The friend's id is a query field here, and the answer is the same list type as the
         // paged call.
         QVMessageTool::messagesConversationWithFriendID(10002, p.success<QVMessages>(),
                                                         p.failure(), p.completion());
       },
       "GET",
       "/api/v2/messages/conversation",
       {{"id", "10002"}},
       true,
       broker::Answer::json(200, kConversations),
       expectConversations},
      {"messagesDestoryConversationWithID",
       [](Probe& p) {
         // The id goes in the query of the DELETE and not in the path.
         QVMessageTool::messagesDestoryConversationWithID(10004, p.success<QVModel>(), p.failure(),
                                                          p.completion());
       },
       "DELETE",
       "/api/v2/messages/destroy_conversation",
       {{"id", "10004"}},
       true,
       broker::Answer::json(200, json::object{{"msg", "删除成功"}}),
       [](const Probe& p) {
         ASSERT_TRUE(p.model<QVModel>());
         EXPECT_EQ(p.model<QVModel>()->msg, QStringLiteral("删除成功"));
       }},
      {"QVUserTool userMessagesWithSuccess",
       [](Probe& p) {
         // Takes no arguments, so an empty field set is expected.
         QVUserTool::userMessagesWithSuccess(p.success<QVMessages>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/messages",
       {},
       true,
       broker::Answer::json(200,
                            json::object{{"messages", json::array{{{"category", "order"},
                                                                   {"content", "金牛先生 买入"},
                                                                   {"unread_count", "4"}}}}}),
       [](const Probe& p) {
         const auto list = p.model<QVMessages>();
         ASSERT_TRUE(list);
         ASSERT_EQ(list->messages.size(), 1u);
         EXPECT_EQ(list->messages[0]->category, QStringLiteral("order"));
         // The count arrives as the text "4" and has to be read as a number.
         EXPECT_EQ(list->messages[0]->unread_count, 4);
       }},
  };
}

class MessageToolTest : public requesttable::RequestTableTest {};

TEST_F(MessageToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(messageRows());
}

TEST_F(MessageToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(messageRows());
}

// A 200 answer is neither a success nor a failure for this call: completion alone is reported.
// Code that waits for one of the other two callbacks would get nothing in this case.
TEST_F(MessageToolTest, SendingSucceedsOnlyOn201) {
  server.script("POST", "/api/v2/messages", broker::Answer::json(200, json::object{}));
  auto probe = std::make_shared<Probe>();
  QVMessageTool::messagesTo(10002, QStringLiteral("hi"), probe->success<QVMessageModel>(),
                            probe->failure(), probe->completion());
  // Waits for the first callback and then drains the remaining events, so that a late success or
  // failure would be recorded too before the exact comparison.
  ASSERT_TRUE(rt::runUntil([&] { return !probe->order.empty(); }, 20));
  rt::runUntilIdle();
  EXPECT_EQ(probe->order, std::vector<std::string>{"completion"});
}

// Uses plain TEST because no server or request is involved. The parsed JSON is a temporary that
// ends with each statement, so the mapped records have to stand without it.
TEST(MessageRecordsTest, AListWithoutMessagesIsEmpty) {
  const auto list = jsonmap::mapObject<QVMessages>(jsonmap::parse(QByteArray("{}")).get());
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->messages.empty());

  // The body gives read as 1 instead of true, and it leaves out the sender and the unread count.
  const auto message = jsonmap::mapObject<QVMessage>(
      jsonmap::parse(QByteArray(R"({"id": 3, "read": 1, "receiver": {"id": 9},
                                    "created_at": "2026-12-16T09:01:15+0800"})"))
          .get());
  ASSERT_TRUE(message && message->receiver);
  // A non-zero number counts as true for a boolean field.
  EXPECT_TRUE(message->read);
  EXPECT_EQ(message->receiver->id, 9);
  EXPECT_FALSE(message->sender);
  // Unset is distinct from 0: the server said nothing about unread messages.
  EXPECT_FALSE(message->unread_count);
}

}  // namespace
