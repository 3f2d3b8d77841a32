/*
 * Checks the user and identity calls with a request table, and the less regular behaviour with two
 * further tests. A row gives the call, what it should send, the answer to script and a check of
 * the mapped model, which many rows share. The table is run on scripted answers and again on the
 * demo broker. The further tests look at the form sent when values are left out, and at a 401
 * answer, which a PUT turns into a notification without calling back, while a DELETE passes it to
 * its caller.
 */
#include <QDateTime>
#include <QImage>
#include <boost/json.hpp>

#include "app/api/QVIdentity.h"
#include "app/api/QVIdentityTool.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "platform/graphics/image.h"
#include "platform/runtime/notification_center.h"
#include "tests/app/request_table.h"
#include "tools/broker/social_sign.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// Answer shared by the rows that end in expectDemoUser, so a value changed here has to be changed
// there too. "profit_rate" stands beside "user", not inside it, and the message counter is text on
// purpose of the conversion check.
const json::object kUserBody{
    {"user",
     {{"id", 10001},
      {"name", "demo"},
      {"email", "10001@example.com"},
      {"phone", "13800138000"},
      {"authentication_token", "fresh-token"},
      {"city", {{"id", 1101}, {"title", "广州"}, {"province_id", 11}}},
      {"user_cties", json::array{{{"id", 1}, {"name", "外汇"}}, {{"id", 3}, {"name", "原油"}}}},
      {"unread_messages_counter", "3"}}},
    {"profit_rate", 12.5}};

// Null stands for two cases, no model at all and a model without a user, so callers need just one
// check before they read fields.
std::shared_ptr<QVUser> userOf(const Probe& probe) {
  const auto model = probe.model<QVUserModel>();
  return model ? model->user : nullptr;
}

// The ASSERT lines return from this function only, and they stand before each pointer or index
// they protect.
void expectDemoUser(const Probe& probe) {
  const auto user = userOf(probe);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, 10001);
  EXPECT_EQ(user->authentication_token, QStringLiteral("fresh-token"));
  EXPECT_FALSE(user->email_valid) << "a placeholder address";
  ASSERT_TRUE(user->city);
  EXPECT_EQ(user->city->title, QStringLiteral("广州"));
  ASSERT_EQ(user->user_cties.size(), 2u);
  EXPECT_EQ(user->user_cties[1]->name, QStringLiteral("原油"));
  EXPECT_EQ(user->unread_messages_counter, 3) << "numeric text is read as a number";
  // The rate belongs to the outer model. It can be dereferenced here because userOf found a user,
  // which it cannot do without a model.
  EXPECT_EQ(probe.model<QVUserModel>()->profit_rate, 12.5);
}

void expectMsg(const Probe& probe, const char* text) {
  const auto model = probe.model<QVModel>();
  ASSERT_TRUE(model);
  // The expected texts are passed as bytes and may be Chinese, so they are decoded as UTF-8 before
  // the comparison.
  EXPECT_EQ(model->msg, QString::fromUtf8(text));
}

// A filled profile for the save calls. It stands for city_id 1101, exp 2, the summary and the
// user_cty_ids[] 1 and 3. No gender is set, and the saves that do not choose one send it as "0".
// Each call builds a new model, so cases do not share one.
std::shared_ptr<QVUserModel> profileModel() {
  auto user = std::make_shared<QVUser>();
  user->summary = QStringLiteral("稳健");
  user->city = std::make_shared<QVCity>();
  user->city->id = 1101;
  for (qint64 id : {1, 3}) {
    // A new object is made in each round. One object pushed twice would leave both entries with
    // the id 3.
    auto variety = std::make_shared<QVUserCty>();
    variety->id = id;
    user->user_cties.push_back(variety);
  }
  user->exp = 2;
  auto model = std::make_shared<QVUserModel>();
  model->user = user;
  return model;
}

gfx::Image avatarImage() {
  QImage bitmap(8, 8, QImage::Format_RGB32);
  // The pixels are undefined until they are filled, and this image is encoded for the upload.
  bitmap.fill(Qt::red);
  return gfx::Image(bitmap);
}

// The rows are built when a test asks for them, not once for the program, because the first row
// carries the current time and a signature over it.
std::vector<Row> userRows() {
  const auto msg = [](const char* text) {
    // Only the pointer is captured. That works for string literals, which live as long as the
    // program; a pointer into a temporary string would be stale when the check runs.
    return [text](const Probe& probe) { expectMsg(probe, text); };
  };
  // The POST rows use this answer with 201; the PUT and DELETE rows take the next one with 200.
  const auto ok201 = broker::Answer::json(201, json::object{{"msg", "已发送"}});
  const auto ok200 = broker::Answer::json(200, json::object{{"msg", "成功"}});
  // Signed with the demo broker's sign word (empty by default) at the time of the run, so the
  // demo accepts it too.
  const std::string time =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  // The provider, uid and time signed here must be the ones the first row sends. The time is
  // therefore taken once and reused, since reading the clock again could give a later second that
  // no longer matches the signature.
  const std::string sign = broker::socialSignature("qq", "demo", time, "");
  return {
      {"usersThirdRegWithUserInfor",
       [=](Probe& p) {
         // The lambda holds copies of time and sign, because it runs after userRows has returned
         // and its locals are gone.
         QVUserTool::usersThirdRegWithUserInfor({{"provider", "qq"},
                                                 {"uid", "demo"},
                                                 {"time", QString::fromStdString(time)},
                                                 {"sign", QString::fromStdString(sign)}},
                                                p.success<QVUserModel>(), p.failure(),
                                                p.completion());
       },
       "POST",
       "/api/v2/users/third_reg",
       {{"provider", "qq"}, {"sign", sign}, {"time", time}, {"uid", "demo"}},
       false,
       broker::Answer::json(201, kUserBody),
       expectDemoUser},
      {"userLoginWithLogin",
       [](Probe& p) {
         QVUserTool::userLoginWithLogin(QStringLiteral("demo"), QStringLiteral("demo1234"),
                                        p.success<QVUserModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/users/login",
       {{"login", "demo"}, {"password", "demo1234"}},
       false,
       broker::Answer::json(201, kUserBody),
       expectDemoUser},
      {"userLogoutWithSuccess",
       [](Probe& p) {
         // Everything this request needs is in the verb and the path, so the expected field list
         // is empty.
         QVUserTool::userLogoutWithSuccess(p.success<QVModel>(), p.failure(), p.completion());
       },
       "DELETE",
       "/api/v2/users/logout",
       {},
       true,
       ok200,
       msg("成功")},
      {"userSendCode",
       [](Probe& p) {
         QVUserTool::userSendCode(QStringLiteral("13800138000"), p.success<QVModel>(), p.failure(),
                                  p.completion());
       },
       "POST",
       "/api/v2/users/send_code",
       {{"phone", "13800138000"}},
       false,
       ok201,
       msg("已发送")},
      {"userSendPasswordCodeWithPhone (e-mail only)",
       [](Probe& p) {
         // The missing phone must not appear as an empty field: the form holds "email" alone.
         QVUserTool::userSendPasswordCodeWithPhone(std::nullopt, QStringLiteral("demo@example.com"),
                                                   p.success<QVModel>(), p.failure(),
                                                   p.completion());
       },
       "POST",
       "/api/v2/users/send_password_code",
       {{"email", "demo@example.com"}},
       false,
       ok201,
       msg("已发送")},
      {"userUpdatePasswordWithPhone",
       [](Probe& p) {
         // The e-mail is left out here, so the account is named by "phone". The new password goes
         // out twice, as "password" and as "password_confirmation".
         QVUserTool::userUpdatePasswordWithPhone(
             QStringLiteral("13800138000"), std::nullopt, QStringLiteral("123456"),
             QStringLiteral("newpass1"), QStringLiteral("newpass1"), p.success<QVUserModel>(),
             p.failure(), p.completion());
       },
       "PUT",
       "/api/v2/users/update_password_with_code",
       {{"code", "123456"},
        {"password", "newpass1"},
        {"password_confirmation", "newpass1"},
        {"phone", "13800138000"}},
       false,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"userCheckWithName",
       [](Probe& p) {
         // The second argument has no value and leaves no key behind; only "name" and "phone" are
         // sent.
         QVUserTool::userCheckWithName(QStringLiteral("demo"), std::nullopt,
                                       QStringLiteral("13800138000"), p.success<QVUserCheck>(),
                                       p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/check",
       {{"name", "demo"}, {"phone", "13800138000"}},
       false,
       broker::Answer::json(200, json::object{{"exist", 1}}),
       [](const Probe& p) {
         ASSERT_TRUE(p.model<QVUserCheck>());
         // The answer gives the number 1, which must read as true.
         EXPECT_TRUE(p.model<QVUserCheck>()->exist);
       }},
      {"userWithName (registration completing a social sign-up)",
       [](Probe& p) {
         // Five of these six entries reach the form. "expires" is held back, so the social data is
         // not simply copied across.
         const net::Params infor{{"provider", "wechat"},   {"uid", "wx-1"},
                                 {"username", "微信用户"}, {"avatar", "http://img/a.png"},
                                 {"token", "wx-tok"},      {"expires", "never sent"}};
         // The false before infor lets the social fields through. With true they are dropped, as
         // the test of left-out values shows.
         QVUserTool::userWithName(QStringLiteral("newbie"), QStringLiteral("13900139000"),
                                  QStringLiteral("secret1"), QStringLiteral("secret1"),
                                  QStringLiteral("123456"), false, infor, p.success<QVUserModel>(),
                                  p.failure(), p.completion());
       },
       "POST",
       "/api/v2/users",
       {{"avatar", "http://img/a.png"},
        {"name", "newbie"},
        {"password", "secret1"},
        {"password_confirmation", "secret1"},
        {"phone", "13900139000"},
        {"phone_code", "123456"},
        {"provider", "wechat"},
        {"token", "wx-tok"},
        {"uid", "wx-1"},
        {"username", "微信用户"}},
       false,
       broker::Answer::json(201, kUserBody),
       expectDemoUser},
      {"userUpdateInforWithType (gender)",
       [](Probe& p) {
         // Type 2 replaces the gender, and true is sent as "1". The other fields come from the
         // profile, and the ids go out as a repeated user_cty_ids[] key, one entry for each id,
         // not as one joined text.
         QVUserTool::userUpdateInforWithType(2, profileModel(), std::nullopt, true,
                                             p.success<QVUserModel>(), p.failure(), p.completion());
       },
       "PUT",
       "/api/v2/users",
       {{"city_id", "1101"},
        {"exp", "2"},
        {"gender", "1"},
        {"summary", "稳健"},
        {"user_cty_ids[]", "1"},
        {"user_cty_ids[]", "3"}},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"userShareWithSuccess",
       [](Probe& p) {
         QVUserTool::userShareWithSuccess(p.success<QVUserShare>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/share",
       {},
       true,
       broker::Answer::json(200, json::object{{"msg", "来一起交易"}, {"url", "https://i/x"}}),
       [](const Probe& p) {
         ASSERT_TRUE(p.model<QVUserShare>());
         // The message and the link are separate fields of the answer, and both are compared, so
         // neither can end up in the other's place.
         EXPECT_EQ(p.model<QVUserShare>()->msg, QStringLiteral("来一起交易"));
         EXPECT_EQ(p.model<QVUserShare>()->url, QStringLiteral("https://i/x"));
       }},
      {"userFolloweesWithUserID (number id)",
       [](Probe& p) {
         // The id is passed as a number here and as text in the next row; both must give 10001 in
         // the path. The numbers after it are sent as page, per_page and offset.
         QVUserTool::userFolloweesWithUserID(10001, 1, 20, 0, p.success<QVUsers>(), p.failure(),
                                             p.completion());
       },
       "GET",
       "/api/v2/users/10001/followees",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}},
       false,
       broker::Answer::json(
           200, json::object{{"users", json::array{{{"id", 1}}, {{"id", 2}}, {{"id", 3}}}}}),
       [](const Probe& p) {
         const auto users = p.model<QVUsers>();
         ASSERT_TRUE(users);
         ASSERT_EQ(users->users.size(), 3u);
         // The first and the last entry are compared, so the list has to keep the order in which
         // the server sent it.
         EXPECT_EQ(users->users[0]->id, 1);
         EXPECT_EQ(users->users[2]->id, 3);
       }},
      {"userFollowersWithUserID (text id)",
       [](Probe& p) {
         QVUserTool::userFollowersWithUserID(QStringLiteral("10001"), 2, 20, 0,
                                             p.success<QVUsers>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/10001/followers",
       {{"offset", "0"}, {"page", "2"}, {"per_page", "20"}},
       false,
       broker::Answer::json(200, json::object{{"users", json::array{}}}),
       [](const Probe& p) {
         // An empty "users" list is still an answer: the model has to exist and hold no entries,
         // rather than be null.
         ASSERT_TRUE(p.model<QVUsers>());
         EXPECT_TRUE(p.model<QVUsers>()->users.empty());
       }},
      {"userFollowWithUserID",
       [](Probe& p) {
         // The id travels in the path only, so no field is expected.
         QVUserTool::userFollowWithUserID(10004, p.success<QVModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/users/10004/follow",
       {},
       true,
       broker::Answer::json(201, json::object{{"msg", "关注成功"}}),
       msg("关注成功")},
      {"userUnfollowWithUserID",
       [](Probe& p) {
         // Unlike follow, this is a DELETE on a path of its own, and its success status is 200,
         // not 201.
         QVUserTool::userUnfollowWithUserID(10004, p.success<QVModel>(), p.failure(),
                                            p.completion());
       },
       "DELETE",
       "/api/v2/users/10004/unfollow",
       {},
       true,
       broker::Answer::json(200, json::object{{"msg", "取消关注成功"}}),
       msg("取消关注成功")},
      {"userUpdateAvatarWithImage",
       [](Probe& p) {
         // The picture goes out as a file part. That is why the field list of this row is empty
         // and an extra check looks at the received request itself.
         QVUserTool::userUpdateAvatarWithImage(avatarImage(), p.success<QVUserModel>(), p.failure(),
                                               p.completion());
       },
       "PUT",
       "/api/v2/users/update_avatar",
       {},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser,
       [](const broker::ReceivedRequest& request) {
         // Exactly one part may arrive, and the index below depends on it.
         ASSERT_EQ(request.parts.size(), 1u);
         const broker::ReceivedPart& part = request.parts[0];
         EXPECT_EQ(part.name, "avatar");
         EXPECT_EQ(part.filename, "avatar.jpg");
         EXPECT_EQ(part.contentType, "avatar/jpeg");
         ASSERT_GE(part.bytes.size(), 2u);
         // JPEG data starts with the bytes FF D8. The length check above makes sure that two bytes
         // are there to compare.
         EXPECT_EQ(part.bytes.substr(0, 2), std::string("\xff\xd8")) << "JPEG data";
       }},
      {"userUpdatePhoneWithPhone",
       [](Probe& p) {
         // The second text is sent under the key "code", the first under "phone". The fields are
         // checked by key, so swapped arguments would show.
         QVUserTool::userUpdatePhoneWithPhone(QStringLiteral("13900139000"),
                                              QStringLiteral("123456"), p.success<QVModel>(),
                                              p.failure(), p.completion());
       },
       "PUT",
       "/api/v2/users/update_phone",
       {{"code", "123456"}, {"phone", "13900139000"}},
       true,
       ok200,
       msg("成功")},
      {"userVerifyCodeWithPhone",
       [](Probe& p) {
         // The same two fields as in the phone update, but sent by POST to another path and
         // answered with 201.
         QVUserTool::userVerifyCodeWithPhone(QStringLiteral("13900139000"),
                                             QStringLiteral("123456"), p.success<QVModel>(),
                                             p.failure(), p.completion());
       },
       "POST",
       "/api/v2/users/verify_code",
       {{"code", "123456"}, {"phone", "13900139000"}},
       false,
       ok201,
       msg("已发送")},
      {"userSendEmailWithEmail",
       [](Probe& p) {
         QVUserTool::userSendEmailWithEmail(QStringLiteral("me@mail.cn"), p.success<QVModel>(),
                                            p.failure(), p.completion());
       },
       "POST",
       "/api/v2/users/send_email",
       {{"email", "me@mail.cn"}},
       false,
       ok201,
       msg("已发送")},
      {"userUpdateEmailWithEmail",
       [](Probe& p) {
         // The answer is the full user record, unlike that of the phone update, which brings only
         // a message. The address checked afterwards is the one in kUserBody, not the one sent
         // here.
         QVUserTool::userUpdateEmailWithEmail(QStringLiteral("me@mail.cn"),
                                              QStringLiteral("123456"), p.success<QVUserModel>(),
                                              p.failure(), p.completion());
       },
       "PUT",
       "/api/v2/users/update_email",
       {{"code", "123456"}, {"email", "me@mail.cn"}},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"userDetialWithSuccess",
       [](Probe& p) {
         // No id is given, in contrast to userWithUserID, which puts one into the path.
         QVUserTool::userDetialWithSuccess(p.success<QVUserModel>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/detail",
       {},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"userSearchWithKeywords",
       [](Probe& p) {
         // The keyword is sent under the key q[name_eq], brackets included, and the 10 as "limit".
         QVUserTool::userSearchWithKeywords(QStringLiteral("金牛先生"), 10, p.success<QVUsers>(),
                                            p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/search",
       {{"limit", "10"}, {"q[name_eq]", "金牛先生"}},
       true,
       broker::Answer::json(200, json::object{{"users", json::array{{{"name", "金牛先生"}}}}}),
       [](const Probe& p) {
         ASSERT_TRUE(p.model<QVUsers>());
         // The scripted user has only a name, and that is enough for it to appear in the list.
         ASSERT_EQ(p.model<QVUsers>()->users.size(), 1u);
         EXPECT_EQ(p.model<QVUsers>()->users[0]->name, QStringLiteral("金牛先生"));
       }},
      {"userWithUserID",
       [](Probe& p) {
         // The path carries 10002 while the scripted body describes user 10001. The path check
         // covers the id asked for, and expectDemoUser covers the mapping of the body.
         QVUserTool::userWithUserID(10002, p.success<QVUserModel>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/users/10002",
       {},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"updateSwitchStateWithStates",
       [](Probe& p) {
         // The switches are sent as "1" and "0", not as the words true and false, and a switch
         // that is off is sent as well.
         QVUserTool::updateSwitchStateWithStates(
             {{"message_switch", true}, {"order_switch", false}, {"product_switch", true}},
             p.success<QVUserModel>(), p.failure(), p.completion());
       },
       "PUT",
       "/api/v2/users/update_switch",
       {{"message_switch", "1"}, {"order_switch", "0"}, {"product_switch", "1"}},
       true,
       broker::Answer::json(200, kUserBody),
       expectDemoUser},
      {"getInvideAccountWithSuccess",
       [](Probe& p) {
         // Answered with a user record that holds just the three bonus figures, so this row has
         // its own check instead of expectDemoUser.
         QVUserTool::getInvideAccountWithSuccess(p.success<QVUserModel>(), p.failure(),
                                                 p.completion());
       },
       "GET",
       "/api/v2/users/invited_bonus",
       {},
       true,
       broker::Answer::json(
           200,
           json::object{
               {"user", {{"invited_count", 3}, {"invited_bonus", "10.5"}, {"deposit_bonus", 2}}}}),
       [](const Probe& p) {
         const auto user = userOf(p);
         ASSERT_TRUE(user);
         EXPECT_EQ(user->invited_count, 3);
         // The bonus is sent as the text "10.5", the deposit bonus below as the whole number 2;
         // both are read as decimal numbers.
         EXPECT_EQ(user->invited_bonus, 10.5);
         EXPECT_EQ(user->deposit_bonus, 2.0);
       }},
      {"QVIdentityTool identityWithName",
       [](Probe& p) {
         // The number is passed and expected as text, so its 18 digits must arrive unchanged under
         // "id_num".
         QVIdentityTool::identityWithName(
             QStringLiteral("张三"), QStringLiteral("110101199001011234"),
             p.success<QVIdentityModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/identities",
       {{"id_num", "110101199001011234"}, {"name", "张三"}},
       true,
       broker::Answer::json(201, json::object{{"identity",
                                               {{"id", 7},
                                                {"name", "张三"},
                                                {"id_num", "110101199001011234"},
                                                {"created_at", "2026-12-17T08:00:00+0800"}}}}),
       [](const Probe& p) {
         const auto model = p.model<QVIdentityModel>();
         // Two levels can be missing, the model and the identity inside it, and both are tested
         // before a field is read.
         ASSERT_TRUE(model && model->identity);
         EXPECT_EQ(model->identity->id, 7);
         EXPECT_EQ(model->identity->name, QStringLiteral("张三"));
       }},
  };
}

class UserToolTest : public requesttable::RequestTableTest {};

TEST_F(UserToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(userRows());
}

TEST_F(UserToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  // Building the table again here also gives this run a fresh time and signature.
  runAgainstDemo(userRows());
}

// The edge cases of the optional parameters, with the body each one sends.
TEST_F(UserToolTest, LeftOutValuesLeaveTheirKeysOut) {
  using Fields = requesttable::Fields;
  struct Case {
    const char* name;
    std::function<void(Probe&)> call;
    // The complete form expected. It is compared as a whole, so a surplus key fails the case just
    // as a missing one does.
    Fields form;
  };
  const Case cases[] = {
      {"password code with neither phone nor e-mail",
       [](Probe& p) {
         // With both values missing the request is still sent, with an empty form; the call does
         // not stop on its own side.
         QVUserTool::userSendPasswordCodeWithPhone(std::nullopt, std::nullopt, p.success<QVModel>(),
                                                   p.failure(), p.completion());
       },
       {}},
      {"registration with social data but type YES sends none of it",
       [](Probe& p) {
         // Only the name is given, and the four empty values leave no keys. The true before the
         // social data keeps "provider" out as well.
         QVUserTool::userWithName(QStringLiteral("n"), std::nullopt, std::nullopt, std::nullopt,
                                  std::nullopt, true, net::Params{{"provider", "qq"}},
                                  p.success<QVUserModel>(), p.failure(), p.completion());
       },
       {{"name", "n"}}},
      {"profile save with type 0 sends the profile unchanged",
       [](Probe& p) {
         // Type 0 chooses no field, so the text "ignored" must not turn up anywhere in the form,
         // and the 7 must not either. Everything sent comes from profileModel.
         QVUserTool::userUpdateInforWithType(0, profileModel(), QVUserIDText(7),
                                             QStringLiteral("ignored"), p.success<QVUserModel>(),
                                             p.failure(), p.completion());
       },
       {{"city_id", "1101"},
        {"exp", "2"},
        {"gender", "0"},
        {"summary", "稳健"},
        {"user_cty_ids[]", "1"},
        {"user_cty_ids[]", "3"}}},
      {"profile save of an empty profile: empty texts, no varieties",
       [](Probe& p) {
         // This model was given no user. City and exp are then sent as empty texts, not left out,
         // while the id list has no entry at all. Type 1 puts the new value into "summary".
         QVUserTool::userUpdateInforWithType(1, std::make_shared<QVUserModel>(), std::nullopt,
                                             QStringLiteral("新签名"), p.success<QVUserModel>(),
                                             p.failure(), p.completion());
       },
       {{"city_id", ""}, {"exp", ""}, {"gender", "0"}, {"summary", "新签名"}}},
      {"profile save with no value leaves the chosen field out",
       [](Probe& p) {
         // Type 5 chooses "exp". An invalid QVariant removes that key, and the 2 stored in the
         // profile does not step in. A missing value thus differs from the empty profile above,
         // where "exp" is sent as an empty text.
         QVUserTool::userUpdateInforWithType(5, profileModel(), std::nullopt, QVariant(),
                                             p.success<QVUserModel>(), p.failure(), p.completion());
       },
       {{"city_id", "1101"},
        {"gender", "0"},
        {"summary", "稳健"},
        {"user_cty_ids[]", "1"},
        {"user_cty_ids[]", "3"}}},
      {"profile save replacing the varieties",
       [](Probe& p) {
         // Type 4 replaces the list as a whole: the profile's 1 and 3 disappear and 5, 6 and 7 are
         // sent, with no merging.
         QVUserTool::userUpdateInforWithType(4, profileModel(), std::nullopt, QVariantList{5, 6, 7},
                                             p.success<QVUserModel>(), p.failure(), p.completion());
       },
       {{"city_id", "1101"},
        {"exp", "2"},
        {"gender", "0"},
        {"summary", "稳健"},
        {"user_cty_ids[]", "5"},
        {"user_cty_ids[]", "6"},
        {"user_cty_ids[]", "7"}}},
  };
  // The cases go to three endpoints, so all of them are scripted before the loop. The content of
  // the answers plays no part, since only the received form is examined.
  server.script("POST", "/api/v2/users/send_password_code", broker::Answer::json(201, {}));
  server.script("POST", "/api/v2/users", broker::Answer::json(201, {}));
  server.script("PUT", "/api/v2/users", broker::Answer::json(200, {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing the log, the second case would find two requests and fail the count below.
    server.clearLog();
    call(c.call);
    const auto received = server.received();
    // Guards the index in the next line. It also requires that one call sends one request, not
    // several.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].form, c.form);
  }
}

TEST_F(UserToolTest, APutAnswered401EndsTheSignInInsteadOfReachingTheCaller) {
  server.script("PUT", "/api/v2/users/update_switch", broker::Answer::error(401, "expired"));
  // Counted by the observer below through a reference, so the observer must be removed before this
  // variable goes out of scope.
  int unauthorized = 0;
  const auto observer = rt::NotificationCenter::defaultCenter().addObserver(
      {}, QStringLiteral("QV_Unauthorized"), nullptr,
      [&](const rt::Notification&) { ++unauthorized; });
  auto probe = std::make_shared<Probe>();
  // No callback comes back from this request, so the test cannot wait for completion and waits for
  // the notification instead.
  QVUserTool::updateSwitchStateWithStates({}, probe->success<QVUserModel>(), probe->failure(),
                                          probe->completion());
  EXPECT_TRUE(rt::runUntil([&] { return unauthorized > 0; }, 20));
  // Lets work that is still queued finish. A callback arriving after the notification would
  // otherwise be missed, and the empty order below would prove nothing.
  rt::runUntilIdle();
  EXPECT_TRUE(probe->order.empty());
  // The checks since the registration are EXPECTs, which carry on after a failure, so this line is
  // reached. An ASSERT in between could return early and leave an observer that refers to a dead
  // local.
  rt::NotificationCenter::defaultCenter().removeObserver(observer);

  // A DELETE hands its 401 to the caller.
  server.script("DELETE", "/api/v2/users/logout", broker::Answer::error(401, "expired"));
  // Takes a new probe, so the order checked below holds only the callbacks of the logout.
  probe = call([](Probe& p) {
    QVUserTool::userLogoutWithSuccess(p.success<QVModel>(), p.failure(), p.completion());
  });
  EXPECT_EQ(probe->order, (std::vector<std::string>{"failure", "completion"}));
  EXPECT_EQ(probe->status, 401);
  ASSERT_TRUE(probe->error);
  // The text given to the scripted error comes back in the parsed error, so the caller gets the
  // server's reason along with the status.
  EXPECT_EQ(probe->error->error, QStringLiteral("expired"));
}

}  // namespace
