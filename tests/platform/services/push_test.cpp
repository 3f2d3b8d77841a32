/*
 * Tests the shared Push object without a network: registration, the four ways a payload reaches
 * the receiver, the completions, and what is kept or logged. The configured system version picks
 * the kind of registration, and that decides which callbacks a test delivery can take. Each
 * delivery leaves a record that its completion later marks as done. The object is shared by the
 * process, so the fixture resets it around every test, and tables that need a fresh registration
 * reset it again for each row.
 */
#include "platform/services/push.h"

#include <gtest/gtest.h>

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/services/push_receiver.h"
#include "tests/platform/services/scoped_settings.h"

namespace {

using svc::Push;
using svc::PushCallback;
using svc::PushOption;
using svc::PushOptions;
using svc::PushRegistration;

// The text has to be a JSON object; parse or as_object throws for anything else.
boost::json::object payload(const char* text) {
  return boost::json::parse(text).as_object();
}

// What the app's side does with each callback: records it and answers its completion the way
// the test sets.
class RecordingReceiver : public svc::PushReceiver {
 public:
  struct Call {
    std::string callback;
    std::string type;
    bool remoteTrigger = true;
  };

  void didReceiveRemoteNotification(const boost::json::object& userInfo) override {
    record("delivery", userInfo, true);
  }
  void didReceiveRemoteNotification(const boost::json::object& userInfo,
                                    std::function<void(svc::PushFetchResult)> completion) override {
    record("delivery with fetch", userInfo, true);
    completion(svc::PushFetchResult::NewData);
  }
  // The optional second answer differs from the first, so if it were taken the recorded options
  // would change.
  void willPresentNotification(const svc::PushNotification& notification,
                               std::function<void(PushOptions)> completion) override {
    record("will present", notification.userInfo, notification.remoteTrigger);
    completion(PushOption::Badge | PushOption::Sound | PushOption::Alert);
    if (completeTwice) completion(PushOption::Badge);
  }
  // Keeps the completion instead of running it, so a test can look at the record before and after
  // the answer.
  void didReceiveNotificationResponse(const svc::PushNotification& notification,
                                      std::function<void()> completion) override {
    record("opened", notification.userInfo, notification.remoteTrigger);
    kept = std::move(completion);  // answered later
  }

  std::vector<Call> calls;
  // Holds the latest completion; another opened notification replaces it.
  std::function<void()> kept;
  // Off by default, so the other tests see one answer for each notification.
  bool completeTwice = false;

 private:
  // A payload without "type", or with one that is not a string, is recorded with an empty type.
  // The plain delivery callbacks are told nothing about the trigger and pass true.
  void record(const char* callback, const boost::json::object& userInfo, bool remote) {
    const auto type = userInfo.find("type");
    calls.push_back({callback,
                     type != userInfo.end() && type->value().is_string()
                         ? std::string(type->value().get_string())
                         : std::string(),
                     remote});
  }
};

class PushTest : public ::testing::Test {
 protected:
  PushTest() { push.resetForTesting(); }
  ~PushTest() override { push.resetForTesting(); }

  Push& push = Push::shared();
  std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
};

TEST_F(PushTest, TheSystemVersionChoosesTheRegistration) {
  struct Case {
    const char* systemVersion;
    PushRegistration expected;
  };
  // The major number decides: below 8 nothing, 8 and 9 the legacy way, from 10 on the notification
  // center. The "10.0" row matters because a comparison as text would sort it before "8.0". Text
  // that does not begin with a number counts as no version.
  const Case cases[] = {
      {"7.1", PushRegistration::None},
      {"8.0", PushRegistration::Legacy},
      {"9.3.5", PushRegistration::Legacy},
      {"9.99", PushRegistration::Legacy},
      {"10.0", PushRegistration::NotificationCenter},
      {"10.3", PushRegistration::NotificationCenter},
      {"11", PushRegistration::NotificationCenter},
      {"", PushRegistration::None},
      {"iOS 10", PushRegistration::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemVersion);
    // Without the reset the registration of the previous row would carry over, and a row expecting
    // None could pass or fail for the wrong reason.
    push.resetForTesting();
    ScopedSettings version([&](rt::AppSettings& s) { s.systemVersion = c.systemVersion; });
    const PushOptions all = PushOption::Badge | PushOption::Sound | PushOption::Alert;
    EXPECT_EQ(push.registerForRemoteNotifications(all, receiver), c.expected);
    EXPECT_EQ(push.registration(), c.expected);
    // Asking for kinds is not enough; without a registration none are kept.
    EXPECT_EQ(push.registeredKinds(), c.expected == PushRegistration::None ? PushOptions() : all);
  }
}

TEST_F(PushTest, TheTestEntryDeliversThroughEachCallbackOnlyWhereTheRegistrationLeadsThere) {
  const auto message = payload(R"({"type": "message", "aps": {"alert": "你有一条新私信"}})");
  struct Case {
    const char* systemVersion;
    bool delivery, withFetch, willPresent, opened;
  };
  // Version 10 allows all four callbacks, the two older ones included. Version 9 stops at the
  // deliveries, and version 7 has no registration to deliver through.
  const Case cases[] = {
      {"10.3", true, true, true, true},
      {"9.3", true, true, false, false},
      {"7.0", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemVersion);
    push.resetForTesting();
    receiver->calls.clear();
    ScopedSettings version([&](rt::AppSettings& s) { s.systemVersion = c.systemVersion; });
    push.registerForRemoteNotifications(PushOption::Alert, receiver);
    // The return value says whether the receiver was reached. The four attempts run in the order
    // in which the expected list is built below, so the lists can be compared whole.
    EXPECT_EQ(push.deliverForTesting(PushCallback::Delivery, message), c.delivery);
    EXPECT_EQ(push.deliverForTesting(PushCallback::DeliveryWithFetch, message), c.withFetch);
    EXPECT_EQ(push.deliverForTesting(PushCallback::WillPresent, message), c.willPresent);
    EXPECT_EQ(push.deliverForTesting(PushCallback::Opened, message), c.opened);
    std::vector<std::string> expected;
    if (c.delivery) expected.push_back("delivery");
    if (c.withFetch) expected.push_back("delivery with fetch");
    if (c.willPresent) expected.push_back("will present");
    if (c.opened) expected.push_back("opened");
    std::vector<std::string> seen;
    for (const auto& call : receiver->calls) {
      seen.push_back(call.callback);
      EXPECT_EQ(call.type, "message");
    }
    EXPECT_EQ(seen, expected);
    // An attempt that leads nowhere leaves no record either.
    EXPECT_EQ(push.deliveries().size(), expected.size());
  }

  push.resetForTesting();
  EXPECT_FALSE(push.deliverForTesting(PushCallback::Delivery, message))
      << "nothing arrives before a registration";
  push.registerForRemoteNotifications(PushOption::Alert, receiver);
  // The fixture's pointer is what keeps the receiver alive; registering must not extend its life.
  receiver.reset();
  EXPECT_FALSE(push.deliverForTesting(PushCallback::Delivery, message))
      << "a released receiver gets nothing";
}

TEST_F(PushTest, CompletionsAreRecordedWhenTheyRunAndOnlyOnce) {
  ScopedSettings version([](rt::AppSettings& s) { s.systemVersion = "10.3"; });
  push.registerForRemoteNotifications(PushOption::Alert, receiver);
  const auto product = payload(R"({"type": "live_follow", "product": {"id": 3}})");

  // The four deliveries below get the indexes 0 to 3, which the receiver's calls share: fetch,
  // plain, will-present, opened.
  ASSERT_TRUE(push.deliverForTesting(PushCallback::DeliveryWithFetch, product));
  ASSERT_TRUE(push.deliverForTesting(PushCallback::Delivery, product));
  receiver->completeTwice = true;
  rt::LogCapture log;
  // The final false marks a notification that did not come from a remote push, and it has to reach
  // the receiver as remoteTrigger.
  ASSERT_TRUE(push.deliverForTesting(PushCallback::WillPresent, product, false));
  ASSERT_TRUE(push.deliverForTesting(PushCallback::Opened, product));

  const auto& deliveries = push.deliveries();
  ASSERT_EQ(deliveries.size(), 4u);
  EXPECT_TRUE(deliveries[0].completed);
  EXPECT_EQ(deliveries[0].fetchResult, svc::PushFetchResult::NewData);
  EXPECT_FALSE(deliveries[1].completed) << "the plain delivery has no completion";
  EXPECT_TRUE(deliveries[2].completed);
  // Badge, Sound and Alert together make 7. The receiver's second answer was Badge alone, so 7
  // shows that the first one stood.
  EXPECT_EQ(deliveries[2].presentationOptions.toInt(), 7) << "the second answer is ignored";
  EXPECT_TRUE(log.contains("ran twice"));
  EXPECT_FALSE(receiver->calls[2].remoteTrigger);
  EXPECT_TRUE(receiver->calls[3].remoteTrigger);

  EXPECT_FALSE(deliveries[3].completed) << "not yet answered";
  // Answering late still completes the record the completion belongs to.
  receiver->kept();
  EXPECT_TRUE(push.deliveries()[3].completed);

  // A completion kept past a reset changes nothing of the new records.
  ASSERT_TRUE(push.deliverForTesting(PushCallback::Opened, product));
  // The receiver still holds a completion for a record that the reset has removed. Running it must
  // neither bring the record back nor touch another one.
  push.resetForTesting();
  receiver->kept();
  EXPECT_TRUE(push.deliveries().empty());
}

TEST_F(PushTest, TheRegistrationIDQueryFailsLaterWithItsCode) {
  std::optional<int> code;
  // Starts with text in it, so an empty string at the end proves that the callback ran and passed
  // an empty id.
  QString id = QStringLiteral("untouched");
  // The fields are the key, the channel and whether this is production.
  push.start({QStringLiteral("push-key-0123"), QStringLiteral("Publish channel"), false});
  push.registrationID([&](int answered, const QString& registrationID) {
    code = answered;
    id = registrationID;
  });
  EXPECT_FALSE(code) << "never inside the call";
  ASSERT_TRUE(rt::runUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, Push::kNoRegistrationIDCode);
  EXPECT_NE(*code, 0) << "0 would read as success";
  EXPECT_TRUE(id.isEmpty());
}

TEST_F(PushTest, StartingNeedsAKeyAndNeverLogsIt) {
  rt::LogCapture log;
  // The refused start leaves the object free, so the second one with a key can still succeed.
  push.start({QString(), QStringLiteral("Publish channel"), false});
  EXPECT_FALSE(push.isStarted());
  EXPECT_TRUE(log.contains("no app key configured"));

  const QString key = QStringLiteral("9e1b57ac03f8d26e4b7d90c1");
  push.start({key, QStringLiteral("Publish channel"), true});
  ASSERT_TRUE(push.isStarted());
  EXPECT_EQ(push.setup()->appKey, key);
  EXPECT_EQ(push.setup()->channel, QStringLiteral("Publish channel"));
  EXPECT_TRUE(push.setup()->production);
  EXPECT_TRUE(log.contains("Publish channel"));
  // The channel may be logged and the key may not, although both arrive in the same setup.
  EXPECT_FALSE(log.contains(key));
}

TEST_F(PushTest, PayloadsAndTokensAreKeptButOnlyTheirShapeIsLogged) {
  rt::LogCapture log;
  // Twelve hex digits make the 6 bytes that the log may mention.
  push.registerDeviceToken(QByteArray::fromHex("a1b2c3d4e5f6"));
  push.handleRemoteNotification(
      payload(R"({"type": "message", "aps": {"alert": "张三: 明天见"}, "_j_msgid": 77})"));
  // Has no "type", so the log has to say "type none" instead of leaving the payload out.
  push.handleRemoteNotification(payload(R"({"aps": {}})"));
  EXPECT_EQ(push.deviceToken(), QByteArray::fromHex("a1b2c3d4e5f6"));
  ASSERT_EQ(push.handedOverPayloads().size(), 2u);
  EXPECT_EQ(push.handedOverPayloads()[0]->at("_j_msgid").as_int64(), 77);
  EXPECT_TRUE(log.contains("6 bytes"));
  EXPECT_TRUE(log.contains("type \"message\""));
  EXPECT_TRUE(log.contains("type none"));
  EXPECT_FALSE(log.contains("明天见"));
  // Looks for the first three bytes only, so even a shortened token in the log would be caught.
  EXPECT_FALSE(log.contains("a1b2c3"));
}

TEST_F(PushTest, NotificationsAreAllowedUntilTheUserTurnsThemOff) {
  EXPECT_TRUE(push.notificationsAllowed());
  push.setNotificationsAllowed(false);
  EXPECT_FALSE(push.notificationsAllowed());
  // Puts the permission back, so the refusal is not left behind for whatever runs next.
  push.setNotificationsAllowed(true);
}

}  // namespace
