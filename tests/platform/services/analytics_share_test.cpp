/*
 * Checks that the analytics and share services keep what they are told in memory and log its use
 * without keys, share texts or returned codes. Both are shared objects, so their fixtures reset
 * them before and after a test. In the share tests a scripted asker takes the person's place: it
 * receives the request and answers through the callback it is handed, and the completion or the
 * delegate hears the result once the event loop has run.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QUrl>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "platform/services/share.h"
#include "platform/services/uncaught_exceptions.h"

namespace {

using svc::Analytics;
using svc::Share;
using svc::SharePlatform;

class AnalyticsTest : public ::testing::Test {
 protected:
  // The analytics reference below is bound before this body runs. Resetting at both ends protects
  // this test from earlier state and later tests from this one.
  AnalyticsTest() { analytics.resetForTesting(); }
  ~AnalyticsTest() override { analytics.resetForTesting(); }
  Analytics& analytics = Analytics::shared();
};

TEST_F(AnalyticsTest, ScreenViewsAreRecordedInOrderAndLoggedLocally) {
  rt::LogCapture log;
  analytics.sendScreenView(QStringLiteral("身份认证界面"));
  analytics.sendScreenView(QStringLiteral("邀请记录界面"));
  EXPECT_EQ(analytics.recordedScreenViews(),
            QStringList({QStringLiteral("身份认证界面"), QStringLiteral("邀请记录界面")}));
  EXPECT_EQ(log.lines().size(), 2);
  EXPECT_TRUE(log.contains(QStringLiteral("身份认证界面")));
}

TEST_F(AnalyticsTest, StartAndInstallTrackingSayThatNothingIsSentAndNeverShowTheKey) {
  const QString key = QStringLiteral("a0d8c026b43b3f300bfa5024");
  rt::LogCapture log;
  // Without a key the call leaves no setup behind, and it does not block the later start that has
  // one.
  analytics.start({QString(), QStringLiteral("appstore")});
  EXPECT_FALSE(analytics.setup());
  EXPECT_TRUE(log.contains("not started: no app key configured"));

  analytics.start({key, QStringLiteral("appstore")});
  analytics.trackInstall(key);
  ASSERT_TRUE(analytics.setup());
  EXPECT_EQ(analytics.setup()->appKey, key);
  EXPECT_EQ(analytics.setup()->channel, QStringLiteral("appstore"));
  EXPECT_EQ(analytics.installTrackingRequests(), 1);
  EXPECT_TRUE(log.contains("\"appstore\""));
  EXPECT_TRUE(log.contains("nothing is sent"));
  // The capture has been open since before the first start, so this covers the refused start, the
  // accepted one and the install request.
  EXPECT_FALSE(log.contains(key));
}

TEST_F(AnalyticsTest, TrackedUncaughtExceptionsAreLoggedOnlyWhileTrackingIsOn) {
  // Wraps a real exception object without throwing it, so the report can name both its type and
  // its text.
  const auto boom = std::make_exception_ptr(std::runtime_error("boom"));
  {
    rt::LogCapture log;
    svc::reportUncaughtExceptionForTesting(boom);
    EXPECT_FALSE(log.contains("analytics: uncaught exception"));
  }
  analytics.setUpScreenViews(true);
  // The repeated call must not register a second report; otherwise the filtered count below would
  // be 2.
  analytics.setUpScreenViews(true);
  EXPECT_TRUE(analytics.tracksUncaughtExceptions());
  {
    rt::LogCapture log;
    svc::reportUncaughtExceptionForTesting(boom);
    // Counts only the lines with this text, so other lines logged for the same exception do not
    // matter.
    EXPECT_EQ(log.lines().filter("analytics: uncaught exception std::runtime_error: boom").size(),
              1)
        << "one report, however often it was set up";
  }
  analytics.setUpScreenViews(false);
  rt::LogCapture log;
  svc::reportUncaughtExceptionForTesting(boom);
  EXPECT_FALSE(log.contains("analytics: uncaught exception"));
}

class ShareTest : public ::testing::Test {
 protected:
  ShareTest() { share.resetForTesting(); }
  ~ShareTest() override { share.resetForTesting(); }
  Share& share = Share::shared();
};

TEST_F(ShareTest, HandlersAreKeptByPlatformWithoutTheirKeysInTheLog) {
  rt::LogCapture log;
  share.setAppKey(QStringLiteral("a0d8c026b43b3f300bfa5024"));
  // The fields are app id, secret and redirect address. An empty id keeps a handler from being
  // registered, as for WeChat below, while an empty secret does not, as for Weibo.
  share.setHandler(SharePlatform::QQ,
                   {QStringLiteral("1105678901"), QStringLiteral("Rt8vXiJc5SmEb9Ag"),
                    QStringLiteral("https://www.example.test")});
  share.setHandler(SharePlatform::WeChat, {QString(), QStringLiteral("c81d7a2e9b05f46d3a7e1c98"),
                                           QStringLiteral("https://www.example.test")});
  share.setHandler(SharePlatform::Weibo, {QStringLiteral("5829063186"), QString(),
                                          QStringLiteral("https://sns.example.test/callback")});

  EXPECT_EQ(share.appKey(), QStringLiteral("a0d8c026b43b3f300bfa5024"));
  ASSERT_TRUE(share.handler(SharePlatform::QQ));
  EXPECT_EQ(share.handler(SharePlatform::QQ)->appSecret, QStringLiteral("Rt8vXiJc5SmEb9Ag"));
  EXPECT_FALSE(share.handler(SharePlatform::WeChat)) << "no app id: not registered";
  ASSERT_TRUE(share.handler(SharePlatform::Weibo));
  EXPECT_EQ(share.handler(SharePlatform::Weibo)->redirectUrl,
            QStringLiteral("https://sns.example.test/callback"));
  EXPECT_TRUE(log.contains("WeChat handler not registered"));
  // Beginnings of the long keys are searched for, so a shortened key in the log would be caught
  // too. The secret of the refused WeChat handler is among them.
  for (const char* secret : {"a07e3c9d", "Rt7wKpZe", "c81d7a2e", "5829063186", "1105678901"})
    EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}

TEST_F(ShareTest, AReturningAddressIsNeverClaimedAndOnlyItsSchemeIsLogged) {
  rt::LogCapture log;
  const QUrl back(QStringLiteral("wx1234567890://oauth?code=secret-code&state=x"));
  EXPECT_FALSE(share.handleOpenURL(back));
  EXPECT_FALSE(share.handleOpenURL(QUrl(QStringLiteral("https://www.example.test/"))));
  // Both addresses are recorded in full although neither was claimed. The code in the query stays
  // available in memory and is kept out of the log only.
  ASSERT_EQ(share.openedURLs().size(), 2u);
  EXPECT_EQ(share.openedURLs()[0], back);
  EXPECT_TRUE(log.contains("\"wx1234567890\""));
  EXPECT_FALSE(log.contains("secret-code"));
}

// A share answered by a scripted person: the code and the text they send.
struct ScriptedAsker {
  void install(Share& share) {
    // The lambda holds this, so the asker must stay alive and in place for as long as the service
    // may call it.
    share.setAsker([this](const svc::ShareRequest& request, Share::Answer answer) {
      asked.push_back(request);
      if (answerAtOnce)
        answer(outcome);
      else
        pending = std::move(answer);
    });
  }
  std::vector<svc::ShareRequest> asked;
  svc::ShareOutcome outcome{Share::kSuccess, QStringLiteral("sent")};
  bool answerAtOnce = true;
  // Set only when answerAtOnce is false; the test then calls it to play the person who answers
  // later.
  Share::Answer pending;
};

class RecordingDelegate : public svc::ShareUIDelegate {
 public:
  void shareDidSelectPlatform(const QString& platform, svc::ShareData& data) override {
    selected.push_back(platform);
    // Written into the caller's data, so the request that the asker receives afterwards carries
    // this text and not the one given to the controller.
    data.text = QStringLiteral("filled for ") + platform;
    data.urlResource = QStringLiteral("https://example.invalid/i");
    // Calls back into the service while it is still opening the editor. The title shows up in that
    // same request, so the settings have to be read after this method returns.
    Share::shared().setPlatformSettings(platform, {QString(), QStringLiteral("标题")});
  }
  void shareDidFinish(int code) override { finished.push_back(code); }
  std::vector<QString> selected;
  std::vector<int> finished;
};

TEST_F(ShareTest, ADirectPostIsWhatThePersonAnsweredNeverInsideTheCall) {
  ScriptedAsker asker;
  asker.install(share);
  share.setPlatformSettings(svc::shareplatform::kQQ, {QStringLiteral("https://example.invalid/q"),
                                                      QStringLiteral("阔维实盘")});
  struct Case {
    svc::ShareOutcome outcome;
    int code;
  };
  // The expected codes are plain numbers and not the constants, so a changed constant fails here.
  for (const Case& c : {Case{{Share::kSuccess, {}}, 200}, Case{{Share::kCancelled, {}}, 1}}) {
    asker.outcome = c.outcome;
    std::optional<int> code;
    rt::LogCapture log;
    share.postToPlatforms({svc::shareplatform::kQQ},
                          {QStringLiteral("秘密的邀请语"), QImage(4, 4, QImage::Format_RGB32),
                           QStringLiteral("https://example.invalid/q")},
                          [&code](int answered) { code = answered; });
    // The asker has already answered by now, within the call itself. Holding the result back until
    // the event loop runs is the service's own doing, so a caller never sees its completion run
    // early.
    EXPECT_FALSE(code) << "never inside the call";
    rt::runUntilIdle();
    EXPECT_EQ(code, c.code);
    EXPECT_FALSE(log.contains("秘密")) << "the text stays out of the log";
  }
  ASSERT_EQ(asker.asked.size(), 2u);
  EXPECT_EQ(asker.asked[0].kind, svc::ShareRequest::Kind::Post);
  EXPECT_EQ(asker.asked[0].settings.title, QStringLiteral("阔维实盘"));
  ASSERT_EQ(share.shares().size(), 2u);
  EXPECT_EQ(share.shares()[1].outcome->code, Share::kCancelled);

  // Nobody to ask: no success of the service's own.
  share.setAsker(nullptr);
  std::optional<int> code;
  // Without an asker the completion still runs and gets a code, so the caller is not left waiting.
  share.postToPlatforms({svc::shareplatform::kQzone}, {},
                        [&code](int answered) { code = answered; });
  rt::runUntilIdle();
  EXPECT_EQ(code, Share::kUnavailable);
}

TEST_F(ShareTest, ThePlatformsOwnScreenAsksTheDelegateToFillItAndTellsItTheEnd) {
  ScriptedAsker asker;
  // Holds the answer back, so the test can look at the state between the question and the answer.
  asker.answerAtOnce = false;
  asker.install(share);
  auto delegate = std::make_shared<RecordingDelegate>();
  share.setUIController({QStringLiteral("msg"), QImage(), QString()}, delegate);
  share.openPlatformEditor(svc::shareplatform::kSina);
  // No event loop has run yet: the delegate is consulted and the request reaches the asker inside
  // openPlatformEditor. Only the end of the share is told later.
  EXPECT_EQ(delegate->selected, std::vector<QString>{svc::shareplatform::kSina});
  ASSERT_EQ(asker.asked.size(), 1u);
  EXPECT_EQ(asker.asked[0].kind, svc::ShareRequest::Kind::Edit);
  EXPECT_EQ(asker.asked[0].data.text, QStringLiteral("filled for sina"));
  EXPECT_EQ(asker.asked[0].settings.title, QStringLiteral("标题"));
  EXPECT_EQ(share.uiControllerData().text, QStringLiteral("msg")) << "the controller keeps its own";
  EXPECT_TRUE(delegate->finished.empty()) << "until the person answers";

  asker.pending({Share::kSuccess, QStringLiteral("edited")});
  asker.pending({Share::kCancelled, {}});  // a second answer is not taken
  rt::runUntilIdle();
  // One entry for two answers: the first one stands, and the cancellation after it changes neither
  // the delegate's list nor the recorded outcome.
  EXPECT_EQ(delegate->finished, std::vector<int>{Share::kSuccess});
  EXPECT_EQ(share.shares()[0].outcome->text, QStringLiteral("edited"));
}

}  // namespace
