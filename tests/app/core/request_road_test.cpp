/*
 * Sends real requests through QVBaseTool to a local broker::Server and checks what the caller's
 * blocks, the session and the server each saw. A test scripts an answer, starts a request through
 * QVEchoTool, then drives the event loop until the blocks have recorded themselves in a Calls
 * object. RequestRoadTest points the shared HTTP client at its own server and hooks the shared
 * session, HUD and notification center, releasing those hooks on destruction. Answers must be
 * scripted before the request starts, and nothing arrives unless the loop is run. The local
 * database check stands apart, since it needs fresh processes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <boost/json.hpp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/QVAccessToken.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVHTTPTool.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/QVVersionTool.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/user_defaults.h"
#include "tools/broker/server.h"

namespace {

struct QVEcho : QVModel {
  std::optional<QString> echo;
};
// Names the base and the field for Boost.Describe. A field left out of this list is invisible to
// code that walks the description.
BOOST_DESCRIBE_STRUCT(QVEcho, (QVModel), (echo))

// A tool as the app writes them: one class method per request.
class QVEchoTool : public QVBaseTool {
 public:
  // std::type_identity_t keeps `success` out of template deduction, so a lambda or nullptr
  // converts to Success<Result>, and Result is either the default or named explicitly by the
  // caller.
  template <class Result = QVEcho>
  static void call(net::Method method, const QString& path, const net::HeaderFields& headers,
                   std::type_identity_t<Success<Result>> success, Failure failure,
                   Completion completion, const QString& requiredRecord = {}) {
    // Deliberately out of order and of mixed types: the server is expected to receive the sorted
    // query "a=1&b=2".
    const net::Params parameters{{QStringLiteral("b"), 2},
                                 {QStringLiteral("a"), QStringLiteral("1")}};
    switch (method) {
      case net::Method::Get:
        return GET<Result>(path, headers, parameters, success, failure, completion, requiredRecord);
      case net::Method::Post:
        return POST<Result>(path, headers, parameters, success, failure, completion,
                            requiredRecord);
      case net::Method::Put:
        return PUT<Result>(path, headers, parameters, success, failure, completion, requiredRecord);
      case net::Method::Delete:
        return DELETE<Result>(path, headers, parameters, success, failure, completion,
                              requiredRecord);
      case net::Method::Patch:
        return PATCH<Result>(path, headers, parameters, success, failure, completion,
                             requiredRecord);
    }
  }
  // Demands a "user" record, so a 201 answer without one ends in the failure block instead of the
  // success block.
  static void signIn(Success<QVEcho> success, Failure failure, Completion completion) {
    POST<QVEcho>(QStringLiteral("/api/v2/users/login"), {}, {}, success, failure, completion,
                 QStringLiteral("user"));
  }
  // Uses the PUT overload that takes file data. The byte count is given explicitly (two bytes plus
  // "jpeg" makes 6), and the unusual content type has to reach the server exactly as written.
  static void upload(Success<QVModel> success, Failure failure, Completion completion) {
    PUT<QVModel>(QStringLiteral("/api/v2/users/avatar"), authTokenHeaders(), {},
                 QByteArray("\xff\xd8jpeg", 6), QStringLiteral("avatar"),
                 QStringLiteral("avatar.jpg"), QStringLiteral("avatar/jpeg"), success, failure,
                 completion);
  }
};

// What the blocks of one request saw, in order.
struct Calls {
  std::vector<std::string> order;
  // -1 means that no block has reported a status; 0 is a real value, reported when no server
  // answers.
  int status = -1;
  bool hadHeaderFields = false;
  // Null both when the block never ran and when it ran with a null model; `order` tells the two
  // apart.
  std::shared_ptr<QVEcho> model;
  std::shared_ptr<QVError> error;
  net::Error transportError;
};

// GoogleTest builds a new fixture for each test, so the server's list of received requests, the
// counters and the sign-in state start afresh. Tests rely on this when they count or index
// requests.
class RequestRoadTest : public ::testing::Test {
 protected:
  // The stored token outlives a single test, so it is cleared here. The hooks installed below
  // capture `this` in process-wide objects and must not outlive the fixture.
  RequestRoadTest() {
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
    QVAccessToken::clear();
    auto& session = QVSessionBridge::shared();
    session.isLoginState = [this] { return signedIn; };
    // Signing out also flips the state that isLoginState reports, as a real session would. A test
    // that repeats a signed-in case has to set signedIn again.
    session.loginOut = [this] {
      ++signOuts;
      signedIn = false;
    };
    QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
      if (kind == QVHUD::Kind::Error) hudErrors.push_back(text);
    });
    unauthorizedObserver = rt::NotificationCenter::defaultCenter().addObserver(
        {}, QStringLiteral("QV_Unauthorized"), nullptr, [this](const rt::Notification& note) {
          ++unauthorized;
          // Kept for an identity comparison only; it is never dereferenced.
          unauthorizedObject = note.object;
        });
  }
  // Takes back each hook that captures this fixture, so a later notification or HUD message cannot
  // call into a destroyed object.
  ~RequestRoadTest() override {
    rt::NotificationCenter::defaultCenter().removeObserver(unauthorizedObserver);
    QVSessionBridge::shared() = {};
    QVHUD::setPresenter(nullptr);
  }

  // The three blocks of a request, recording into `calls`.
  static QVBaseTool::Success<QVEcho> successInto(std::shared_ptr<Calls> calls) {
    // The block shares ownership of the recorder, so one that runs late still writes to a live
    // object.
    return [calls](int status, const net::HeaderFields&, std::shared_ptr<QVEcho> model) {
      calls->order.push_back("success");
      calls->status = status;
      calls->model = std::move(model);
    };
  }
  static QVBaseTool::Failure failureInto(std::shared_ptr<Calls> calls) {
    return [calls](int status, const net::HeaderFields* fields, std::shared_ptr<QVError> error,
                   const net::Error& transportError) {
      calls->order.push_back("failure");
      calls->status = status;
      // Only the presence of the header fields is recorded, so no pointer to them is held after
      // the block returns.
      calls->hadHeaderFields = fields != nullptr;
      calls->error = std::move(error);
      calls->transportError = transportError;
    };
  }
  static QVBaseTool::Completion completionInto(std::shared_ptr<Calls> calls) {
    return [calls] { calls->order.push_back("completion"); };
  }

  // Returns a copy taken after the loop has gone idle. If the wait in settle times out, its ASSERT
  // leaves only settle; run still returns, with an empty order, and the test is already marked as
  // failed.
  Calls run(net::Method method, const QString& path, const net::HeaderFields& headers = {},
            const QString& requiredRecord = {}) {
    auto calls = std::make_shared<Calls>();
    QVEchoTool::call(method, path, headers, successInto(calls), failureInto(calls),
                     completionInto(calls), requiredRecord);
    settle(*calls);
    return *calls;
  }

  // Waits for the answer, then for any success that mapping still owes.
  void settle(const Calls& calls) {
    // The wait ends at the first recorded block. For a successful request that is the completion,
    // so without the idle run below the success block would be missed.
    ASSERT_TRUE(rt::runUntil([&] { return !calls.order.empty(); }, 20));
    rt::runUntilIdle();
  }

  void answer(const std::string& method, const std::string& path, broker::Answer reply) {
    server.script(method, path, std::move(reply));
  }

  broker::Server server;
  bool signedIn = false;
  int signOuts = 0;
  int unauthorized = 0;
  const void* unauthorizedObject = nullptr;
  std::vector<QString> hudErrors;
  rt::ObserverId unauthorizedObserver = 0;
};

// The "threadsafe" style runs each death test by starting the test program anew, so nothing an
// earlier case opened can hide a first use that fails to open the database.
TEST(QVHTTPToolTest, WhicheverOperationComesFirstOpensTheLocalDatabase) {
  // Each case runs in a fresh process, where that operation is the first use.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, std::function<void()>> firstUses[] = {
      {"openNetworkCheck", [] { QVHTTPTool::openNetworkCheck(); }},
      {"currentNetworkStatus", [] { (void)QVHTTPTool::currentNetworkStatus(); }},
      {"resetHTTPHeaders", [] { QVHTTPTool::resetHTTPHeaders({}); }},
  };
  for (const auto& [name, firstUse] : firstUses) {
    SCOPED_TRACE(name);
    // The data root is set before the first use, because that use decides where the database goes.
    // The child must exit with 0, which means the file exists, and must also mention data.sqlite
    // on stderr. std::_Exit runs no destructors and flushes no streams, so the directory is
    // removed and stderr flushed by hand.
    EXPECT_EXIT(
        {
          QTemporaryDir root;
          rt::paths::setDataRootForTesting(root.path());
          firstUse();
          const bool opened =
              QFile::exists(rt::paths::documents() + QStringLiteral("/data.sqlite"));
          root.remove();
          std::fflush(stderr);
          std::_Exit(opened ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "data\\.sqlite");
  }
}

// One key fills QVEcho's own field and the other a field inherited from QVModel, so mapping is
// checked for both levels.
const boost::json::value kEcho = boost::json::object{{"echo", "hi"}, {"msg", "ok"}};

TEST_F(RequestRoadTest, EachVerbSucceedsOnlyOnItsOwnStatusAndCompletionRunsFirst) {
  struct Case {
    net::Method method;
    std::string verb;
    int status;
    bool succeeds;
  };
  // POST succeeds on 201 alone, the other verbs on 200 alone. Another 2xx status, such as 204 on
  // GET, counts as neither success nor failure: only the completion runs.
  const Case cases[] = {
      {net::Method::Get, "GET", 200, true},        {net::Method::Get, "GET", 201, false},
      {net::Method::Get, "GET", 204, false},       {net::Method::Post, "POST", 201, true},
      {net::Method::Post, "POST", 200, false},     {net::Method::Put, "PUT", 200, true},
      {net::Method::Put, "PUT", 201, false},       {net::Method::Delete, "DELETE", 200, true},
      {net::Method::Delete, "DELETE", 202, false}, {net::Method::Patch, "PATCH", 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb + " answered " + std::to_string(c.status));
    answer(c.verb, "/api/v2/echo", broker::Answer::json(c.status, kEcho));
    const Calls calls = run(c.method, QStringLiteral("/api/v2/echo"));
    if (c.succeeds) {
      EXPECT_EQ(calls.order, (std::vector<std::string>{"completion", "success"}));
      EXPECT_EQ(calls.status, c.status);
      ASSERT_TRUE(calls.model);
      EXPECT_EQ(calls.model->echo, QStringLiteral("hi"));
      EXPECT_EQ(calls.model->msg, QStringLiteral("ok"));
    } else {
      EXPECT_EQ(calls.order, (std::vector<std::string>{"completion"}));
    }
  }
}

// The success block still runs when the body is an array, so success blocks must be ready for a
// null model.
TEST_F(RequestRoadTest, ASuccessBodyThatIsNoObjectGivesANullModel) {
  answer("GET", "/api/v2/list", broker::Answer::json(200, boost::json::array{1, 2}));
  const Calls calls = run(net::Method::Get, QStringLiteral("/api/v2/list"));
  EXPECT_EQ(calls.order, (std::vector<std::string>{"completion", "success"}));
  EXPECT_FALSE(calls.model);
}

TEST_F(RequestRoadTest, WithoutAResultClassOnlyCompletionRuns) {
  answer("GET", "/api/v2/echo", broker::Answer::json(200, kEcho));
  auto order = std::make_shared<std::vector<std::string>>();
  // The result class has to be named here, since it cannot be deduced from the lambda. A success
  // block is supplied to show that it is passed over even on the right status.
  QVEchoTool::call<QVNoResultClass>(
      net::Method::Get, QStringLiteral("/api/v2/echo"), {},
      [order](int, const net::HeaderFields&, std::shared_ptr<QVNoResultClass>) {
        order->push_back("success");
      },
      nullptr, [order] { order->push_back("completion"); });
  ASSERT_TRUE(rt::runUntil([&] { return !order->empty(); }, 20));
  // Gives a wrongly scheduled success block the chance to run before the order is checked.
  rt::runUntilIdle();
  EXPECT_EQ(*order, (std::vector<std::string>{"completion"}));
}

// Here the failure block comes before the completion, the reverse of the order on success. The
// three answers cover a body with an error text, one that is not JSON and one that is an object
// without that text.
TEST_F(RequestRoadTest, FailuresCarryTheErrorRecordThenCompletion) {
  answer("POST", "/api/v2/users/login", broker::Answer::error(422, "验证错误"));
  Calls calls = run(net::Method::Post, QStringLiteral("/api/v2/users/login"));
  EXPECT_EQ(calls.order, (std::vector<std::string>{"failure", "completion"}));
  EXPECT_EQ(calls.status, 422);
  EXPECT_TRUE(calls.hadHeaderFields);
  ASSERT_TRUE(calls.error);
  EXPECT_EQ(calls.error->error, QStringLiteral("验证错误"));

  answer("GET", "/api/v2/broken", broker::Answer::raw(500, "<html>oops</html>", "text/html"));
  calls = run(net::Method::Get, QStringLiteral("/api/v2/broken"));
  EXPECT_EQ(calls.status, 500);
  EXPECT_FALSE(calls.error) << "an HTML body gives no error record";

  answer("GET", "/api/v2/other", broker::Answer::json(400, boost::json::object{{"x", 1}}));
  calls = run(net::Method::Get, QStringLiteral("/api/v2/other"));
  ASSERT_TRUE(calls.error) << "an object without \"error\" still gives a record";
  EXPECT_FALSE(calls.error->error);
}

TEST_F(RequestRoadTest, ARequiredRecordMissingFromASuccessAnswerIsAFailureSayingSo) {
  answer("POST", "/api/v2/users/login",
         broker::Answer::json(201, boost::json::object{{"msg", "ok"}}));
  auto calls = std::make_shared<Calls>();
  QVEchoTool::signIn(successInto(calls), failureInto(calls), completionInto(calls));
  settle(*calls);
  EXPECT_EQ(calls->order, (std::vector<std::string>{"failure", "completion"}));
  EXPECT_EQ(calls->status, 201) << "the status as received";
  EXPECT_TRUE(calls->hadHeaderFields);
  ASSERT_TRUE(calls->error) << "the body is still read as the error record";
  EXPECT_FALSE(calls->error->error);
  // The domain sets this apart from a network failure, since the status alone (201) looks like
  // success. The message quotes the name of the missing record.
  EXPECT_EQ(calls->transportError.domain, QString::fromLatin1(QVBaseTool::kRecordErrorDomain));
  EXPECT_TRUE(calls->transportError.message.contains(QStringLiteral("\"user\"")))
      << calls->transportError.message.toStdString();

  // A status that is not the success status keeps its old meaning: completion only.
  answer("POST", "/api/v2/users/login", broker::Answer::json(200, boost::json::object{}));
  calls = std::make_shared<Calls>();
  // The null success and failure blocks must not be needed: 200 is not POST's success status, so
  // the required record is not even asked for.
  QVEchoTool::signIn(nullptr, nullptr, [calls] { calls->order.push_back("completion"); });
  settle(*calls);
  EXPECT_EQ(calls->order, (std::vector<std::string>{"completion"}));
}

TEST_F(RequestRoadTest, EveryVerbFailsASuccessAnswerThatLacksItsRequiredRecord) {
  const std::pair<net::Method, std::string> verbs[] = {{net::Method::Get, "GET"},
                                                       {net::Method::Put, "PUT"},
                                                       {net::Method::Delete, "DELETE"},
                                                       {net::Method::Patch, "PATCH"}};
  for (const auto& [method, verb] : verbs) {
    SCOPED_TRACE(verb);
    // The status is right and the body is a readable object, so the missing "user" is the only
    // reason for the failure.
    answer(verb, "/api/v2/echo", broker::Answer::json(200, boost::json::object{{"msg", "ok"}}));
    Calls calls = run(method, QStringLiteral("/api/v2/echo"), {}, QStringLiteral("user"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"failure", "completion"}));
    EXPECT_EQ(calls.status, 200);
    EXPECT_EQ(calls.transportError.domain, QString::fromLatin1(QVBaseTool::kRecordErrorDomain));

    // An empty "user" object is enough: the record has to be there, whatever it contains.
    answer(verb, "/api/v2/echo",
           broker::Answer::json(200, boost::json::object{{"user", boost::json::object{}}}));
    calls = run(method, QStringLiteral("/api/v2/echo"), {}, QStringLiteral("user"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"completion", "success"}));
  }
}

TEST_F(RequestRoadTest, WithoutAServerTheFailureHasStatusZeroAndNoHeaderFields) {
  // The address is copied before the server stops, so the request goes to a port that was valid a
  // moment ago but no longer has a listener. With no HTTP answer there is no status, no header
  // fields and no body to read an error record from.
  const std::string deadUrl = server.baseUrl();
  server.stop();
  net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(deadUrl)));
  const Calls calls = run(net::Method::Get, QStringLiteral("/api/v2/echo"));
  EXPECT_EQ(calls.order, (std::vector<std::string>{"failure", "completion"}));
  EXPECT_EQ(calls.status, 0);
  EXPECT_FALSE(calls.hadHeaderFields);
  EXPECT_FALSE(calls.error);
}

TEST_F(RequestRoadTest, A401OnPutOrPatchEndsTheSignInAndTellsTheCallerNothing) {
  for (const auto& [method, verb] : {std::pair{net::Method::Put, std::string("PUT")},
                                     std::pair{net::Method::Patch, std::string("PATCH")}}) {
    SCOPED_TRACE(verb);
    // The sign-out during the previous pass cleared signedIn, so the state and the counters are
    // set anew for each verb.
    signedIn = true;
    signOuts = unauthorized = 0;
    hudErrors.clear();
    answer(verb, "/api/v2/users/update_phone", broker::Answer::error(401, "expired"));
    auto calls = std::make_shared<Calls>();
    QVEchoTool::call(
        method, QStringLiteral("/api/v2/users/update_phone"), {}, nullptr,
        [calls](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
          calls->order.push_back("failure");
        },
        [calls] { calls->order.push_back("completion"); });
    // Waits for the notification, because no block of the request is going to run; settle, which
    // waits for a block, would time out. The idle run that follows lets an unwanted block show
    // itself.
    ASSERT_TRUE(rt::runUntil([&] { return unauthorized > 0; }, 20));
    rt::runUntilIdle();
    EXPECT_TRUE(calls->order.empty());
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(hudErrors, std::vector<QString>{QStringLiteral("登录失效")});
    EXPECT_EQ(unauthorizedObject, QVSessionBridge::applicationObject());
  }

  // Signed out: everything but the sign-out.
  signOuts = unauthorized = 0;
  answer("PUT", "/api/v2/users/update_phone", broker::Answer::error(401, "expired"));
  // All three blocks are null, so the 401 handling must work without any of them.
  QVEchoTool::call(net::Method::Put, QStringLiteral("/api/v2/users/update_phone"), {}, nullptr,
                   nullptr, nullptr);
  ASSERT_TRUE(rt::runUntil([&] { return unauthorized > 0; }, 20));
  EXPECT_EQ(signOuts, 0);
}

TEST_F(RequestRoadTest, TheMultipartPutFollowsThe401RuleToo) {
  signedIn = true;
  answer("PUT", "/api/v2/users/avatar", broker::Answer::error(401, "expired"));
  bool heard = false;
  QVEchoTool::upload(
      nullptr, [&](auto...) { heard = true; }, [&] { heard = true; });
  ASSERT_TRUE(rt::runUntil([&] { return unauthorized > 0; }, 20));
  rt::runUntilIdle();
  EXPECT_FALSE(heard);
  EXPECT_EQ(signOuts, 1);

  // Looks at the request from the server's side: one part, carrying the field name, file name and
  // content type that upload passed in.
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  ASSERT_EQ(received[0].parts.size(), 1u);
  EXPECT_EQ(received[0].parts[0].name, "avatar");
  EXPECT_EQ(received[0].parts[0].filename, "avatar.jpg");
  EXPECT_EQ(received[0].parts[0].contentType, "avatar/jpeg");
}

// For these verbs a 401 is an ordinary failure, left to the caller. signedIn is set once, since
// nothing here signs out; the counters are checked after all three verbs to prove it.
TEST_F(RequestRoadTest, A401OnGetPostOrDeleteReachesTheCallersFailureBlock) {
  signedIn = true;
  for (const auto& [method, verb] : {std::pair{net::Method::Get, std::string("GET")},
                                     std::pair{net::Method::Post, std::string("POST")},
                                     std::pair{net::Method::Delete, std::string("DELETE")}}) {
    SCOPED_TRACE(verb);
    answer(verb, "/api/v2/orders", broker::Answer::error(401, "expired"));
    const Calls calls = run(method, QStringLiteral("/api/v2/orders"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"failure", "completion"}));
    EXPECT_EQ(calls.status, 401);
    ASSERT_TRUE(calls.error);
    EXPECT_EQ(calls.error->error, QStringLiteral("expired"));
  }
  EXPECT_EQ(signOuts, 0);
  EXPECT_EQ(unauthorized, 0);
}

TEST_F(RequestRoadTest, TheTokenHeaderIsSentOnlyWhenATokenIsStoredAndNeverLoggedOrFiled) {
  answer("GET", "/api/v2/echo", broker::Answer::json(200, kEcho));
  // No token is stored yet, so authTokenHeaders must add no token header. This request is also the
  // baseline for the header comparison further down.
  run(net::Method::Get, QStringLiteral("/api/v2/echo"), QVBaseTool::authTokenHeaders());

  const QString token = QStringLiteral("tok-5e3b9f-secret");
  // Capturing starts before the token is set, so storing it is covered as well as sending it. The
  // 403 request below brings the failure path into the search too.
  rt::LogCapture log;
  QVAccessToken::set(token);
  answer("GET", "/api/v2/fails", broker::Answer::error(403, "no"));
  run(net::Method::Get, QStringLiteral("/api/v2/echo"), QVBaseTool::authTokenHeaders());
  run(net::Method::Get, QStringLiteral("/api/v2/fails"), QVBaseTool::authTokenHeaders());
  run(net::Method::Get, QStringLiteral("/api/v2/echo"));

  const auto received = server.received();
  // In order: no token stored, token sent and answered 200, token sent and answered 403, and token
  // stored but no headers passed.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_FALSE(received[0].header("X-Access-Token"));
  EXPECT_EQ(received[1].header("X-Access-Token"), token.toStdString());
  EXPECT_EQ(received[2].header("X-Access-Token"), token.toStdString());
  EXPECT_FALSE(received[3].header("X-Access-Token")) << "headers are reset between requests";
  // Comparing the full list of names shows that no other header lingers from the earlier requests
  // either.
  EXPECT_EQ(received[3].headerNames(), received[0].headerNames());
  EXPECT_EQ(received[1].rawQuery, "a=1&b=2");

  EXPECT_FALSE(log.contains(token));
  // Writes pending defaults to the file first; otherwise the search could read contents older than
  // these requests.
  rt::UserDefaults::standard().synchronize();
  QFile defaults(rt::UserDefaults::standard().filePath());
  if (defaults.open(QIODevice::ReadOnly)) EXPECT_FALSE(defaults.readAll().contains(token.toUtf8()));
  QVAccessToken::clear();
}

// The in-memory keychain, counting its reads: a stand-in for one that may not answer.
class CountingKeychain : public rt::KeychainBackend {
 public:
  explicit CountingKeychain(int& reads) : reads_(reads) {}
  std::optional<QString> read(const QString& key) override {
    ++reads_;
    return items_->read(key);
  }
  bool write(const QString& key, const QString& value) override {
    return items_->write(key, value);
  }
  bool erase(const QString& key) override { return items_->erase(key); }
  // Claims to persist although the items live in memory, so code that asks sees a lasting store.
  bool persists() const override { return true; }

 private:
  // Refers to the test's own counter, which stays readable after the backend has been handed over
  // to Keychain. The backend must be replaced before that counter goes out of scope.
  int& reads_;
  std::unique_ptr<rt::KeychainBackend> items_ = rt::makeMemoryKeychainBackend();
};

TEST_F(RequestRoadTest, TheTokenIsReadFromTheKeychainOnceAtLaunchAndNeverOnARequest) {
  int reads = 0;
  rt::Keychain::useBackendForTesting(std::make_unique<CountingKeychain>(reads));
  // Written straight to the keychain, bypassing QVAccessToken, so that restore has to fetch it
  // with a read of its own.
  rt::Keychain::shared().setPassword(QStringLiteral("QV_Token_Key"), QStringLiteral("tok-launch"));
  QVAccessToken::restore();
  ASSERT_EQ(reads, 1);

  answer("GET", "/api/v2/echo", broker::Answer::json(200, kEcho));
  // Three requests all carry the token while the count stays at 1, so they are served from the
  // copy that restore kept.
  for (int i = 0; i < 3; ++i)
    run(net::Method::Get, QStringLiteral("/api/v2/echo"), QVBaseTool::authTokenHeaders());
  EXPECT_EQ(reads, 1);
  for (const auto& request : server.received())
    EXPECT_EQ(request.header("X-Access-Token"), std::string("tok-launch"));

  // A new sign-in's token is written through and sent at once.
  ASSERT_TRUE(QVAccessToken::set(QStringLiteral("tok-new")));
  EXPECT_EQ(rt::Keychain::shared().password(QStringLiteral("QV_Token_Key")),
            QStringLiteral("tok-new"));
  // The password check just above was itself a read, so counting starts again before the next
  // request.
  reads = 0;
  run(net::Method::Get, QStringLiteral("/api/v2/echo"), QVBaseTool::authTokenHeaders());
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(server.received().back().header("X-Access-Token"), std::string("tok-new"));

  // Clearing has to remove the stored item too, not just the copy in memory; otherwise the next
  // restore would bring the token back.
  QVAccessToken::clear();
  EXPECT_FALSE(rt::Keychain::shared().password(QStringLiteral("QV_Token_Key")));
  // Replaces the counting backend while `reads` still exists.
  rt::Keychain::useMemoryBackendForTesting();
}

TEST_F(RequestRoadTest, TheVersionCheckSendsNoTokenAndMapsItsAnswer) {
  // A token is stored on purpose: without one, the missing header checked below would prove
  // nothing.
  QVAccessToken::set(QStringLiteral("tok"));
  answer("GET", "/api/v2/check_versions",
         broker::Answer::json(200, boost::json::object{{"available", true},
                                                       {"latest_version", "1.6.0"},
                                                       {"title", "t"},
                                                       {"content", "c"}}));
  std::shared_ptr<QVCheckVersion> result;
  QVVersionTool::checkVersionsWithSuccess(
      [&](int, const net::HeaderFields&, std::shared_ptr<QVCheckVersion> model) {
        // A null model is replaced by an empty one, so a mapping failure ends the wait and shows
        // up in the checks below instead of as a timeout.
        result = model ? model : std::make_shared<QVCheckVersion>();
      },
      nullptr, nullptr);
  ASSERT_TRUE(rt::runUntil([&] { return result != nullptr; }, 20));
  EXPECT_TRUE(result->available);
  EXPECT_EQ(result->latest_version, QStringLiteral("1.6.0"));
  EXPECT_EQ(result->title, QStringLiteral("t"));
  EXPECT_EQ(result->content, QStringLiteral("c"));

  const auto request = server.received().at(0);
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/api/v2/check_versions");
  // The parameters arrive sorted by name, next to the application's own version.
  EXPECT_EQ(request.rawQuery, "s=ios&version=1.5.0");
  EXPECT_FALSE(request.header("X-Access-Token"));

  answer("GET", "/api/v2/check_versions",
         broker::Answer::json(200, boost::json::object{{"latest_version", "1.5.0"}}));
  // Without the reset, the wait below would end at once on the first answer's model.
  result.reset();
  QVVersionTool::checkVersionsWithSuccess(
      [&](int, const net::HeaderFields&, std::shared_ptr<QVCheckVersion> model) { result = model; },
      nullptr, nullptr);
  ASSERT_TRUE(rt::runUntil([&] { return result != nullptr; }, 20));
  EXPECT_FALSE(result->available) << "a missing \"available\" reads as NO";
  QVAccessToken::clear();
}

}  // namespace
