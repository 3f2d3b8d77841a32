/*
 * Signs in and out through QVLogin and checks what each leaves in the defaults, the keychain, the
 * push alias and the notification. The fixture gives every test fresh stores and installs the
 * hooks: the feed, the pushes cleaner and the observer all append to steps, so the order across
 * them can be compared, and the observer also copies the state it finds into seen. Sign-in links
 * the feed and then notifies; sign-out unlinks it, empties the pushes and then notifies. The last
 * two tests send requests to a broker server through the shared HTTP client.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVSessionBridge.h"
#include "app/session/QVAccountFeedLink.h"
#include "app/session/QVLogin.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/push.h"
#include "tests/support/test_env.h"
#include "tools/broker/server.h"

namespace {

// Plain ASCII without anything JSON would escape, so the byte search through the defaults file
// would find either of them if it had been written there.
const QString kToken = QStringLiteral("tok-9d8e7f");
const QString kPassword = QStringLiteral("pa55-word");

// The realtime feed as sign-in drives it: it records the calls in the shared step list.
class RecordingFeed : public QVAccountFeedLink {
 public:
  explicit RecordingFeed(std::vector<std::string>& steps) : steps_(steps) {}
  void linkWilddogClient() override { steps_.push_back("link feed"); }
  void removeWilddog() override {
    steps_.push_back("unlink feed");
    // Dropping the realtime token is part of the feed's work in these tests. Sign-out without a
    // feed is checked separately.
    rt::Keychain::shared().remove(QStringLiteral("SG_Mwdyq_Najxmam"));
  }

 private:
  // Belongs to the fixture, which declares it before the feed so that it is built earlier and
  // destroyed later.
  std::vector<std::string>& steps_;
};

// What an observer of the sign-in notification saw when it ran.
struct Seen {
  // Only compared as an address, never followed.
  const void* object = nullptr;
  // Empty when the key is missing, which a plain bool could not tell from false.
  std::optional<bool> isLogin;
  // userModel is null both for a missing key and for a null value; this tells whether the key was
  // there.
  bool hasUserModel = false;
  std::shared_ptr<QVUserModel> userModel;
  bool loginState = false;
  std::optional<QString> token;
  std::optional<QString> userID;
};

// Builds new objects on every call, so a test may change its result freely. The order switch is
// off and the other two are on, which gives the tests a stored false to look for.
std::shared_ptr<QVUserModel> signInResult() {
  auto user = std::make_shared<QVUser>();
  user->id = 10001;
  user->phone = QStringLiteral("13800138000");
  user->setEmail(QStringLiteral("demo@qq.com"));
  user->authentication_token = kToken;
  user->avatar_url = QStringLiteral("https://img/a.jpg");
  user->message_switch = true;
  user->order_switch = false;
  user->product_switch = true;
  auto result = std::make_shared<QVUserModel>();
  result->user = user;
  result->name = QStringLiteral("demo");
  result->passsword = kPassword;
  return result;
}

class LoginTest : public ::testing::Test {
 protected:
  LoginTest() : feed(steps) {
    // The stores are replaced before anything else, so that restore() and all that follows work on
    // the scratch file and the memory keychain.
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    rt::Keychain::useMemoryBackendForTesting();
    QVAccessToken::restore();
    svc::Push::shared().clearRecordedAliases();
    QVLogin::installSessionBridge();
    QVLogin::setAccountFeed(&feed);
    QVLogin::setReceivedPushesCleaner([this] { steps.push_back("empty pushes"); });
    // Has to run within the post: the tests compare steps as soon as the call returns, and the
    // values read here are meant to be those in force at that moment.
    observer = rt::NotificationCenter::defaultCenter().addObserver(
        {}, QStringLiteral("QV_LoginStateChange"), nullptr, [this](const rt::Notification& note) {
          steps.push_back("notification");
          Seen s;
          s.object = note.object;
          s.isLogin = rt::userInfoValue<bool>(note.userInfo, QStringLiteral("QVIsLoginKey"));
          s.hasUserModel = note.userInfo.count(QStringLiteral("userModel")) > 0;
          s.userModel = rt::userInfoValue<std::shared_ptr<QVUserModel>>(note.userInfo,
                                                                        QStringLiteral("userModel"))
                            .value_or(nullptr);
          s.loginState = QVLogin::isLoginState();
          s.token = rt::Keychain::shared().password(QStringLiteral("QV_Token_Key"));
          s.userID = rt::UserDefaults::standard().string(QStringLiteral("QV_UserID"));
          seen.push_back(s);
        });
  }
  // The observer and the cleaner capture this, and the feed is a member, so each has to be taken
  // out before the fixture is gone. The bridge is shared between tests and goes back to an empty
  // one.
  ~LoginTest() override {
    rt::NotificationCenter::defaultCenter().removeObserver(observer);
    QVLogin::setAccountFeed(nullptr);
    QVLogin::setReceivedPushesCleaner(nullptr);
    QVSessionBridge::shared() = {};
  }

  // Asks whether the entry exists, whatever its value: a stored false counts as stored.
  static bool stored(const char* key) {
    return rt::UserDefaults::standard().contains(QString::fromLatin1(key));
  }

  testenv::ScratchDir scratch;
  std::vector<std::string> steps;
  RecordingFeed feed;
  std::vector<Seen> seen;
  rt::ObserverId observer = 0;
};

TEST_F(LoginTest, SignInThenSignOutLeavesNoSecretButKeepsTheRememberedParts) {
  // Must be on before the sign-in, because with the switch off a sign-in does not write the
  // password.
  QVLogin::setCheckState(true);
  const auto result = signInResult();
  QVLogin::loginInWithLoginUser(result);

  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(steps, (std::vector<std::string>{"link feed", "notification"}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].object, QVSessionBridge::applicationObject());
  EXPECT_EQ(seen[0].isLogin, true);
  // Compares pointers: observers get the very object that was passed in.
  EXPECT_EQ(seen[0].userModel, result);
  EXPECT_TRUE(seen[0].loginState) << "observers see the record already stored";
  EXPECT_EQ(seen[0].token, kToken);
  EXPECT_EQ(seen[0].userID, QStringLiteral("10001"));
  EXPECT_EQ(svc::Push::shared().recordedAliases(), QStringList{QStringLiteral("10001")});
  auto& defaults = rt::UserDefaults::standard();
  EXPECT_EQ(defaults.string(QStringLiteral("QV_USER_PHONE")), QStringLiteral("13800138000"));
  EXPECT_EQ(defaults.string(QStringLiteral("QV_USER_EMAIL")), QStringLiteral("demo@qq.com"));
  EXPECT_EQ(defaults.string(QStringLiteral("QV_UserHead_URL")),
            QStringLiteral("https://img/a.jpg"));
  EXPECT_TRUE(defaults.boolForKey(QStringLiteral("NOTIFICATION_MESSAGESWITCH")));
  // Both lines are needed, since a false alone could also come from a missing entry.
  EXPECT_TRUE(stored("NOTIFICATION_ORDERSWITCH"));
  EXPECT_FALSE(defaults.boolForKey(QStringLiteral("NOTIFICATION_ORDERSWITCH")));
  EXPECT_EQ(QVLogin::getuserPassword(), kPassword);

  // The feed keeps its realtime token; the app's no-phone flag may be set by a screen.
  rt::Keychain::shared().setPassword(QStringLiteral("SG_Mwdyq_Najxmam"), QStringLiteral("wd"));
  defaults.setString(QStringLiteral("QVNotHavePhoneKey"), QStringLiteral("QVNotHavePhoneKey"));
  // Leaves only the sign-out's steps for the comparison below. seen is not cleared, so the
  // sign-out is its second entry.
  steps.clear();
  QVLogin::loginOut();

  EXPECT_EQ(steps, (std::vector<std::string>{"unlink feed", "empty pushes", "notification"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].isLogin, false);
  // The key itself is absent, not present with a null model.
  EXPECT_FALSE(seen[1].hasUserModel);
  EXPECT_FALSE(seen[1].loginState);
  EXPECT_FALSE(seen[1].token) << "the token is gone before the notification";
  EXPECT_EQ(svc::Push::shared().alias(), QString());

  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_FALSE(rt::Keychain::shared().password(QStringLiteral("QV_Token_Key")));
  EXPECT_FALSE(rt::Keychain::shared().password(QStringLiteral("SG_Mwdyq_Najxmam")));
  // What belongs to the signed-in user goes. The name, the remember switch and the three
  // notification switches in the next list stay.
  for (const char* gone :
       {"QV_USER_PHONE", "QV_USER_EMAIL", "QV_UserID", "QV_UserHead_URL", "QVNotHavePhoneKey"}) {
    EXPECT_FALSE(stored(gone)) << gone;
  }
  for (const char* kept : {"QV_UserName", "IsRememberMe", "NOTIFICATION_MESSAGESWITCH",
                           "NOTIFICATION_ORDERSWITCH", "NOTIFICATION_PRODUCTSWITCH"}) {
    EXPECT_TRUE(stored(kept)) << kept;
  }
  EXPECT_EQ(rt::Keychain::shared().password(QStringLiteral("QV_Password")), kPassword);
  EXPECT_EQ(QVLogin::getUserName(), QStringLiteral("demo"));

  // Neither secret ever reaches the defaults file.
  ASSERT_TRUE(defaults.synchronize());
  // Read after synchronize(), so the file holds the current entries and the search does not run on
  // an older state. The password is still remembered at this point, which gives its absence here a
  // meaning.
  QFile file(defaults.filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  EXPECT_FALSE(content.contains(kToken.toUtf8()));
  EXPECT_FALSE(content.contains(kPassword.toUtf8()));
}

TEST_F(LoginTest, AfterSignOutOnlyTheNameIsLeftToReadBack) {
  QVLogin::loginInWithLoginUser(signInResult());
  const auto signedIn = QVLogin::getUserInfor();
  EXPECT_EQ(signedIn->id, 10001);
  EXPECT_EQ(signedIn->phone, QStringLiteral("13800138000"));
  // signInResult never sets this flag itself; it reads back as true with an email stored.
  EXPECT_TRUE(signedIn->email_valid);
  EXPECT_TRUE(QVLogin::isSelfYESOrNO(QStringLiteral("10001")));
  // As numbers the two would be equal.
  EXPECT_FALSE(QVLogin::isSelfYESOrNO(QStringLiteral("010001"))) << "texts compare exactly";

  QVLogin::loginOut();
  const auto user = QVLogin::getUserInfor();
  // Signed out there is still an object to read, with its fields unset apart from the name.
  ASSERT_TRUE(user);
  EXPECT_EQ(user->name, QStringLiteral("demo"));
  EXPECT_FALSE(user->id);
  EXPECT_FALSE(user->phone);
  EXPECT_FALSE(user->email);
  EXPECT_FALSE(user->avatar_url);
  EXPECT_FALSE(QVLogin::isSelfYESOrNO(QStringLiteral("10001")));
  // With no id stored, an empty text must not count as a match for the missing one.
  EXPECT_FALSE(QVLogin::isSelfYESOrNO(QString()));
}

TEST_F(LoginTest, AMissingFieldDeletesItsEntryAndAMissingIdSkipsTheAlias) {
  QVLogin::loginInWithLoginUser(signInResult());
  svc::Push::shared().clearRecordedAliases();

  // A user with a token and nothing else is enough to sign in; an id is not required.
  auto second = std::make_shared<QVUserModel>();
  second->user = std::make_shared<QVUser>();
  second->user->authentication_token = QStringLiteral("second-token");
  QVLogin::loginInWithLoginUser(second);

  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(seen.size(), 2u) << "a second sign-in posts again";
  // The first user's entries are removed where the second has no value. If they were merely
  // skipped, the second user would be shown with the first one's phone and picture.
  for (const char* gone : {"QV_USER_PHONE", "QV_USER_EMAIL", "QV_UserID", "QV_UserName",
                           "QV_UserHead_URL", "NOTIFICATION_ORDERSWITCH"}) {
    EXPECT_FALSE(stored(gone)) << gone;
  }
  EXPECT_EQ(rt::Keychain::shared().password(QStringLiteral("QV_Token_Key")),
            QStringLiteral("second-token"));
  // No id means no call at all, unlike sign-out, which records an empty alias.
  EXPECT_TRUE(svc::Push::shared().recordedAliases().isEmpty());
}

// A keychain that keeps nothing: every write fails.
class RefusingKeychain : public rt::KeychainBackend {
 public:
  std::optional<QString> read(const QString&) override { return std::nullopt; }
  bool write(const QString&, const QString&) override { return false; }
  bool erase(const QString&) override { return false; }
  // Claims to persist although nothing is kept, so the failure has to be noticed from write()
  // itself.
  bool persists() const override { return true; }
};

TEST_F(LoginTest, ASignInCountsOnlyWithAUserATokenAndAKeychainThatTookIt) {
  // Gives every case below a running session, 10001 with kToken, that a refused sign-in must leave
  // as it is.
  ASSERT_TRUE(QVLogin::loginInWithLoginUser(signInResult()));
  steps.clear();
  seen.clear();

  struct Case {
    const char* name;
    std::function<std::shared_ptr<QVUserModel>()> result;
    bool keychainRefuses = false;
  };
  const Case cases[] = {
      {"no result", [] { return nullptr; }},
      {"no user", [] { return std::make_shared<QVUserModel>(); }},
      {"a user without a token",
       [] {
         auto result = signInResult();
         result->user->authentication_token.reset();
         return result;
       }},
      {"an empty token",
       [] {
         auto result = signInResult();
         // Present but empty, where the case before has no token at all. Both are refused.
         result->user->authentication_token = QString();
         return result;
       }},
      {"a keychain that does not take the token", [] { return signInResult(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The refusing keychain stays in place after its case, so that case has to come last. One
    // placed after it would fail because of the keychain and not for its own reason.
    if (c.keychainRefuses) rt::Keychain::useBackendForTesting(std::make_unique<RefusingKeychain>());
    auto result = c.result();
    // Differs from the 10001 already stored, so an id written by a refused sign-in would show up
    // below. The first two cases have no user to change.
    if (result && result->user) result->user->id = 20002;

    EXPECT_FALSE(QVLogin::loginInWithLoginUser(result));
    EXPECT_TRUE(steps.empty()) << "no feed link, no notification";
    EXPECT_TRUE(seen.empty());
    // The refusing keychain reads as empty, so in the last case this value has to come from
    // memory.
    EXPECT_EQ(QVAccessToken::current(), kToken) << "the previous session's token is still sent";
    EXPECT_EQ(rt::UserDefaults::standard().string(QStringLiteral("QV_UserID")),
              QStringLiteral("10001"));
  }

  // Signed out, a refused sign-in leaves the device signed out.
  rt::Keychain::useMemoryBackendForTesting();
  // Needs the memory keychain just installed, since the refusing one cannot erase either.
  QVLogin::loginOut();
  EXPECT_FALSE(QVLogin::loginInWithLoginUser(std::make_shared<QVUserModel>()));
  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_FALSE(QVAccessToken::current());
}

TEST_F(LoginTest, TheRememberedPasswordFollowsTheSwitch) {
  // Puts an older password in place that differs from the kPassword in signInResult, so an
  // overwrite by the sign-in would be seen.
  QVLogin::setUserPassWord(QStringLiteral("old-secret"));
  QVLogin::setCheckState(false);
  QVLogin::loginInWithLoginUser(signInResult());
  EXPECT_EQ(QVLogin::getuserPassword(), QString()) << "\"\" while the switch is off";
  EXPECT_EQ(rt::Keychain::shared().password(QStringLiteral("QV_Password")),
            QStringLiteral("old-secret"))
      << "sign-in leaves it untouched";

  QVLogin::setCheckState(true);
  EXPECT_TRUE(QVLogin::isCheckState());
  EXPECT_EQ(QVLogin::getuserPassword(), QStringLiteral("old-secret"));
  QVLogin::setUserPassWord(std::nullopt);
  // With the switch on, a missing password is an empty optional; with it off the answer was an
  // empty text. The two stay distinguishable.
  EXPECT_FALSE(QVLogin::getuserPassword()) << "nothing stored";
}

TEST_F(LoginTest, SignOutRunsEveryStepEvenWhenSignedOut) {
  QVLogin::loginOut();
  QVLogin::loginOut();
  // Nothing returns early on a signed-out device: two calls give six steps, two notifications and
  // two empty aliases.
  EXPECT_EQ(steps, (std::vector<std::string>{"unlink feed", "empty pushes", "notification",
                                             "unlink feed", "empty pushes", "notification"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].isLogin, false);
  EXPECT_EQ(seen[1].isLogin, false);
  EXPECT_EQ(svc::Push::shared().recordedAliases(), (QStringList{QString(), QString()}));
  EXPECT_FALSE(QVLogin::isLoginState());

  // Without a feed the realtime token still goes.
  QVLogin::setAccountFeed(nullptr);
  // RecordingFeed is no longer attached and cannot remove this entry, so its removal has to come
  // from the sign-out itself.
  rt::Keychain::shared().setPassword(QStringLiteral("SG_Mwdyq_Najxmam"), QStringLiteral("wd"));
  QVLogin::loginOut();
  EXPECT_FALSE(rt::Keychain::shared().password(QStringLiteral("SG_Mwdyq_Najxmam")));
}

TEST_F(LoginTest, AnEditingRequestAnswered401SignsOutThroughTheBridge) {
  broker::Server server;
  // The HTTP client is shared, so a test that sends requests first points it at its own server.
  net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
  server.script("PUT", "/api/v2/users/update_phone", broker::Answer::error(401, "expired"));
  QVLogin::loginInWithLoginUser(signInResult());
  ASSERT_TRUE(QVSessionBridge::shared().isLoginState());
  EXPECT_TRUE(QVSessionBridge::shared().isLoginState());

  // No callbacks are given, so the sign-out cannot come from the caller and has to come through
  // the session bridge.
  QVUserTool::userUpdatePhoneWithPhone(QStringLiteral("13900139000"), QStringLiteral("1"), nullptr,
                                       nullptr, nullptr);
  // The answer is handled on the event loop, which therefore has to run here. The 20 is only the
  // limit for the wait.
  EXPECT_TRUE(rt::runUntil([] { return !QVLogin::isLoginState(); }, 20));
  EXPECT_EQ(server.received().at(0).header("X-Access-Token"), kToken.toStdString());
  EXPECT_FALSE(rt::Keychain::shared().password(QStringLiteral("QV_Token_Key")));
  // One from the sign-in and one from the 401, so the refusal signs out once.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].isLogin, false);
}

TEST_F(LoginTest, TheLogoutRequestKeepsItsTokenWhenTheSessionEndsAtOnce) {
  broker::Server server;
  net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
  // A failing answer shows that the end of the session on the device does not depend on the
  // server, and it makes the failure callback the sign that the request is over.
  server.script("DELETE", "/api/v2/users/logout", broker::Answer::error(500, "down"));
  QVLogin::loginInWithLoginUser(signInResult());

  bool failed = false;
  QVUserTool::userLogoutWithSuccess(
      nullptr,
      [&](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
        failed = true;
      },
      nullptr);
  QVLogin::loginOut();  // the session ends on the device whatever the server answers
  // The loop runs only now, after the sign-out, so the answer is handled when the session is
  // already gone.
  EXPECT_TRUE(rt::runUntil([&] { return failed; }, 20));
  ASSERT_EQ(server.received().size(), 1u);
  // The sign-out has dropped the stored token by now, so the request must have taken it
  // beforehand.
  EXPECT_EQ(server.received()[0].header("X-Access-Token"), kToken.toStdString());
  EXPECT_FALSE(QVLogin::isLoginState());
}

}  // namespace
