/*
 * Checks how user records come out of JSON text and out of assignments in code, without a server.
 * A small helper parses a body and maps it to the requested record type, and the tests then
 * compare single fields, list contents and the rule that derives email_valid from the address.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "app/api/QVIdentity.h"
#include "app/api/QVUserModel.h"
#include "platform/json/mapper.h"

namespace {

// Gives null when the body is valid JSON but not an object, such as [1, 2]. The body itself has to
// parse; if it does not, the expectation fails and prints it.
template <class T>
std::shared_ptr<T> map(const char* body) {
  const auto json = jsonmap::parse(QByteArray(body));
  EXPECT_TRUE(json) << body;
  return jsonmap::mapObject<T>(json.get());
}

TEST(UserRecordsTest, ARealisticUserBodyMapsWithItsCoercions) {
  // Several values come in another kind than their field: "id" and "rank" as text, "sn" as a
  // number, "gender" as the text "true". The outer object has its own "name" beside "user", and
  // "unknown_key" must not disturb the mapping.
  const auto model = map<QVUserModel>(R"({
    "msg": "登录成功", "profit_rate": "8.25", "name": "ignored-by-nobody",
    "user": {
      "id": "10001", "name": "demo", "avatar_url": null, "email": "demo@qq.com",
      "email_status": 1, "authentication_token": "a1b2", "level_name": "白银会员",
      "exp": 2.0, "exp_name": "1-3年", "sn": 77, "phone": "13800138000", "max_profit": 820,
      "summary": "稳健", "gender": "true",
      "city": {"id": 1101, "title": "广州", "province_id": "11", "province_title": "广东"},
      "user_cties": [{"id": 1, "name": "外汇"}, "junk", {"id": 3, "name": "原油"}],
      "month_profit_rate": "3.6", "winning_percentage": 58.2, "trade_count": 86,
      "follow": 0, "isSelf": false, "type": 2, "rank": "5",
      "order_switch": 1, "message_switch": false, "product_switch": "0",
      "invited_count": 3, "unread_notifications_counter": 2, "unread_messages_counter": 0,
      "unknown_key": {"nested": true}
    }})");
  ASSERT_TRUE(model && model->user);
  const QVUser& user = *model->user;
  EXPECT_EQ(model->msg, QStringLiteral("登录成功"));
  EXPECT_EQ(model->profit_rate, 8.25);
  EXPECT_EQ(user.id, 10001);
  EXPECT_FALSE(user.avatar_url) << "null leaves the field absent";
  EXPECT_TRUE(user.email_valid);
  EXPECT_TRUE(user.email_status);
  EXPECT_EQ(user.exp, 2);
  // Conversion works in this direction too: the number 77 becomes the text "77".
  EXPECT_EQ(user.sn, QStringLiteral("77"));
  EXPECT_EQ(user.max_profit, 820.0);
  EXPECT_TRUE(user.gender);
  ASSERT_TRUE(user.city);
  EXPECT_EQ(user.city->province_id, 11);
  EXPECT_FALSE(user.city->selected);
  ASSERT_EQ(user.user_cties.size(), 2u) << "elements of the wrong kind are skipped";
  EXPECT_EQ(user.user_cties[0]->name, QStringLiteral("外汇"));
  // With the string "junk" dropped, the entry with id 3 moves up from position 2 to position 1.
  EXPECT_EQ(user.user_cties[1]->id, 3);
  EXPECT_EQ(user.month_profit_rate, 3.6);
  EXPECT_EQ(user.trade_count, 86);
  EXPECT_FALSE(user.follow);
  EXPECT_EQ(user.type, 2);
  EXPECT_EQ(user.rank, 5);
  EXPECT_EQ(user.order_switch, true);
  EXPECT_EQ(user.message_switch, false);
  // The text "0" has to read as false, although it is not an empty string.
  EXPECT_EQ(user.product_switch, false);
  EXPECT_EQ(user.unread_notifications_counter, 2);
  EXPECT_FALSE(user.deposit_bonus);
}

TEST(UserRecordsTest, ThePlaceholderAddressRule) {
  struct Case {
    const char* body;
    bool valid;
  };
  const Case cases[] = {
      {R"({"email": "10001@example.com"})", false},
      {R"({"email": "someone@mail.example.com.cn"})", true},  // only the end counts
      {R"({"email": "someone@example.com.cn"})", true},
      {R"({"email": "SOMEONE@EXAMPLE.COM"})", true},  // case-sensitive
      {R"({"email": "demo@qq.com"})", true},
      {R"({"email": null})", true},
      {R"({"email": null, "email_valid": false})", true},  // the e-mail rule wins
      {R"({"email": "x@example.com", "email_valid": true})", false},
      {R"({"email_valid": true})", true},  // without "email" the body decides
      {R"({"email_valid": 0})", false},
      {R"({})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto user = map<QVUser>(c.body);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email_valid, c.valid);
  }
}

TEST(UserRecordsTest, ARecordBuiltByCodeDerivesValidityOnlyWhenTheAddressIsAssigned) {
  // A new record starts as not valid, but assigning "no address" through setEmail makes it valid.
  // Never assigned and assigned as empty are therefore two different states.
  QVUser user;
  EXPECT_FALSE(user.email_valid);
  user.setEmail(QStringLiteral("me@mail.cn"));
  EXPECT_TRUE(user.email_valid);
  user.setEmail(QStringLiteral("me@example.com"));
  EXPECT_FALSE(user.email_valid);
  user.setEmail(std::nullopt);
  EXPECT_TRUE(user.email_valid);
}

TEST(UserRecordsTest, ListsAndSmallResults) {
  const auto users = map<QVUsers>(R"({"users": [{"id": 3}, {"id": 1}, {"id": 2}]})");
  ASSERT_TRUE(users);
  ASSERT_EQ(users->users.size(), 3u);
  // The ids arrive as 3, 1, 2. Checking the first and the last rules out sorting in either
  // direction.
  EXPECT_EQ(users->users[0]->id, 3);
  EXPECT_EQ(users->users[2]->id, 2);

  EXPECT_TRUE(map<QVUsers>(R"({"msg": "none"})")->users.empty());
  EXPECT_TRUE(map<QVUserCheck>(R"({"exist": "true"})")->exist);
  EXPECT_FALSE(map<QVUserCheck>(R"({})")->exist);

  const auto identity = map<QVIdentityModel>(
      R"({"identity": {"id": 9, "name": "张三", "id_num": "11010119900101123X",
                       "created_at": "2026-12-17T08:00:00+0800"}})");
  ASSERT_TRUE(identity && identity->identity);
  // The number ends in the letter X, so the field has to hold text.
  EXPECT_EQ(identity->identity->id_num, QStringLiteral("11010119900101123X"));

  EXPECT_FALSE(map<QVUserModel>(R"([1, 2])")) << "a body that is not an object maps to nothing";
}

}  // namespace
