/*
 * Compares the key and value pairs the customer chat gets for a user with what the user's record
 * holds. In the first test each case changes a full record and passes it straight to
 * clientInfoFromUser. The second takes the way through the session: a login stores the user,
 * clientInfoOfSignedInUser reads it back without being given one, and a logout leaves it with no
 * information at all.
 */
#include <gtest/gtest.h>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVCustomerChat.h"
#include "app/session/QVLogin.h"
#include "shell_test_support.h"

namespace {

using Info = svc::ChatClientInfo;

const QString kSource = QStringLiteral("iOS客户端");

QVUser fullUser() {
  QVUser user;
  user.id = 10001;
  user.name = QStringLiteral("demo");
  user.phone = QStringLiteral("13800138000");
  user.avatar_url = QStringLiteral("https://img.qv.com/10001.png");
  user.setEmail(QStringLiteral("demo@qq.com"));
  return user;
}

TEST(CustomerChatTest, TheClientInformationLeavesOutWhatTheRecordLacks) {
  struct Case {
    const char* what;
    std::function<void(QVUser&)> change;
    Info expected;
  };
  const Case cases[] = {
      {"every field",
       [](QVUser&) {},
       {{QStringLiteral("name"), QStringLiteral("demo")},
        {QStringLiteral("comment"), QStringLiteral("10001")},
        {QStringLiteral("tel"), QStringLiteral("13800138000")},
        {QStringLiteral("avatar"), QStringLiteral("https://img.qv.com/10001.png")},
        {QStringLiteral("email"), QStringLiteral("demo@qq.com")},
        {QStringLiteral("source"), kSource}}},
      {"no e-mail, phone or avatar",
       [](QVUser& user) {
         // An unset field has no pair at all; a pair with empty text would fail the comparison.
         user.setEmail(std::nullopt);
         user.phone.reset();
         user.avatar_url.reset();
       },
       {{QStringLiteral("name"), QStringLiteral("demo")},
        {QStringLiteral("comment"), QStringLiteral("10001")},
        {QStringLiteral("source"), kSource}}},
      {"an empty record",
       [](QVUser& user) { user = QVUser(); },
       {{QStringLiteral("source"), kSource}}},
      {"an empty name is still a name",
       [](QVUser& user) {
         // The blank record has no id either, so no comment pair is expected. The name is set but
         // empty, which differs from unset and keeps its pair.
         user = QVUser();
         user.name = QString();
       },
       {{QStringLiteral("name"), QString()}, {QStringLiteral("source"), kSource}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVUser user = fullUser();
    c.change(user);
    EXPECT_EQ(QVCustomerChat::clientInfoFromUser(user), c.expected);
  }
}

TEST(CustomerChatTest, TheSignedInUsersInformationComesFromTheStoredRecordAndNoneWhileSignedOut) {
  shelltest::Shell shell;
  EXPECT_FALSE(QVCustomerChat::clientInfoOfSignedInUser());

  auto result = std::make_shared<QVUserModel>();
  result->user = std::make_shared<QVUser>();
  result->user->id = 10001;
  result->user->authentication_token = QStringLiteral("tok-1");
  // The name is put on the result, not on its user, yet the information expected below contains
  // it.
  result->name = QStringLiteral("demo");
  ASSERT_TRUE(QVLogin::loginInWithLoginUser(result));
  EXPECT_EQ(QVCustomerChat::clientInfoOfSignedInUser(),
            (Info{{QStringLiteral("name"), QStringLiteral("demo")},
                  {QStringLiteral("comment"), QStringLiteral("10001")},
                  {QStringLiteral("source"), kSource}}));

  QVLogin::loginOut();
  EXPECT_FALSE(QVCustomerChat::clientInfoOfSignedInUser());
}

}  // namespace
