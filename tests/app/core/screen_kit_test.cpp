/*
 * Drives a screen's request kit against a local HTTP server with scripted answers, and checks
 * which callbacks run, when the progress HUD goes away, when an action latch comes free and how a
 * paged list moves on. RecordingScreen sends through QVProbeTool, its callbacks append tagged
 * lines to a log the fixture also holds, and a presenter captures the HUD calls. A test scripts an
 * answer, sends, calls settle() to run the event loop, then compares log, HUD events and the
 * server's record of requests. The client's base URL, the session bridge and the HUD presenter are
 * shared, so the fixture sets them up anew for each test.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <boost/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/core/QVSessionBridge.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/view_controller.h"
#include "tools/broker/server.h"

namespace {

namespace json = boost::json;
using Log = std::vector<std::string>;

struct QVEcho : QVModel {
  std::optional<QString> echo;
};
// Lists the base and the members for Boost.Describe; a field left out here is invisible to code
// that walks the description.
BOOST_DESCRIBE_STRUCT(QVEcho, (QVModel), (echo))

struct QVEchoPage : QVModel {
  std::vector<QString> rows;
};
BOOST_DESCRIBE_STRUCT(QVEchoPage, (QVModel), (rows))

// A request tool as the app writes them.
class QVProbeTool : public QVBaseTool {
 public:
  // get, post and put share one signature, so a test can choose between them with a conditional
  // expression and pass the result to send.
  static void get(const QString& path, Success<QVEcho> success, Failure failure,
                  Completion completion) {
    GET<QVEcho>(path, {}, {}, std::move(success), std::move(failure), std::move(completion));
  }
  static void post(const QString& path, Success<QVEcho> success, Failure failure,
                   Completion completion) {
    POST<QVEcho>(path, {}, {}, std::move(success), std::move(failure), std::move(completion));
  }
  static void put(const QString& path, Success<QVEcho> success, Failure failure,
                  Completion completion) {
    PUT<QVEcho>(path, {}, {}, std::move(success), std::move(failure), std::move(completion));
  }
  // Has the parameters QVPagedList passes when it asks for a page. The tests see the query as
  // offset, page, per_page, so the order written below does not decide the order sent.
  static void list(qint64 page, qint64 per_page, qint64 offset, Success<QVEchoPage> success,
                   Failure failure, Completion completion) {
    const net::Params parameters{{QStringLiteral("page"), page},
                                 {QStringLiteral("per_page"), per_page},
                                 {QStringLiteral("offset"), offset}};
    GET<QVEchoPage>(QStringLiteral("/api/v2/list"), {}, parameters, std::move(success),
                    std::move(failure), std::move(completion));
  }
};

// Kinds of request: sending one of a kind silences an earlier one of the same kind that is still
// out.
enum class Load { Quotes, Rows };

// A screen as the app builds them: every request through its kit. Its blocks write to a log the
// test keeps, so a block that ran after the screen was gone shows in the log.
class RecordingScreen : public ui::ViewController {
 public:
  // rows is already built when the constructor body runs, so its page block can be set here. The
  // captured this belongs to the object that owns rows.
  explicit RecordingScreen(std::shared_ptr<Log> log) : log_(std::move(log)) {
    rows.onPage([this](std::shared_ptr<QVEchoPage> page, bool first) {
      ++pagesShown;
      // first marks the opening page of a reload, which replaces the rows; later pages are
      // appended, so {a, b}, {c} and {d} end as a, b, c, d.
      if (first) shownRows.clear();
      shownRows.insert(shownRows.end(), page->rows.begin(), page->rows.end());
    });
  }

  // The blocks of one request, each logging "<tag> <block>".
  QVBaseTool::Success<QVEcho> success(const std::string& tag) {
    // Holds copies of the log pointer and the tag instead of this: a block that ran too late would
    // add a line rather than touch a destroyed screen.
    return [log = log_, tag](int, const net::HeaderFields&, std::shared_ptr<QVEcho>) {
      log->push_back(tag + " success");
    };
  }
  QVBaseTool::Failure failure(const std::string& tag) {
    return [log = log_, tag](int, const net::HeaderFields*, std::shared_ptr<QVError>,
                             const net::Error&) { log->push_back(tag + " failure"); };
  }
  QVBaseTool::Completion completion(const std::string& tag) {
    return [log = log_, tag] { log->push_back(tag + " completion"); };
  }
  std::function<void()> finally(const std::string& tag) {
    return [log = log_, tag] { log->push_back(tag + " finally"); };
  }

  void loadQuotes(const QString& path, const std::string& tag) {
    // The kit itself runs finally, after the tool's callbacks: a successful answer logs
    // completion, success, finally.
    kit.request(Load::Quotes)
        .finally(finally(tag))
        .send(QVProbeTool::get, path, success(tag), failure(tag), completion(tag));
  }

  // The order button: one order at a time.
  void placeOrder() {
    // While the latch is taken a further call sends nothing. The request has no kind, so a later
    // one cannot silence the answer to an order, and the completion may be null.
    kit.request()
        .latch(QVAction::Order)
        .send(QVProbeTool::post, QStringLiteral("/api/v2/orders"), success("order"),
              failure("order"), nullptr);
  }

  // kit must stay above rows, whose initializer uses it: members are built in declaration order
  // and destroyed in reverse.
  QVScreenKit kit{this};
  QVPagedList<QVEchoPage> rows{kit, Load::Rows, QVProbeTool::list};
  std::vector<QString> shownRows;
  int pagesShown = 0;

 private:
  std::shared_ptr<Log> log_;
};

struct HudEvent {
  QVHUD::Kind kind;
  QString text;
};

class ScreenKitTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the server already has its URL. The screen
  // exists by then too, but it sends nothing until a test asks it to.
  ScreenKitTest() {
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
    QVSessionBridge::shared() = {};
    QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
      hud.push_back({kind, text});
    });
  }
  ~ScreenKitTest() override {
    // The presenter writes to hud, and hud is destroyed right after this body, before the screen.
    // It must be gone by then, or a HUD call made while the screen is torn down would reach a dead
    // vector.
    QVHUD::setPresenter(nullptr);
    QVSessionBridge::shared() = {};
  }

  // Runs the loop until every request has its answer and every record is built.
  static void settle() {
    // A failed ASSERT leaves just this function; the caller goes on, with the failure recorded.
    ASSERT_TRUE(rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20));
    // No request in flight does not yet mean that the queued work has run, so the loop is drained
    // as well.
    rt::runUntilIdle();
  }

  // What the blocks of one request logged, in order.
  Log of(const std::string& tag) const {
    Log entries;
    // The space belongs to the prefix: it keeps the tag "new" from picking up the lines of "news".
    // Searching from position 0 with rfind matches at the start of an entry only.
    for (const auto& entry : *log)
      if (entry.rfind(tag + " ", 0) == 0) entries.push_back(entry);
    return entries;
  }

  // Judged by the latest event alone: a dismissal or an error text after the progress event means
  // it is down, and so does an empty list.
  bool hudIsUp() const { return !hud.empty() && hud.back().kind == QVHUD::Kind::Progress; }

  rt::ManualClockScope clock;
  broker::Server server;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<RecordingScreen> screen = ui::ViewController::create<RecordingScreen>(log);
  std::vector<HudEvent> hud;
};

const json::object kEcho{{"echo", "hi"}};

// One request that will succeed and one that will fail are both out when the screen goes, so
// silence is checked for each sort of callback.
TEST_F(ScreenKitTest, AnAnswerAfterTheScreenIsReleasedRunsNoBlock) {
  server.script("GET", "/api/v2/quotes", broker::Answer::json(200, kEcho));
  server.script("GET", "/api/v2/broken", broker::Answer::error(500, "down"));
  screen->kit.request()
      .progress()
      .finally(screen->finally("a"))
      .send(QVProbeTool::get, QStringLiteral("/api/v2/quotes"), screen->success("a"),
            screen->failure("a"), screen->completion("a"));
  screen->loadQuotes(QStringLiteral("/api/v2/broken"), "b");
  // Makes sure the HUD is up now, so that finding it down at the end means something.
  ASSERT_TRUE(hudIsUp());

  const std::weak_ptr<RecordingScreen> gone = screen;
  screen.reset();
  // A pending request that held a strong reference would keep the screen alive and stop the test
  // here.
  ASSERT_TRUE(gone.expired());
  settle();

  // Both requests still reach the server: releasing the screen silences the callbacks but does not
  // take back what was sent.
  EXPECT_EQ(server.receivedCount(), 2u);
  EXPECT_TRUE(log->empty()) << "ran: " << (log->empty() ? "" : log->front());
  EXPECT_FALSE(hudIsUp()) << "the progress HUD still comes down";
}

TEST_F(ScreenKitTest, AnOlderAnswerOfAKindIsDroppedOnceANewerRequestOfItWasSent) {
  server.script("GET", "/api/v2/quotes/old", broker::Answer::json(200, kEcho));
  server.script("GET", "/api/v2/quotes/new", broker::Answer::json(200, kEcho));
  server.script("GET", "/api/v2/news", broker::Answer::json(200, kEcho));

  // Both are out before either answer arrives: only the newer one is heard.
  screen->loadQuotes(QStringLiteral("/api/v2/quotes/old"), "old");
  // This send is what retires the older request, whichever answer arrives first. The older one
  // loses its completion and finally as well, not just its success.
  screen->loadQuotes(QStringLiteral("/api/v2/quotes/new"), "new");
  // A request of no kind is superseded by nothing.
  screen->kit.request().send(QVProbeTool::get, QStringLiteral("/api/v2/news"),
                             screen->success("news"), nullptr, nullptr);
  settle();
  EXPECT_EQ(of("old"), Log{});
  EXPECT_EQ(of("new"), (Log{"new completion", "new success", "new finally"}));
  // This request has no finally, and its failure and completion are null, so one line is all it
  // can log.
  EXPECT_EQ(of("news"), Log{"news success"});

  // An answer that came before the next request of its kind was heard in full.
  log->clear();
  screen->loadQuotes(QStringLiteral("/api/v2/quotes/old"), "first");
  settle();
  screen->loadQuotes(QStringLiteral("/api/v2/quotes/new"), "second");
  settle();
  EXPECT_EQ(*log, (Log{"first completion", "first success", "first finally", "second completion",
                       "second success", "second finally"}));
}

TEST_F(ScreenKitTest, TheProgressHudComesDownOnEveryOutcome) {
  // The defaults describe the plain outcome, a dismissal without text, so a row spells out only
  // what differs from it.
  struct Case {
    const char* name;
    const char* verb;
    broker::Answer answer;
    bool stopServer = false;
    // The failure block shows its own text, which must stay.
    bool failureShowsText = false;
    const char* lastText = "";
    // The last HUD event must match exactly: a dismissal that came after an error text would wipe
    // it and fail the row.
    QVHUD::Kind last = QVHUD::Kind::Dismiss;
  };
  const Case cases[] = {
      {"success", "GET", broker::Answer::json(200, kEcho)},
      {"a success status without success", "GET", broker::Answer::json(204, json::object{})},
      {"a failure the screen shows nothing for", "GET", broker::Answer::error(403, "no")},
      {"a failure the screen names", "GET", broker::Answer::error(422, "bad"), false, true,
       "账号或密码错误", QVHUD::Kind::Error},
      {"no answer", "GET", broker::Answer::json(200, kEcho), true},
      {"a 401 to PUT", "PUT", broker::Answer::error(401, "expired"), false, false, "登录失效",
       QVHUD::Kind::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own server, so stopping one does not affect the next and no script
    // carries over. The client must then be pointed at the new address.
    broker::Server local;
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(local.baseUrl())));
    local.script(c.verb, "/api/v2/form", c.answer);
    // Stopped after its URL was taken, so the client has a well-formed address but the request
    // ends without an HTTP answer.
    if (c.stopServer) local.stop();
    hud.clear();
    log->clear();

    QVBaseTool::Failure failure = screen->failure("form");
    // Replaces the logging block, so this row logs no "form failure"; the check on the last entry
    // still works, as finally logs by itself.
    if (c.failureShowsText) {
      failure = [](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
        QVHUD::showErrorWithStatus(QStringLiteral("账号或密码错误"));
      };
    }
    screen->kit.request()
        .progress(QStringLiteral("正在提交..."))
        .finally(screen->finally("form"))
        .send(std::string(c.verb) == "PUT" ? QVProbeTool::put : QVProbeTool::get,
              QStringLiteral("/api/v2/form"), screen->success("form"), failure,
              screen->completion("form"));
    // The loop has not run yet, so the progress event must come from the send chain itself and not
    // from a later turn.
    ASSERT_EQ(hud.size(), 1u);
    EXPECT_EQ(hud[0].kind, QVHUD::Kind::Progress);
    EXPECT_EQ(hud[0].text, QStringLiteral("正在提交..."));
    settle();

    // The progress event plus at least one that ended it. More are allowed, which is why the
    // checks look at the last one.
    ASSERT_GE(hud.size(), 2u);
    EXPECT_EQ(hud.back().kind, c.last);
    EXPECT_EQ(hud.back().text, QString::fromUtf8(c.lastText));
    ASSERT_FALSE(log->empty());
    // Holds for the 401 to PUT too, where success, failure and completion stay silent and this is
    // the sole sign of the end.
    EXPECT_EQ(log->back(), "form finally") << "the screen hears that the request is over";
  }
}

TEST_F(ScreenKitTest, ARepeatedTapOnAMoneyActionSendsOneRequestUntilItIsOver) {
  auto button = ui::View::create<ui::Button>();
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, screen.get(),
                  &RecordingScreen::placeOrder);
  // The last row's answer is scripted but never delivered, because its server is stopped before
  // the taps.
  const std::pair<const char*, broker::Answer> outcomes[] = {
      {"placed", broker::Answer::json(201, kEcho)},
      {"refused", broker::Answer::error(422, "no funds")},
      {"no answer", broker::Answer::json(201, kEcho)},
  };
  std::size_t sent = 0;
  for (const auto& [name, answer] : outcomes) {
    SCOPED_TRACE(name);
    broker::Server local;
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(local.baseUrl())));
    local.script("POST", "/api/v2/orders", answer);
    if (std::string(name) == "no answer") local.stop();

    // Both taps come before the loop runs, so the first request is still out when the second tap
    // meets the latch.
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(screen->kit.isActing(QVAction::Order));
    settle();
    EXPECT_FALSE(screen->kit.isActing(QVAction::Order)) << "the latch is released";
    sent += local.receivedCount();
    // An upper bound instead of an exact count, since the stopped server receives nothing. The sum
    // over the rows is 1 + 1 + 0 = 2.
    EXPECT_LE(local.receivedCount(), 1u);
  }
  EXPECT_EQ(sent, 2u) << "one order per double tap while a server answered";
  // The log is not cleared between rows, so it holds one line for each: success for 201, failure
  // for 422 and failure for no answer. The refused taps add nothing.
  EXPECT_EQ(*log, (Log{"order success", "order failure", "order failure"}));
}

TEST_F(ScreenKitTest, AnActionsLatchCoversEveryRequestItSendsAndTheCallerHearsNothingOn401) {
  server.script("POST", "/api/v2/orders", broker::Answer::json(201, kEcho));
  server.script("PUT", "/api/v2/users/update_phone", broker::Answer::error(401, "expired"));

  // A stop-profit and a stop-loss go out together under one latch.
  auto submit = [&] {
    // act returns false without running its block while the latch is taken. Requests sent inside
    // the block count towards the latch, so it stays taken after the block returns, until both are
    // over.
    return screen->kit.act(QVAction::StopOrder, [&] {
      screen->kit.request().send(QVProbeTool::post, QStringLiteral("/api/v2/orders"),
                                 screen->success("profit"), nullptr, nullptr);
      screen->kit.request().send(QVProbeTool::post, QStringLiteral("/api/v2/orders"),
                                 screen->success("loss"), nullptr, nullptr);
    });
  };
  EXPECT_TRUE(submit());
  EXPECT_FALSE(submit()) << "the second tap while both are out";
  settle();
  EXPECT_EQ(server.receivedCount(), 2u);
  EXPECT_EQ(of("profit"), Log{"profit success"});
  EXPECT_EQ(of("loss"), Log{"loss success"});
  EXPECT_TRUE(submit()) << "free once both are over";
  settle();

  // The 401 rule tells the caller nothing, yet the latch comes free.
  auto bind = [&] {
    // send reports whether the request went out, so bind() is false when the latch refuses it.
    return screen->kit.request()
        .latch(QVAction::Bind)
        .send(QVProbeTool::put, QStringLiteral("/api/v2/users/update_phone"),
              screen->success("bind"), screen->failure("bind"), screen->completion("bind"));
  };
  // Drops the profit and loss lines of the third submit, so that an empty log below speaks for the
  // bind request alone.
  log->clear();
  EXPECT_TRUE(bind());
  EXPECT_FALSE(bind());
  settle();
  // None of the three callbacks hears of the 401, so the next bind() being accepted is the proof
  // that the latch came free.
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(bind());
  settle();

  // An action that sends nothing frees its latch at once.
  EXPECT_TRUE(screen->kit.act(QVAction::Withdrawal, [] {}));
  EXPECT_FALSE(screen->kit.isActing(QVAction::Withdrawal));
}

// A payment is a chain: the deposit, its order, then the plug-in; one tap holds the action
// across all of it, and a tap in between is refused.
TEST_F(ScreenKitTest, AHeldActionRefusesItsLatchUntilTheHoldGoes) {
  // The hold tests true when it got the latch and false when it was refused. It keeps the action
  // taken without a request being out.
  auto hold = screen->kit.hold(QVAction::Deposit);
  ASSERT_TRUE(hold);
  EXPECT_TRUE(screen->kit.isActing(QVAction::Deposit));
  EXPECT_FALSE(screen->kit.hold(QVAction::Deposit)) << "a second tap while the first holds it";
  // The refused hold above was a temporary that is already destroyed; that act is still turned
  // away shows it did not free the latch of the first.
  EXPECT_FALSE(screen->kit.act(QVAction::Deposit, [] {}));
  EXPECT_FALSE(screen->kit.isActing(QVAction::Withdrawal)) << "other actions are free";
  hold.reset();
  EXPECT_FALSE(screen->kit.isActing(QVAction::Deposit));

  // A hold that outlives its screen takes nothing with it.
  hold = screen->kit.hold(QVAction::Deposit);
  screen.reset();
  // The kit is gone by now, so letting go must not reach back into it. This step has no assertion
  // of its own.
  hold.reset();
}

// Headers a page answer carries.
broker::Answer page(int number, int total, std::vector<std::string> rows) {
  // Builds the body {"rows": [...]}, which decodes into QVEchoPage. page(1, 3, ...) therefore
  // tells the list that two more pages follow.
  json::array list;
  for (auto& row : rows)
    list.emplace_back(row);
  return broker::Answer::json(200, json::object{{"rows", list}})
      .withHeader("X-Page", std::to_string(number))
      .withHeader("X-Total-Pages", std::to_string(total));
}

TEST_F(ScreenKitTest, APageThatFailedIsAskedForAgainAndTheListEndsAtTheLastPage) {
  std::vector<std::string> asked;
  // Replaces the script instead of adding one, so the next request gets this answer, and clears
  // the record so that back() is the request of the current step.
  auto respond = [&](broker::Answer answer) {
    server.clearScripts();
    server.clearLog();
    server.script("GET", "/api/v2/list", std::move(answer));
  };
  auto sentQuery = [&] {
    settle();
    const auto received = server.received();
    // With nothing received the result is an empty string, so the comparison fails with a readable
    // message instead of calling back() on an empty list.
    return received.empty() ? std::string() : received.back().rawQuery;
  };

  respond(page(1, 3, {"a", "b"}));
  screen->rows.reload();
  // The screen gives its list no page size, so 20 is the default. The offset stays 0 on later
  // pages; the page number alone moves.
  EXPECT_EQ(sentQuery(), "offset=0&page=1&per_page=20");
  EXPECT_TRUE(screen->rows.hasMore());

  // The list moves on when a page has been decoded, not when it is asked for. After this 500, and
  // after the 200 whose body is a bare array, page 2 is asked for again; once {c} has arrived,
  // page 3 follows.
  respond(broker::Answer::error(500, "down"));
  EXPECT_TRUE(screen->rows.loadMore());
  EXPECT_EQ(sentQuery(), "offset=0&page=2&per_page=20");
  respond(broker::Answer::json(200, json::array{}));  // not a page
  EXPECT_TRUE(screen->rows.loadMore());
  EXPECT_EQ(sentQuery(), "offset=0&page=2&per_page=20");
  respond(page(2, 3, {"c"}));
  EXPECT_TRUE(screen->rows.loadMore());
  EXPECT_EQ(sentQuery(), "offset=0&page=2&per_page=20") << "the failed page again";
  respond(page(3, 3, {"d"}));
  EXPECT_TRUE(screen->rows.loadMore());
  EXPECT_EQ(sentQuery(), "offset=0&page=3&per_page=20");
  EXPECT_EQ(screen->shownRows, (std::vector<QString>{"a", "b", "c", "d"}));

  EXPECT_FALSE(screen->rows.hasMore());
  server.clearLog();
  EXPECT_FALSE(screen->rows.loadMore()) << "x-page reached x-total-pages";
  EXPECT_EQ(server.receivedCount(), 0u);

  // A pull-down while a next page is out: the reload wins, the old page is dropped.
  respond(page(1, 2, {"e"}));
  screen->rows.reload();
  settle();
  respond(page(1, 2, {"f"}));
  EXPECT_TRUE(screen->rows.loadMore());
  EXPECT_FALSE(screen->rows.loadMore()) << "one page at a time";
  // Counts from here what the outstanding page and the reload deliver. The rows alone would not
  // tell: a late page followed by the reload would also end as just "f".
  screen->pagesShown = 0;
  // Unlike loadMore, reload is accepted while a page is out. The page answer is then an older one
  // of the kind Load::Rows and is dropped.
  screen->rows.reload();
  settle();
  EXPECT_EQ(screen->pagesShown, 1);
  EXPECT_EQ(screen->shownRows, std::vector<QString>{"f"});
  // The dropped answer must not leave the list marked as loading, or loadMore would stay refused.
  EXPECT_FALSE(screen->rows.isLoading());
}

TEST_F(ScreenKitTest, AListWithoutPagingHeadersEndsOnAShortPageAndAsksForMoreAfterAFullOne) {
  auto respond = [&](std::vector<std::string> rows, int xTotalPages) {
    server.clearScripts();
    server.clearLog();
    json::array list;
    for (auto& row : rows)
      list.emplace_back(row);
    auto answer = broker::Answer::json(200, json::object{{"rows", list}});
    // Headers that would end the list are not read by this rule.
    if (xTotalPages) answer.withHeader("X-Total-Pages", std::to_string(xTotalPages));
    server.script("GET", "/api/v2/list", std::move(answer));
  };
  // Given a row counter, the list compares its result with the page size of 2: two rows ask for
  // more, one or none ends the list. It shares the kind Load::Rows with the screen's own list,
  // which sends nothing in this test.
  QVPagedList<QVEchoPage> rows{screen->kit, Load::Rows, QVProbeTool::list, 2,
                               [](const QVEchoPage& page) { return qint64(page.rows.size()); }};
  std::vector<QString> shown;
  rows.onPage([&](std::shared_ptr<QVEchoPage> page, bool first) {
    if (first) shown.clear();
    shown.insert(shown.end(), page->rows.begin(), page->rows.end());
  });

  respond({"a", "b"}, 1);
  rows.reload();
  settle();
  EXPECT_TRUE(rows.hasMore()) << "a full page asks for more";
  respond({"c"}, 0);
  EXPECT_TRUE(rows.loadMore());
  settle();
  EXPECT_EQ(server.received().back().rawQuery, "offset=0&page=2&per_page=2");
  EXPECT_EQ(shown, (std::vector<QString>{"a", "b", "c"}));
  EXPECT_FALSE(rows.hasMore()) << "a short page is the last";
  server.clearLog();
  EXPECT_FALSE(rows.loadMore());
  EXPECT_EQ(server.receivedCount(), 0u);

  respond({}, 0);
  // A reload is accepted after the list has ended. The empty page still reaches onPage with first
  // set, which is what clears the three rows shown before.
  rows.reload();
  settle();
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(rows.hasMore()) << "an empty first page ends the list";
}

}  // namespace
