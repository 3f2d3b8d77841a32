// The push stand-in's relay against the broker's push streams: what arrives for the alias
// reaches the receiver as the system would hand it over.
#include <gtest/gtest.h>

#include <boost/json/object.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/services/push.h"
#include "platform/services/push_receiver.h"
#include "tests/platform/services/scoped_settings.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using svc::Push;
using svc::PushOption;
using svc::PushOptions;

// The recipient: its number is the alias the tests listen under, while kTrader sends the messages.
constexpr long long kDemoUser = 10001;
constexpr long long kTrader = 10002;  // 金牛先生

// Reads a string two levels down: for {"message":{"content":"x"}} with "message" and "content" it
// returns "x". A missing key or a value of another type gives an empty string; the && chains keep
// the null pointers of if_contains from being followed.
std::string textOf(const boost::json::object& payload, const char* outer, const char* inner) {
  const auto* part = payload.if_contains(outer);
  const auto* value = part && part->is_object() ? part->get_object().if_contains(inner) : nullptr;
  return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Records each callback with the message's text; the will-present completion answers what the
// test sets.
class Receiver : public svc::PushReceiver {
 public:
  // The form without a completion. No test in this suite expects it, so a "delivery" entry would
  // make the comparisons fail.
  void didReceiveRemoteNotification(const boost::json::object&) override {
    calls.push_back("delivery");
  }
  void didReceiveRemoteNotification(const boost::json::object& userInfo,
                                    std::function<void(svc::PushFetchResult)> completion) override {
    calls.push_back("delivery with fetch: " + textOf(userInfo, "message", "content"));
    completion(svc::PushFetchResult::NoData);
  }
  // Answers before returning, so whether a banner is shown is settled within the same delivery.
  void willPresentNotification(const svc::PushNotification& notification,
                               std::function<void(PushOptions)> completion) override {
    calls.push_back("will present: " + textOf(notification.userInfo, "message", "content"));
    completion(presentAs);
  }
  void didReceiveNotificationResponse(const svc::PushNotification& notification,
                                      std::function<void()> completion) override {
    calls.push_back("opened: " + textOf(notification.userInfo, "message", "content"));
    completion();
  }

  // Grows over a whole test; the positions are the order of arrival.
  std::vector<std::string> calls;
  // Includes Alert, which is what leads to a banner. A test takes it out to see none.
  PushOptions presentAs = PushOption::Badge | PushOption::Sound | PushOption::Alert;
};

// Stands in for the app's window: it says whether the app is in front and keeps banners instead of
// drawing them.
class Presenter : public svc::PushPresenter {
 public:
  bool isAppActive() const override { return active; }
  // Keeps the latest banner's callback alone; calling `tap` plays the person touching it.
  void showBanner(const QString& text, std::function<void()> opened) override {
    banners.push_back(text);
    tap = std::move(opened);
  }

  bool active = true;
  std::vector<QString> banners;
  std::function<void()> tap;
};

class PushRelayTest : public ::testing::Test {
 protected:
  // The reset comes first because it would undo the registration and the presenter set after it.
  // The token is read from the broker's store, so it is one the broker accepts.
  PushRelayTest() {
    push.resetForTesting();
    push.registerForRemoteNotifications(PushOption::Alert, receiver);
    push.setPresenter(presenter);
    server.withStore([this](broker::Store& store) { token = store.token; });
  }
  ~PushRelayTest() override { push.resetForTesting(); }

  // Signs the alias in as the platform's push client would, and waits for its stream.
  bool follow(const std::string& withToken) {
    // The credential goes in before the alias, so it is already there when setting the alias opens
    // the stream.
    push.setRelayCredential(QString::fromStdString(withToken));
    push.setAlias(QString::number(kDemoUser));
    return rt::runUntil([this] { return server.pushStreamCount() == 1; }, 10);
  }
  // Counts all calls since the test began, not new ones, so a second message after an opened
  // banner is waited for with 3.
  bool waitForCalls(std::size_t count) {
    return rt::runUntil([&] { return receiver->calls.size() >= count; }, 10);
  }

  // Declared before the settings, which read its address when the relay is pointed at it.
  broker::Server server;
  ScopedSettings settings{
      [this](rt::AppSettings& s) { s.pushRelayUrl = QString::fromStdString(server.baseUrl()); }};
  Push& push = Push::shared();
  std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
  std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
  std::string token;
};

TEST_F(PushRelayTest, InFrontAMessageIsPresentedAndItsBannerOpensIt) {
  ASSERT_TRUE(follow(token));
  server.postMessage(kTrader, kDemoUser, "明天见");
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(receiver->calls[0], "will present: 明天见");
  ASSERT_EQ(presenter->banners.size(), 1u);
  EXPECT_EQ(presenter->banners[0], QStringLiteral("金牛先生: 明天见"));
  EXPECT_EQ(push.handedOverPayloads().size(), 0u) << "handing over is the receiver's part";

  // The tap reaches the receiver directly, without the network, so the second call is there
  // without waiting.
  presenter->tap();
  ASSERT_EQ(receiver->calls.size(), 2u);
  EXPECT_EQ(receiver->calls[1], "opened: 明天见");
  // Presenting and opening are recorded separately. The second is complete because the receiver
  // runs its completion at once.
  ASSERT_EQ(push.deliveries().size(), 2u);
  EXPECT_TRUE(push.deliveries()[1].completed);

  // A completion that asks for no alert shows no banner.
  receiver->presentAs = PushOption::Badge;
  server.postMessage(kTrader, kDemoUser, "第二条");
  ASSERT_TRUE(waitForCalls(3));
  EXPECT_EQ(receiver->calls[2], "will present: 第二条");
  // Still the one banner from the first message.
  EXPECT_EQ(presenter->banners.size(), 1u);
}

TEST_F(PushRelayTest, InTheBackgroundAMessageIsDeliveredWithFetchAndNoBanner) {
  // Set before the stream opens, so no message can arrive while the app still counts as in front.
  presenter->active = false;
  ASSERT_TRUE(follow(token));
  server.postMessage(kTrader, kDemoUser, "在吗");
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(receiver->calls[0], "delivery with fetch: 在吗");
  EXPECT_TRUE(presenter->banners.empty());
}

TEST_F(PushRelayTest, OnlyTheAliasOwnTokenListensAndClearingTheAliasStops) {
  rt::LogCapture log;
  push.setRelayCredential(QStringLiteral("not-a-token"));
  push.setAlias(QString::number(kDemoUser));
  // The condition never holds, so this simply runs the event loop for half a second, enough for
  // the attempt to be refused and logged.
  rt::runUntil([] { return false; }, 0.5);
  EXPECT_EQ(server.pushStreamCount(), 0u);
  EXPECT_TRUE(log.contains("status 401"));
  EXPECT_FALSE(log.contains("not-a-token")) << "tokens are never logged";
  EXPECT_TRUE(push.isRelaying()) << "it tries again";

  // The new credential replaces the refused one for the same alias, and this time a stream opens.
  ASSERT_TRUE(follow(token));
  push.setAlias(QString());
  EXPECT_FALSE(push.isRelaying());
  // Waits until the broker itself has seen the stream go. A message posted earlier could still be
  // written to it, and the empty list below would prove less.
  ASSERT_TRUE(rt::runUntil([this] { return server.pushStreamCount() == 0; }, 10));
  server.postMessage(kTrader, kDemoUser, "没人听");
  // Leaves time for a message that should not come.
  rt::runUntil([] { return false; }, 0.3);
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(PushRelayTest, WithoutTheSettingNothingArrivesAndThatIsLoggedOnce) {
  // Overrides the address set by the fixture until the end of the test.
  ScopedSettings none([](rt::AppSettings& s) { s.pushRelayUrl.clear(); });
  rt::LogCapture log;
  push.setRelayCredential(QString::fromStdString(token));
  push.setAlias(QString::number(kDemoUser));
  // The second, identical call would be a second occasion to log the missing setting.
  push.setAlias(QString::number(kDemoUser));
  EXPECT_FALSE(push.isRelaying());
  EXPECT_EQ(server.pushStreamCount(), 0u);
  int mentions = 0;
  // Counts the lines because contains() would not tell one mention from two.
  for (const QString& line : log.lines())
    if (line.contains(QStringLiteral("pushRelayUrl"))) ++mentions;
  EXPECT_EQ(mentions, 1);
}

TEST_F(PushRelayTest, ACutStreamIsOpenedAgain) {
  ASSERT_TRUE(follow(token));
  server.dropStreams();
  // Gives the client time to notice the cut, so that the wait below is not met by the old stream.
  rt::runUntil([] { return false; }, 0.2);
  ASSERT_TRUE(rt::runUntil([this] { return server.pushStreamCount() == 1; }, 10));
  // An open stream alone is not enough; a message has to come through the new one.
  server.postMessage(kTrader, kDemoUser, "又连上了");
  ASSERT_TRUE(waitForCalls(1));
  EXPECT_EQ(receiver->calls[0], "will present: 又连上了");
}

}  // namespace
