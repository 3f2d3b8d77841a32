/*
 * Checks how a push payload turns into a typed record. The payload's type picks the record class,
 * and that record then fills its parts from the other keys. The result comes back as a base
 * pointer, so the tests cast it down before reading parts that belong to one kind. The cases go
 * from choosing the class, through complete payloads, to parts of the wrong shape.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <boost/json/value.hpp>
#include <memory>
#include <typeinfo>

#include "app/api/QVJPushModel.h"
#include "platform/json/mapper.h"

namespace {

// Null is a legitimate result for many payloads, so the EXPECT is what tells a typing error in the
// JSON from a payload that makes no record.
std::shared_ptr<QVJPushModel> model(const char* body) {
  const auto json = jsonmap::parse(QByteArray(body));
  EXPECT_TRUE(json) << body;
  return json ? QVJPushModel::modelWithPayload(*json) : nullptr;
}

TEST(PushPayloadRecordsTest, TheTypeChoosesTheRecordAndOnlyTheThreeKnownTypesMakeOne) {
  struct Case {
    const char* payload;
    const std::type_info* record;  // null: no record
  };
  // The match is exact: a capital letter, a leading space, or the right word inside an array makes
  // no record. Payloads that are not objects give null as well.
  const Case cases[] = {
      {R"({"type": "live_follow"})", &typeid(QVJPushProduct)},
      {R"({"type": "subscribe_price"})", &typeid(QVJPushRemind)},
      {R"({"type": "message"})", &typeid(QVJPushMessage)},
      {R"({"type": "order"})", nullptr},
      {R"({"type": "Message"})", nullptr},
      {R"({"type": " message"})", nullptr},
      {R"({"type": ""})", nullptr},
      {R"({"type": null})", nullptr},
      {R"({"type": 1})", nullptr},
      {R"({"type": ["message"]})", nullptr},
      {R"({"aps": {"alert": "hi"}})", nullptr},
      {R"({})", nullptr},
      {R"(["message"])", nullptr},
      {R"("message")", nullptr},
      {R"(null)", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    const auto built = model(c.payload);
    if (!c.record) {
      EXPECT_FALSE(built);
      continue;
    }
    ASSERT_TRUE(built);
    // typeid applied to a reference reports the dynamic class, so this catches a record of the
    // wrong kind, which a non-null check would let through.
    const QVJPushModel& record = *built;
    EXPECT_EQ(typeid(record), *c.record);
  }
}

TEST(PushPayloadRecordsTest, AFollowedTradeFillsUserProductAndOrderAndIgnoresOtherKeys) {
  const auto built = model(R"({
      "type": "live_follow", "_j_msgid": 20266199577270000,
      "aps": {"alert": "高手张三买入了欧元美元", "badge": 3, "sound": "default"},
      "user": {"id": 77, "name": "张三"},
      "product": {"id": 101, "name": "欧元美元", "symbol": "EUR/USD"},
      "order": {"id": 9001, "side_name": "买入", "qty": 2},
      "sender": {"id": 5}, "applicationState": 2})");
  const auto payload = std::dynamic_pointer_cast<QVJPushProduct>(built);
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->type, QStringLiteral("live_follow"));
  // This id is far beyond the 32-bit range, so the field has to stay a 64-bit integer.
  EXPECT_EQ(payload->_j_msgid, 20266199577270000);
  ASSERT_TRUE(payload->aps);
  EXPECT_EQ(payload->aps->alert, QStringLiteral("高手张三买入了欧元美元"));
  EXPECT_EQ(payload->aps->badge, 3);
  EXPECT_EQ(payload->aps->sound, QStringLiteral("default"));
  ASSERT_TRUE(payload->user && payload->product && payload->order);
  EXPECT_EQ(payload->user->id, 77);
  EXPECT_EQ(payload->product->symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(payload->order->id, 9001);
  EXPECT_EQ(payload->applicationState, 0) << "the state is the receiver's, never the payload's";
}

TEST(PushPayloadRecordsTest, APriceAlertAndAMessageFillTheirOwnParts) {
  // Only type and product are given; the shared parts aps and _j_msgid must then be empty.
  const auto remind = std::dynamic_pointer_cast<QVJPushRemind>(model(R"({"type": "subscribe_price",
                                                        "product": {"id": 12}})"));
  ASSERT_TRUE(remind && remind->product);
  EXPECT_EQ(remind->product->id, 12);
  EXPECT_FALSE(remind->aps);
  EXPECT_FALSE(remind->_j_msgid);

  // The sender appears twice, once inside the message and once beside it. The two are filled
  // independently, so both are asserted.
  const auto message = std::dynamic_pointer_cast<QVJPushMessage>(model(R"({
      "type": "message", "_j_msgid": "4521",
      "message": {"id": 3, "content": "明天见", "sender": {"id": 8, "name": "李四"}},
      "sender": {"id": 8, "name": "李四"}})"));
  ASSERT_TRUE(message && message->message && message->message->sender && message->sender);
  EXPECT_EQ(message->message->content, QStringLiteral("明天见"));
  EXPECT_EQ(message->message->sender->id, 8);
  EXPECT_EQ(message->sender->name, QStringLiteral("李四"));
  EXPECT_EQ(message->_j_msgid, 4521) << "numeric text reads as the number";

  const auto bare = std::dynamic_pointer_cast<QVJPushMessage>(model(R"({"type": "message"})"));
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->message);
  EXPECT_FALSE(bare->sender);
}

TEST(PushPayloadRecordsTest, MalformedPartsAreLeftEmptyAndNeverFailTheRest) {
  // Each part has a wrong shape in its own way: a number too large for any 64-bit integer, a
  // dictionary where text belongs, a number for the user, an array for the product.
  const auto payload = std::dynamic_pointer_cast<QVJPushProduct>(model(R"({
      "type": "live_follow", "_j_msgid": 1e300,
      "aps": {"alert": {"title": "t", "body": "b"}, "badge": "lots", "sound": 7},
      "user": 5, "product": [{"id": 1}], "order": {"id": "abc", "qty": "2.5"}})"));
  ASSERT_TRUE(payload);
  EXPECT_FALSE(payload->_j_msgid) << "out of range: left empty";
  ASSERT_TRUE(payload->aps);
  EXPECT_FALSE(payload->aps->alert) << "an alert dictionary is not text";
  EXPECT_FALSE(payload->aps->badge);
  // A plain number can still be read as text, so 7 becomes "7", unlike the alert dictionary.
  EXPECT_EQ(payload->aps->sound, QStringLiteral("7"));
  EXPECT_FALSE(payload->user);
  EXPECT_FALSE(payload->product);
  // A bad field costs only itself: the order exists with an empty id, and its qty "2.5" is still
  // read as 2.5.
  ASSERT_TRUE(payload->order);
  EXPECT_FALSE(payload->order->id);
  EXPECT_EQ(payload->order->qty, 2.5);

  // Text in place of an object leaves that part empty at both levels, for aps and for the nested
  // sender, while the message around the sender is kept.
  const auto wrongAps =
      std::dynamic_pointer_cast<QVJPushMessage>(model(R"({"type": "message", "aps": "ding",
                                                         "message": {"sender": "x"}})"));
  ASSERT_TRUE(wrongAps && wrongAps->message);
  EXPECT_FALSE(wrongAps->aps);
  EXPECT_FALSE(wrongAps->message->sender) << "a message without a usable sender";
}

}  // namespace
