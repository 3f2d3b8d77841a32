/*
 * Tests the sign-in service without its sheet, by giving it an asker that replies from code. A
 * request goes to the asker, its reply becomes a code, and the code reaches the caller from the
 * event loop and not inside the call. Tests therefore run the loop until idle before reading the
 * codes, and collect them in a vector so that a second answer would show.
 */
#include "platform/services/social_sign_in.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "scoped_settings.h"

namespace {

using svc::SocialAccount;
using svc::SocialSignIn;

class SocialSignInTest : public ::testing::Test {
 protected:
  SocialSignInTest() { service.resetForTesting(); }
  ~SocialSignInTest() override { service.resetForTesting(); }

  // Authenticates with `platform`, answering the asker with `answer`; the codes received.
  std::vector<int> authenticate(const QString& platform, std::optional<SocialAccount> answer) {
    // This asker replies at once, while authenticate is still running, which is the hardest case
    // for the rule that the caller never hears back inside its own call.
    service.setAsker([answer](const QString&, SocialSignIn::Answer reply) { reply(answer); });
    std::vector<int> codes;
    service.authenticate(platform, [&codes](int code) { codes.push_back(code); });
    EXPECT_TRUE(codes.empty()) << "answered inside the call";
    rt::runUntilIdle();
    return codes;
  }

  SocialSignIn& service = SocialSignIn::shared();
};

// None of these fields holds 32 characters, so the token of that length checked below cannot have
// come from the account.
SocialAccount weChatAccount() {
  return {QStringLiteral("wx-user-7"), QStringLiteral("union-7"), QStringLiteral("小王"),
          QStringLiteral("https://example.invalid/a.png"), QString()};
}

TEST_F(SocialSignInTest, AConfirmedAccountAnswers200AndIsKeptWithAFreshToken) {
  // Capturing starts before the sign-in so that the later check covers whatever is logged while
  // the token is made and stored.
  rt::LogCapture log;
  EXPECT_EQ(authenticate(SocialSignIn::kWeChat, weChatAccount()), std::vector<int>{200});
  const auto record = service.accountRecord(SocialSignIn::kWeChat);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->usid, QStringLiteral("wx-user-7"));
  EXPECT_EQ(record->unionId, QStringLiteral("union-7"));
  EXPECT_EQ(record->userName, QStringLiteral("小王"));
  EXPECT_EQ(record->accessToken.size(), 32);
  EXPECT_FALSE(log.contains(record->accessToken));
  EXPECT_FALSE(service.accountRecord(SocialSignIn::kQQ));

  // Each sign-in gets its own token.
  authenticate(SocialSignIn::kWeChat, weChatAccount());
  EXPECT_NE(service.accountRecord(SocialSignIn::kWeChat)->accessToken, record->accessToken);
}

TEST_F(SocialSignInTest, NothingButAConfirmationAnswers200) {
  EXPECT_EQ(authenticate(SocialSignIn::kQQ, std::nullopt),
            std::vector<int>{SocialSignIn::kCancelled});
  EXPECT_FALSE(service.accountRecord(SocialSignIn::kQQ));
  // The asker would confirm this account, yet an unknown platform name still ends as unavailable.
  EXPECT_EQ(authenticate(QStringLiteral("facebook"), weChatAccount()),
            std::vector<int>{SocialSignIn::kUnavailable});

  // Nobody to ask: never a made-up success.
  service.resetForTesting();
  // The reset has also removed the asker set by the calls above, so this request has nobody to go
  // to.
  std::vector<int> codes;
  rt::LogCapture log;
  service.authenticate(SocialSignIn::kWeibo, [&codes](int code) { codes.push_back(code); });
  rt::runUntilIdle();
  EXPECT_EQ(codes, std::vector<int>{SocialSignIn::kUnavailable});
  EXPECT_TRUE(log.contains(QStringLiteral("nobody can be asked")));
}

TEST_F(SocialSignInTest, AnAskerThatAnswersTwiceIsHeardOnce) {
  // The first reply wins: the cancel that follows neither replaces the 200 nor adds a second code.
  service.setAsker([](const QString&, SocialSignIn::Answer reply) {
    reply(weChatAccount());
    reply(std::nullopt);
  });
  std::vector<int> codes;
  service.authenticate(SocialSignIn::kWeChat, [&codes](int code) { codes.push_back(code); });
  rt::runUntilIdle();
  EXPECT_EQ(codes, std::vector<int>{200});
}

TEST_F(SocialSignInTest, WeChatIsInstalledUnlessTheSettingsSayOtherwise) {
  EXPECT_TRUE(service.isWeChatInstalled());
  // Lasts until the end of the test, when its destructor restores the saved settings. The check
  // above has to come before it to see the default.
  ScopedSettings noWeChat([](rt::AppSettings& settings) { settings.weChatInstalled = false; });
  EXPECT_FALSE(service.isWeChatInstalled());
}

}  // namespace
