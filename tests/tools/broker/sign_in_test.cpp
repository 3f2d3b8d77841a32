// The accounts that sign in, the social-account check, the version check and the pictures and
// pages the sign-in screens show.
#include <gtest/gtest.h>

#include <QImage>
#include <cctype>
#include <string>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/social_sign.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

// The expected digests are written out, so a change in sorting, joining or hashing shows up here.
// In the first two calls the sorted order is the time, Qvxsign, oUnion42, open_wechat; in the last
// it is a, b, U+1F600, U+FF21.
TEST(SocialSignTest, TheFourTextsAreSortedByUtf16UnitsJoinedAndDigested) {
  // Digits sort before capitals, capitals before small letters; "oU" before "op".
  EXPECT_EQ(broker::socialSignature("open_wechat", "oUnion42", "2026-12-17 09:30:00", "Qvxsign"),
            "e2b7b58440c201443cea2e767552e6f56f27f3e1ba6bc98e9f1dab96914a8712");
  EXPECT_EQ(broker::socialSignature("Qvxsign", "2026-12-17 09:30:00", "oUnion42", "open_wechat"),
            "e2b7b58440c201443cea2e767552e6f56f27f3e1ba6bc98e9f1dab96914a8712")
      << "the order the texts come in does not matter";
  // An empty sign word sorts first and leaves a leading ",".
  EXPECT_EQ(broker::socialSignature("qq_connect", "demo", "2026-12-17 09:30:00", ""),
            "702d191c97e7da84dd79b6947ec6fbb9da3062809a2ac06bc2efbd3b08a17f05");
  // U+1F600 is a surrogate pair (D83D DE00) and sorts before U+FF21, although its UTF-8
  // bytes sort after.
  EXPECT_EQ(broker::socialSignature("\xef\xbc\xa1", "\xf0\x9f\x98\x80", "b", "a"),
            "de807ac91b05d947b20472f86414e0724bc899b2a79c34faa889eae35293ad89");
}

TEST(SocialSignTest, OnlyTheAppsTimeFormatIsATime) {
  EXPECT_TRUE(broker::parseLocalTime("2026-12-17 09:30:00"));
  // In turn: nothing at all, a T between date and time, no seconds, month 13, hour 24, a bare
  // number, and a first digit that is full-width and not ASCII.
  for (const char* text : {"", "2026-12-17T09:30:00", "2026-12-17 09:30", "2026-13-17 09:30:00",
                           "2026-12-17 24:00:00", "1700000000", "２026-12-17 09:30:00"}) {
    EXPECT_FALSE(broker::parseLocalTime(text)) << text;
  }
  // Only the difference is compared, because the value of a local time depends on the time zone of
  // the machine.
  EXPECT_EQ(*broker::parseLocalTime("2026-12-17 09:40:00") -
                *broker::parseLocalTime("2026-12-17 09:30:00"),
            600);
}

// Gives the store a known sign word and a clock that stands at kCheckTime, so that the tests can
// sign requests themselves and place them exactly inside or outside the allowed time.
class SignInTest : public BrokerFixture {
 protected:
  static constexpr char kSignWord[] = "Kwvtlqz";
  static constexpr char kCheckTime[] = "2026-12-17 09:30:00";

  SignInTest() {
    server.withStore([](broker::Store& store) {
      store.socialSignWord = kSignWord;
      // The clock is called long after this constructor has returned, so the function captures
      // nothing and reads only a static constant.
      store.clock = [] { return *broker::parseLocalTime(kCheckTime); };
    });
  }

  httplib::Result check(const std::string& provider, const std::string& uid,
                        const std::string& time, std::string sign = {}) {
    // An empty sign stands for the right one, computed for the very time that is sent. A request
    // with a late time is thus correctly signed, and its refusal can only be due to the time. The
    // helper cannot send an empty sign.
    if (sign.empty()) sign = broker::socialSignature(provider, uid, time, kSignWord);
    return post("/api/v2/users/third_reg",
                "provider=" + provider + "&uid=" + uid + "&time=" + time + "&sign=" + sign);
  }
};

TEST_F(SignInTest, TheSocialCheckWantsTheSignAndATimeWithinTenMinutes) {
  const std::string good = broker::socialSignature("qq_connect", "demo", kCheckTime, kSignWord);
  std::string upper = good;
  // The cast matters because toupper() is undefined for negative values, which a plain char may
  // hold.
  for (char& c : upper)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* name;
    std::string uid;
    std::string time;
    std::string sign;  // empty: the right one
    int status;
  };
  // The limit is 600 seconds either way and includes its end: 09:40:00 is 600 seconds after the
  // clock and passes, while 09:40:01 and 09:19:59 are 601 seconds away and fail. A bad time or
  // sign gives 422. The stranger gets 404 instead, which shows that his sign and time were
  // accepted before the account was looked up.
  const Case cases[] = {
      {"registered and signed", "demo", kCheckTime, "", 201},
      {"ten minutes late is still in time", "demo", "2026-12-17 09:40:00", "", 201},
      {"just over ten minutes late", "demo", "2026-12-17 09:40:01", "", 422},
      {"just over ten minutes early", "demo", "2026-12-17 09:19:59", "", 422},
      {"not a time", "demo", "1700000000", "", 422},
      {"signed with another word", "demo", kCheckTime,
       broker::socialSignature("qq_connect", "demo", kCheckTime, "Other"), 422},
      {"the digest in capitals", "demo", kCheckTime, upper, 422},
      {"signed but not registered", "stranger", kCheckTime, "", 404},
  };
  for (const Case& c : cases) {
    auto answer = check("qq_connect", c.uid, c.time, c.sign);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, c.status) << c.name;
  }
  auto registered = check("qq_connect", "demo", kCheckTime);
  EXPECT_EQ(jsonOf(registered).at("user").as_object().at("id"), demoId);
  // A missing sign gives 400, even though the time is no time either: incomplete forms are refused
  // before their values are judged.
  EXPECT_EQ(post("/api/v2/users/third_reg", "provider=qq_connect&uid=demo&time=x")->status, 400);
}

TEST_F(SignInTest, ARegistrationWithASocialAccountRegistersIt) {
  // The account must be unknown first, or the 201 after the registration would prove nothing.
  EXPECT_EQ(check("open_wechat", "oUnion42", kCheckTime)->status, 404);
  auto registered = post("/api/v2/users",
                         "name=newbie&phone=13900139000&password=secret1&password_confirmation="
                         "secret1&phone_code=123456&provider=open_wechat&uid=oUnion42");
  ASSERT_EQ(registered->status, 201) << registered->body;
  EXPECT_EQ(check("open_wechat", "oUnion42", kCheckTime)->status, 201);
  // The same uid under another provider stays unknown, so a social account is the pair of provider
  // and uid.
  EXPECT_EQ(check("weibo", "oUnion42", kCheckTime)->status, 404) << "per provider";
}

// Follows one new user from registration through account, realtime sign-in, order and sale to a
// second login, with the new token throughout, so that a request answered with the demo user's
// data would be noticed.
TEST_F(SignInTest, ARegistrationOpensAFreshAccountBesideTheDemoUser) {
  auto registered = post("/api/v2/users",
                         "name=newbie&phone=13900139000&password=secret1&password_confirmation="
                         "secret1&phone_code=123456");
  ASSERT_EQ(registered->status, 201) << registered->body;
  const auto user = jsonOf(registered).at("user").as_object();
  const long long id = user.at("id").as_int64();
  const std::string token(user.at("authentication_token").as_string());
  EXPECT_NE(id, demoId);
  EXPECT_NE(token, demoToken);
  EXPECT_EQ(user.at("name"), "newbie");
  EXPECT_EQ(jsonOf(get("/api/v2/users/detail", demoToken)).at("user").as_object().at("name"),
            "demo")
      << "the demo user stays as he is";

  // Its own account: the welcome bonus, an empty book, a balance that holds the tour's order.
  const auto account = jsonOf(get("/api/v2/accounts", token));
  EXPECT_EQ(account.at("converted_value").to_number<double>(), 10);
  EXPECT_EQ(account.at("account_value").to_number<double>(), 1000);
  // This token is separate from the one that authorises requests: it is traded for a realtime
  // session, and the uid in the answer shows whose nodes that session may read.
  const std::string realtimeToken(account.at("wilddog_token").as_string());
  auto realtime =
      http.Post("/realtime/auth", "{\"token\":\"" + realtimeToken + "\"}", "application/json");
  EXPECT_EQ(jsonOf(realtime).at("uid"), std::to_string(id).c_str());
  // The order has to come before the sale, because the new book is empty and the holding sold
  // below is the one this order opens.
  const std::string order = "qty=10&product_id=101&side=1&ord_type=1&time_in_force=1";
  EXPECT_EQ(post("/api/v2/orders", order, token)->status, 201) << "10 lots of EUR/USD";
  EXPECT_EQ(del("/api/v2/holds/sell?symbol=EUR/USD", token)->status, 200) << "its own holding";

  // It signs in again later in the run.
  auto again = post("/api/v2/users/login", "login=newbie&password=secret1");
  ASSERT_EQ(again->status, 201);
  // The same id as at registration, so the login found the stored user and did not make another.
  EXPECT_EQ(jsonOf(again).at("user").as_object().at("id").as_int64(), id);
}

// Covers a second built-in user. Each answer is compared with this user's id or with the demo
// user's data, since a token that led to the wrong user would still get a 200.
TEST_F(SignInTest, TheAccountWithoutAPhoneBindsOneAndUsesItsOwnToken) {
  auto login = post("/api/v2/users/login", "login=nophone&password=demo1234");
  ASSERT_EQ(login->status, 201);
  const auto user = jsonOf(login).at("user").as_object();
  // The key is absent when there is no phone, not empty or null.
  EXPECT_FALSE(user.contains("phone"));
  const std::string token(user.at("authentication_token").as_string());
  EXPECT_NE(token, demoToken);
  const long long id = user.at("id").as_int64();
  EXPECT_NE(id, demoId);

  auto detail = get("/api/v2/users/detail", token);
  ASSERT_EQ(detail->status, 200);
  EXPECT_EQ(jsonOf(detail).at("user").as_object().at("id"), id);
  auto account = get("/api/v2/accounts", token);
  ASSERT_EQ(account->status, 200);
  const std::string realtimeToken(jsonOf(account).at("wilddog_token").as_string());
  auto realtime =
      http.Post("/realtime/auth", "{\"token\":\"" + realtimeToken + "\"}", "application/json");
  EXPECT_EQ(jsonOf(realtime).at("uid"), std::to_string(id).c_str()) << "its own realtime nodes";

  // A wrong code comes first and must be refused; the same phone with the right code is then still
  // free to bind.
  EXPECT_EQ(put("/api/v2/users/update_phone", "phone=13700137000&code=000000", token)->status, 422);
  auto bound = put("/api/v2/users/update_phone", "phone=13700137000&code=123456", token);
  ASSERT_EQ(bound->status, 200);
  EXPECT_EQ(jsonOf(bound).at("msg"), "绑定成功");
  // A new login shows that the phone was stored and not just repeated in the answer.
  auto again = post("/api/v2/users/login", "login=nophone&password=demo1234");
  EXPECT_EQ(jsonOf(again).at("user").as_object().at("phone"), "13700137000");
  auto demo = get("/api/v2/users/detail", demoToken);
  EXPECT_EQ(jsonOf(demo).at("user").as_object().at("phone"), "13800138000")
      << "the demo user keeps his";
  EXPECT_EQ(del("/api/v2/users/logout", token)->status, 200);
}

// The same query is sent twice and only the store changes in between, so the answer comes from the
// store at each request and not from the version the client sends.
TEST_F(SignInTest, TheVersionCheckAnswersWhatTheStoreSays) {
  auto current = jsonOf(get("/api/v2/check_versions?s=ios&version=1.5.0"));
  EXPECT_EQ(current.at("available"), true);
  EXPECT_EQ(current.at("latest_version"), "1.5.0");
  server.withStore([](broker::Store& store) {
    store.version.latest_version = "1.6.2";
    store.version.available = false;
  });
  auto changed = jsonOf(get("/api/v2/check_versions?s=ios&version=1.5.0"));
  EXPECT_EQ(changed.at("available"), false);
  EXPECT_EQ(changed.at("latest_version"), "1.6.2");
}

TEST_F(SignInTest, TheDemoUsersAvatarIsAPictureTheBrokerServes) {
  auto login = post("/api/v2/users/login", "login=demo&password=demo1234");
  const std::string url(jsonOf(login).at("user").as_object().at("avatar_url").as_string());
  // The address is built from the server's base and the user's id, and the base has to be cut off
  // again before the fixture can fetch it.
  EXPECT_EQ(url, server.baseUrl() + "/avatars/" + std::to_string(demoId) + ".png");

  auto picture = get(url.substr(server.baseUrl().size()));
  ASSERT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(picture->body.data()),
                                 int(picture->body.size()), "PNG"));
  EXPECT_EQ(image.size(), QSize(120, 120));
  // One pixel near the corner and one near the middle must differ, which a picture of a single
  // colour would fail.
  EXPECT_NE(image.pixel(2, 2), image.pixel(60, 45)) << "a figure on a background";

  // An id without a user, the wrong extension, and no id at all.
  for (const char* missing : {"/avatars/999.png", "/avatars/10001.jpg", "/avatars/.png"})
    EXPECT_EQ(get(missing)->status, 404) << missing;

  // An uploaded picture is served from then on.
  httplib::MultipartFormDataItems parts = {{"avatar", "JPEG BYTES", "avatar.jpg", "avatar/jpeg"}};
  // Sent through the client directly, with the token header written out, because the body is
  // multipart and not a form. Each part lists its field name, content, file name and content type.
  auto uploaded = http.Put("/api/v2/users/update_avatar", {{"X-Access-Token", demoToken}}, parts);
  ASSERT_EQ(uploaded->status, 200) << uploaded->body;
  const std::string newUrl(jsonOf(uploaded).at("user").as_object().at("avatar_url").as_string());
  // The address has to change with the picture, so a client that caches pictures by address loads
  // the new one.
  ASSERT_NE(newUrl, url);
  auto served = get(newUrl.substr(server.baseUrl().size()));
  ASSERT_EQ(served->status, 200);
  // The bytes come back exactly as they were sent. They are not a real picture, so the broker
  // stores an upload without decoding it.
  EXPECT_EQ(served->body, "JPEG BYTES");
}

// The page is fetched without a token, as it has to be readable before anyone signs in. The
// charset in the header matters because the title is Chinese text in UTF-8.
TEST_F(SignInTest, TheUserAgreementIsAPageOfTheWebHost) {
  auto page = get("/live_useragreement");
  ASSERT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("<title>阔维用户使用协议</title>"), std::string::npos);
}

}  // namespace
