/*
 * Tests the account feed against an in-process broker over real HTTP requests and streams. Linking
 * requests the account, stores the realtime token it returns, signs in and then streams two nodes,
 * accounts/<uid> and orders/<uid>. Account events replace position() and post a reload; order
 * events are filtered, then posted and shown as text. The fixture points the global settings at
 * the broker and records each notification, so the tests write to a node, run the event loop until
 * something arrives and compare the records. Tests with a manual clock step through reconnection
 * and retry delays.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/api/QVOrder.h"
#include "app/api/QVPositions.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAccessToken.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVPusherManger.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/crash_reports.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_service.h"
#include "tests/support/test_env.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

// The keychain entry the feed writes the realtime token to. It must equal the key used by the
// feed, or the checks for presence and removal would look at the wrong entry.
const QString kRealtimeTokenKey = QStringLiteral("SG_Mwdyq_Najxmam");

boost::json::value json(const char* text) {
  return boost::json::parse(text);
}

// Tests wait for the broker's stream count to drop to 0, and the broker finds out about a closed
// stream through its keep-alive. A short interval keeps those waits brief.
broker::ServerOptions quickKeepAlive() {
  broker::ServerOptions options;
  options.realtimeKeepAlive = 0.05;  // the broker notices closed streams quickly
  return options;
}

class PusherMangerTest : public ::testing::Test {
 protected:
  // The members, feed included, exist before this body runs, so the feed is created before the
  // settings point at the broker. No test may link before this body has finished.
  PusherMangerTest() : server(quickKeepAlive()) {
    base = QString::fromStdString(server.baseUrl());
    // Kept so that the destructor can restore the process-wide settings after the test.
    previousSettings = rt::settings();
    rt::AppSettings settings = previousSettings;
    settings.apiBaseUrl = base;
    settings.realtimeUrl = base;
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(base));
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    // Gives each test an empty keychain held in memory, which also replaces a backend left behind
    // by an earlier test.
    rt::Keychain::useMemoryBackendForTesting();
    svc::RealtimeService::shared().resetForTesting();
    svc::CrashReports::shared().clearRecordedReports();
    // Reads the ids and tokens from the broker's own store, so the paths and the comparisons
    // follow its seed data and nothing is hard-coded here.
    server.withStore([this](broker::Store& store) {
      apiToken = QString::fromStdString(store.token);
      uid = std::to_string(store.user.id);
      realtimeToken = QString::fromStdString(store.account.wilddog_token);
    });
    QVAccessToken::set(apiToken);
    feed->setPositionChangeHUD([this](const QString& text) { hudTexts.push_back(text); });

    auto& center = rt::NotificationCenter::defaultCenter();
    // Reads position() from inside the notification: what is recorded is what a screen would find
    // at that moment, including null after a sign-out.
    reloadObserver = center.addObserver({}, QStringLiteral("QV_Notification_ReloadView"), nullptr,
                                        [this](const rt::Notification& note) {
                                          ++reloads;
                                          EXPECT_EQ(note.object, nullptr);
                                          positionsAtReload.push_back(feed->position());
                                        });
    orderObserver =
        center.addObserver({}, QStringLiteral("QV_Notification_OrderReload"), nullptr,
                           [this](const rt::Notification& note) {
                             // The object is an untyped pointer, so it is checked for null and for
                             // identity with pushedOrder() before the cast. The order is copied
                             // because the feed goes on to replace it.
                             ASSERT_NE(note.object, nullptr);
                             EXPECT_EQ(note.object, feed->pushedOrder().get());
                             orders.push_back(*static_cast<const QVOrder*>(note.object));
                           });
  }

  ~PusherMangerTest() override {
    // Unlinks while the observers and the recording members still exist, since this call posts one
    // more reload that they receive.
    feed->removeWilddog();
    svc::RealtimeService::shared().resetForTesting();
    auto& center = rt::NotificationCenter::defaultCenter();
    // Both callbacks capture this, and the notification center outlives the fixture, so they must
    // be gone before the members are destroyed.
    center.removeObserver(reloadObserver);
    center.removeObserver(orderObserver);
    // The login code was given a raw pointer to feed in one test; clearing it keeps that pointer
    // from dangling.
    QVLogin::setAccountFeed(nullptr);
    rt::setSettingsForTesting(previousSettings);
  }

  std::string accountPath() const { return "accounts/" + uid; }
  std::string orderPath() const { return "orders/" + uid; }

  // Returns copies of the requests received so far, in the order of arrival. The path is compared
  // whole, without the query.
  std::vector<broker::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : server.received()) {
      if (request.path == path) found.push_back(request);
    }
    return found;
  }

  // Links and waits until both nodes are streamed and the first snapshot arrived.
  void linkAndWait() {
    // Two streams are one for the account node and one for the order node. The first snapshot is
    // awaited as well because an open stream does not mean that its data has been handled.
    feed->linkWilddogClient();
    ASSERT_TRUE(rt::runUntil(
        [&] { return server.realtimeStreamCount() == 2 && positionsAtReload.size() >= 1; }, 10));
  }

  // Sets the order node and returns how many announcements came in by the time the first was seen.
  // It uses EXPECT because ASSERT cannot be used in a function that returns a value; on a timeout
  // the result is 0. Suitable only for orders that should be announced.
  int announcedAfter(const std::string& orderJson) {
    const std::size_t before = orders.size();
    server.realtimeSet(orderPath(), boost::json::parse(orderJson));
    EXPECT_TRUE(rt::runUntil([&] { return orders.size() > before; }, 10)) << orderJson;
    return int(orders.size() - before);
  }

  // Declared first and so destroyed last: the broker is still there while the feed and the other
  // members go away.
  broker::Server server;
  testenv::ScratchDir scratch;
  QString base;
  rt::AppSettings previousSettings;
  QString apiToken;
  QString realtimeToken;
  std::string uid;
  std::shared_ptr<QVPusherManger> feed = QVPusherManger::create();

  int reloads = 0;
  // One entry per reload, null entries included. Holding the shared pointers keeps old snapshots
  // alive for later comparison.
  std::vector<std::shared_ptr<QVPositions>> positionsAtReload;
  std::vector<QVOrder> orders;
  std::vector<QString> hudTexts;
  rt::ObserverId reloadObserver = 0;
  rt::ObserverId orderObserver = 0;
};

TEST_F(PusherMangerTest, AccountSnapshotsReachPositionWithTheirHoldings) {
  // Scalars and holdings share one node. Of the five numbered entries, 102 fails on its quantity
  // of 0.6 and 103 on its missing symbol, which leaves 101, 104 and 105 in that order although 104
  // is written first.
  server.realtimeSet(accountPath(), json(R"({
      "account_value": 25000.5, "used_margin": 1860.35, "converted_value": 50,
      "numAccSum": 25050.5, "account": "DEMO-10001", "t": 17,
      "104": {"symbol": "XAU/USD", "qty": -1, "avg_px": 2036.1, "product_id": 201},
      "101": {"symbol": "EUR/USD", "qty": 2, "avg_px": 1.08345, "precision": 5,
              "converted_profit_and_loss": 12.5, "product_id": 101},
      "102": {"symbol": "GBP/USD", "qty": 0.6},
      "103": {"qty": 3},
      "105": {"symbol": "EUR/USD", "qty": 1}
  })"));
  linkAndWait();

  const auto position = feed->position();
  ASSERT_TRUE(position);
  EXPECT_EQ(position->account_value, 25000.5);
  EXPECT_EQ(position->used_margin, 1860.35);
  EXPECT_EQ(position->converted_value, 50);
  EXPECT_EQ(position->account, "DEMO-10001");
  EXPECT_EQ(position->t, 17);
  ASSERT_TRUE(position->holds);
  std::vector<QString> symbols;
  for (const auto& hold : *position->holds)
    symbols.push_back(hold->symbol.value_or("?"));
  // Key order; a fraction of a lot and a holding without symbol are no holdings; two holdings
  // of one symbol both stay.
  EXPECT_EQ(symbols, (std::vector<QString>{"EUR/USD", "XAU/USD", "EUR/USD"}));
  EXPECT_EQ(position->holds->at(0)->precision, 5);
  EXPECT_EQ(position->holds->at(1)->qty, -1);

  EXPECT_EQ(rt::Keychain::shared().password(kRealtimeTokenKey), realtimeToken);
  const auto accountRequests = requestsTo("/api/v2/accounts");
  ASSERT_EQ(accountRequests.size(), 1u);
  EXPECT_EQ(accountRequests[0].header("X-Access-Token"), apiToken.toStdString());

  // A change below the node replaces the snapshot; the old one stays as it was.
  const int reloadsBefore = reloads;
  // Writes a single field deep inside the node. The feed still has to build a whole new snapshot,
  // so that a reader holding the earlier one does not see it change.
  server.realtimeSet(accountPath() + "/101/qty", json("3"));
  ASSERT_TRUE(rt::runUntil([&] { return reloads > reloadsBefore; }, 10));
  ASSERT_TRUE(feed->position());
  EXPECT_NE(feed->position(), position);
  EXPECT_EQ(feed->position()->holds->at(0)->qty, 3);
  EXPECT_EQ(position->holds->at(0)->qty, 2);
}

TEST_F(PusherMangerTest, ScalarOnlyMissingAndMalformedAccountNodes) {
  server.realtimeSet(accountPath(), json(R"({"account_value": 1, "used_margin": 2})"));
  linkAndWait();
  ASSERT_TRUE(feed->position());
  // Readers may then loop over the holdings of a valid account without first asking whether there
  // is a list.
  ASSERT_TRUE(feed->position()->holds) << "an empty list, not none";
  EXPECT_TRUE(feed->position()->holds->empty());

  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"node removed", "null"},
      {"a scalar", "5"},
      {"a list", "[1, 2]"},
  };
  // Grows by one per case (11, 12, 13), so the wait below cannot be satisfied by a snapshot from
  // an earlier round.
  double value = 10;
  for (const Case& c : cases) {
    value += 1;
    // Puts a valid snapshot back before each bad value; otherwise position() would still be null
    // from the previous case and the check would prove nothing.
    server.realtimeSet(accountPath(), boost::json::object{{"account_value", value}});
    ASSERT_TRUE(rt::runUntil(
        [&] { return feed->position() && feed->position()->account_value == value; }, 10))
        << c.name;
    const int before = reloads;
    server.realtimeSet(accountPath(), json(c.value));
    ASSERT_TRUE(rt::runUntil([&] { return reloads > before; }, 10)) << c.name;
    EXPECT_FALSE(feed->position()) << c.name;
  }
}

TEST_F(PusherMangerTest, LinkingTwiceSendsOneRequestAndConnectDoesNothingBeforeALink) {
  // Without a link there is nothing to take offline, so this call must leave the shared service
  // online for the link that follows.
  feed->disConnect();
  EXPECT_TRUE(svc::RealtimeService::shared().isOnline());
  feed->linkWilddogClient();
  feed->linkWilddogClient();
  // Waiting for both streams puts the count after the whole linking sequence, by which time a
  // second request would have been sent too.
  ASSERT_TRUE(rt::runUntil([&] { return server.realtimeStreamCount() == 2; }, 10));
  EXPECT_EQ(requestsTo("/api/v2/accounts").size(), 1u);
}

TEST_F(PusherMangerTest, OrderEventsAreAnnouncedExceptTheFirstAfterStartOrDisconnect) {
  // Written before the link, so it arrives as the first event of the order stream.
  server.realtimeSet(orderPath(), json(R"({"id": 1, "status_name": "已报"})"));
  linkAndWait();
  EXPECT_TRUE(orders.empty()) << "the order as it stood is no change";

  EXPECT_EQ(announcedAfter(R"({"id": 2, "status_name": "已成交", "side_name": "买入",
      "ord_type_name": "即时", "qty": 100, "product": {"symbol": "EURUSD"}})"),
            1);
  EXPECT_EQ(orders.back().id, 2);
  ASSERT_EQ(hudTexts.size(), 1u);
  // The pattern is status:symbol side(type) quantity. With the names missing only the punctuation
  // and the quantity remain, as in ": () 0.5" further down.
  EXPECT_EQ(hudTexts[0], QStringLiteral("已成交:EURUSD 买入(即时) 100"));

  // Offline and back: the redelivered current order is not announced, the next change is.
  feed->disConnect();
  EXPECT_FALSE(svc::RealtimeService::shared().isOnline());
  EXPECT_EQ(svc::RealtimeService::shared().openStreamCount(), 0);
  // The broker must have seen both old streams end first. Otherwise the wait for two streams after
  // connect() could be met by the old ones.
  ASSERT_TRUE(rt::runUntil([&] { return server.realtimeStreamCount() == 0; }, 10));
  feed->connect();
  ASSERT_TRUE(rt::runUntil([&] { return server.realtimeStreamCount() == 2; }, 10));
  EXPECT_EQ(announcedAfter(R"({"id": 3, "qty": 0.5})"), 1);
  EXPECT_EQ(orders.back().id, 3);
  EXPECT_EQ(hudTexts.back(), QStringLiteral(": () 0.5")) << "missing names stay empty";

  // A removed order announces nothing.
  server.realtimeSet(orderPath(), json("null"));
  EXPECT_EQ(announcedAfter(R"({"id": 4})"), 1);
  EXPECT_EQ(orders.back().id, 4);

  // A new link without a disconnect in between announces its first event.
  feed->removeWilddog();
  feed->linkWilddogClient();
  // The fourth record is order 4 a second time: orders 2, 3 and 4 were announced before, and
  // unlinking made the feed forget what it had shown.
  ASSERT_TRUE(rt::runUntil([&] { return orders.size() == 4; }, 10));
  EXPECT_EQ(orders.back().id, 4);
  EXPECT_EQ(hudTexts.size(), 4u);
}

TEST_F(PusherMangerTest, ADroppedStreamResumesTheUpdates) {
  // Time moves only through advance(), so the reconnection cannot happen before the test has
  // checked that the streams are down.
  rt::ManualClockScope clock;
  linkAndWait();
  server.dropStreams();
  ASSERT_TRUE(
      rt::runUntil([&] { return svc::RealtimeService::shared().openStreamCount() == 0; }, 10));
  // Written while no stream is open; the value can reach the feed only through the snapshot
  // delivered on reconnecting.
  server.realtimeSet(accountPath(), json(R"({"account_value": 42})"));
  // Just past the half second the service waits before it reconnects.
  clock.advance(0.51);
  ASSERT_TRUE(
      rt::runUntil([&] { return feed->position() && feed->position()->account_value == 42; }, 10));
  // A second write shows that the new stream carries live changes and not just its opening
  // snapshot.
  server.realtimeSet(accountPath() + "/account_value", json("43"));
  ASSERT_TRUE(
      rt::runUntil([&] { return feed->position() && feed->position()->account_value == 43; }, 10));
}

// Each reconnection delivers the order node anew; only a change of an order's state is news.
TEST_F(PusherMangerTest, AnUnchangedOrderIsNotAnnouncedAgainAfterReconnections) {
  rt::ManualClockScope clock;
  server.realtimeSet(orderPath(), json(R"({"id": 7, "status": 1, "status_name": "已报"})"));
  linkAndWait();
  // Status moves from 1 to 2 for the same id, which counts as a change. This is the single
  // announcement the following checks start from.
  EXPECT_EQ(announcedAfter(R"({"id": 7, "status": 2, "status_name": "已成交", "qty": 2})"), 1);
  // Registered after the feed's, this observer hears each order event right after the feed.
  int orderEvents = 0;
  // A second observer on the same node gives the tests something to wait for when the expected
  // result is that nothing is announced.
  const auto orderNode =
      svc::RealtimeReference::withUrl(base)->child(QString::fromStdString(orderPath()));
  orderNode->observeValue([&](const svc::RealtimeSnapshot&) { ++orderEvents; });
  ASSERT_TRUE(rt::runUntil([&] { return orderEvents == 1; }, 10));

  // Drops the streams, runs whileDown with none open, then lets the delay pass and waits until
  // both nodes have been delivered again. Waiting for both matters because the order event may
  // come after the account's.
  auto reconnect = [&](const std::function<void()>& whileDown) {
    const int reloadsBefore = reloads;
    const int orderEventsBefore = orderEvents;
    server.dropStreams();
    ASSERT_TRUE(
        rt::runUntil([&] { return svc::RealtimeService::shared().openStreamCount() == 0; }, 10));
    whileDown();
    clock.advance(0.51);
    ASSERT_TRUE(rt::runUntil(
        [&] { return reloads > reloadsBefore && orderEvents > orderEventsBefore; }, 10))
        << "both nodes arrive anew";
    // The account is reloaded on each reconnection even if unchanged; the filter for repeats
    // applies to orders alone.
    EXPECT_EQ(reloads, reloadsBefore + 1) << "one reload per reconnection";
  };
  for (int drop = 0; drop < 3; ++drop)
    reconnect([] {});
  EXPECT_EQ(orders.size(), 1u) << "the redelivered order is no news";
  const int orderEventsBefore = orderEvents;
  // Only last_updated is new. Id and status are what identify an order's state, so a later
  // timestamp alone stays silent.
  server.realtimeSet(orderPath(), json(R"({"id": 7, "status": 2, "status_name": "已成交",
                                          "qty": 2, "last_updated": "2024-01-15 10:00:01"})"));
  // There is no announcement to wait for, so the wait is for the event itself. Since the feed's
  // observer runs first, the feed has already made its decision by then.
  ASSERT_TRUE(rt::runUntil([&] { return orderEvents > orderEventsBefore; }, 10));
  EXPECT_EQ(orders.size(), 1u) << "the same order in the same state is no news";
  EXPECT_EQ(hudTexts.size(), 1u);

  // Changes made while the stream was down end in one announcement of the latest order.
  reconnect([&] {
    server.realtimeSet(accountPath(), json(R"({"account_value": 99})"));
    server.realtimeSet(orderPath(), json(R"({"id": 8, "status": 1, "status_name": "已报"})"));
    server.realtimeSet(orderPath(), json(R"({"id": 8, "status": 2, "status_name": "已成交"})"));
  });
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders.back().id, 8);
  EXPECT_EQ(orders.back().status_name, "已成交");
  EXPECT_EQ(hudTexts.size(), 2u);
  ASSERT_TRUE(feed->position());
  EXPECT_EQ(feed->position()->account_value, 99) << "the screens end current";

  // An order seen before in another state is news again.
  EXPECT_EQ(announcedAfter(R"({"id": 7, "status": 4, "status_name": "已撤单"})"), 1);
  // The callback refers to the local orderEvents, so it has to be removed before the test returns.
  orderNode->removeAllObservers();
}

TEST_F(PusherMangerTest, AFailedKeychainWriteOfTheRealtimeTokenIsReported) {
  // A keychain that stores nothing.
  class RefusingWrites final : public rt::KeychainBackend {
   public:
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    bool erase(const QString&) override { return false; }
    bool persists() const override { return true; }
  };
  rt::Keychain::useBackendForTesting(std::make_unique<RefusingWrites>());
  linkAndWait();
  const auto reports = svc::CrashReports::shared().recordedReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].domain, "QVPusherManger");
  EXPECT_TRUE(reports[0].message.contains("keychain")) << reports[0].message.toStdString();
  // Reports leave the device's private storage, so the message may name the keychain but must not
  // contain the secret.
  EXPECT_FALSE(reports[0].message.contains(realtimeToken)) << "the token is never reported";
  EXPECT_TRUE(feed->position()) << "nothing reads the token back: the feed goes on";
  // The backend is process-wide; putting the memory one back also lets the fixture's final unlink
  // run against a working keychain.
  rt::Keychain::useMemoryBackendForTesting();
}

TEST_F(PusherMangerTest, SignInThenSignOutLeavesNoObserverAndNoPosition) {
  // Hands over a plain pointer while the fixture keeps ownership. From here on signing in and out
  // drives the feed without a direct call from the test.
  QVLogin::setAccountFeed(feed.get());
  auto user = std::make_shared<QVUser>();
  user->id = std::stoll(uid);
  user->authentication_token = apiToken;
  auto result = std::make_shared<QVUserModel>();
  result->user = user;
  QVLogin::loginInWithLoginUser(result);
  ASSERT_TRUE(rt::runUntil(
      [&] { return server.realtimeStreamCount() == 2 && feed->position() != nullptr; }, 10));
  // One observer for the account node and one for the order node; the sign-out below must bring
  // this back to 0.
  EXPECT_EQ(svc::RealtimeService::shared().observerCount(), 2);

  const int before = reloads;
  QVLogin::loginOut();
  EXPECT_FALSE(feed->position());
  EXPECT_EQ(reloads, before + 1);
  // The position is cleared before the reload is posted. In the opposite order a screen would
  // redraw with the data of the user who just left.
  EXPECT_EQ(positionsAtReload.back(), nullptr) << "readers find no position";
  EXPECT_FALSE(rt::Keychain::shared().password(kRealtimeTokenKey));
  EXPECT_FALSE(feed->isLinked());
  EXPECT_EQ(svc::RealtimeService::shared().observerCount(), 0);
  EXPECT_EQ(svc::RealtimeService::shared().openStreamCount(), 0);
  EXPECT_TRUE(rt::runUntil([&] { return server.realtimeStreamCount() == 0; }, 10));
  EXPECT_TRUE(rt::runUntil([&] { return !requestsTo("/realtime/unauth").empty(); }, 10));

  // A late change to the node after sign-out: with the observers gone it must cause neither a
  // position nor another reload.
  server.realtimeSet(accountPath(), json(R"({"account_value": 7})"));
  rt::runUntilIdle();
  EXPECT_FALSE(feed->position());
  EXPECT_EQ(reloads, before + 1);
}

TEST_F(PusherMangerTest, AFeedStartedForOneUserNeverDeliversThatUsersDataToTheNext) {
  // The scripted answers below carry nothing but a token, so the token is what ties each answer to
  // user 501 or 502.
  const std::string tokenA = server.issueRealtimeToken("501");
  const std::string tokenB = server.issueRealtimeToken("502");
  server.realtimeSet("accounts/501", json(R"({"account_value": 111})"));
  server.realtimeSet("accounts/502", json(R"({"account_value": 222})"));

  // User A's account answer is slow; A signs out and B signs in before it arrives.
  server.script(
      "GET", "/api/v2/accounts",
      broker::Answer::json(200, boost::json::object{{"wilddog_token", tokenA}}).after(0.3));
  feed->linkWilddogClient();
  // The first request must have reached the broker before the script is replaced, or it would be
  // given the second user's token.
  ASSERT_TRUE(rt::runUntil([&] { return requestsTo("/api/v2/accounts").size() == 1; }, 10));
  feed->removeWilddog();
  server.script("GET", "/api/v2/accounts",
                broker::Answer::json(200, boost::json::object{{"wilddog_token", tokenB}}));
  feed->linkWilddogClient();

  // Waits until no request is in flight as well, so that the first user's delayed answer has been
  // dealt with before the checks run.
  ASSERT_TRUE(rt::runUntil(
      [&] { return feed->position() && net::HttpClient::shared().requestsInFlight() == 0; }, 10));
  rt::runUntilIdle();
  EXPECT_EQ(feed->position()->account_value, 222);
  // A late first answer must not overwrite the stored token either.
  EXPECT_EQ(rt::Keychain::shared().password(kRealtimeTokenKey), QString::fromStdString(tokenB));
  // The strongest form of the check: no stream for user 501 was even requested, so there was no
  // data to filter out.
  for (const auto& request : requestsTo("/realtime/stream"))
    EXPECT_EQ(request.queryValue("path")->find("501"), std::string::npos) << request.target;
  EXPECT_EQ(svc::RealtimeService::shared().observerCount(), 2);

  // Changes both users' nodes, the old one first. Once 223 has arrived, a delivery for 501 would
  // have shown up in the recorded positions.
  server.realtimeSet("accounts/501/account_value", json("112"));
  server.realtimeSet("accounts/502/account_value", json("223"));
  ASSERT_TRUE(rt::runUntil([&] { return feed->position()->account_value == 223; }, 10));
  for (const auto& position : positionsAtReload) {
    if (position) EXPECT_NE(position->account_value, 111);
  }
}

TEST_F(PusherMangerTest, AFailedRealtimeSignInIsRetriedWithAGrowingDelayThenGivenUp) {
  rt::ManualClockScope clock;
  // The account request succeeds but returns a token the realtime service rejects. That is the
  // failure that gets retried, unlike a failed account request.
  server.script("GET", "/api/v2/accounts",
                broker::Answer::json(200, boost::json::object{{"wilddog_token", "wd-unknown"}}));
  auto& reports = svc::CrashReports::shared();
  feed->linkWilddogClient();
  ASSERT_TRUE(rt::runUntil([&] { return reports.recordedReports().size() == 1; }, 10));
  EXPECT_EQ(reports.recordedReports()[0].domain, svc::kRealtimeErrorDomain);

  // Each round steps to 0.01 seconds before the delay, where nothing may be sent, and then 0.01
  // beyond it, where exactly one new account request must follow. Each retry starts from the
  // account request, so it fetches a fresh token.
  for (const double delay : {1.0, 2.0, 4.0, 8.0}) {
    const std::size_t sent = requestsTo("/api/v2/accounts").size();
    clock.advance(delay - 0.01);
    rt::runUntilIdle();
    EXPECT_EQ(requestsTo("/api/v2/accounts").size(), sent) << "too early after " << delay;
    // While a retry is pending the feed still counts as linked.
    EXPECT_TRUE(feed->isLinked());
    clock.advance(0.02);
    ASSERT_TRUE(rt::runUntil(
        [&] {
          return requestsTo("/api/v2/accounts").size() == sent + 1 &&
                 reports.recordedReports().size() >= sent + 1;
        },
        10))
        << "after " << delay;
  }
  // The fifth failure gives up: reported, unlinked, no more attempts.
  ASSERT_TRUE(rt::runUntil([&] { return reports.recordedReports().size() == 6; }, 10));
  EXPECT_EQ(reports.recordedReports().back().domain, "QVPusherManger");
  EXPECT_FALSE(feed->isLinked());
  // Far beyond the next doubled delay of 16 seconds, so a retry still scheduled would have fired.
  clock.advance(120);
  rt::runUntilIdle();
  EXPECT_EQ(requestsTo("/api/v2/accounts").size(), 5u);

  // Giving up is not final: an explicit link starts a new attempt.
  feed->linkWilddogClient();
  ASSERT_TRUE(rt::runUntil([&] { return requestsTo("/api/v2/accounts").size() == 6; }, 10));
}

TEST_F(PusherMangerTest, AFailedAccountRequestIsReportedAndUnlinks) {
  // Here the account request itself fails. The feed unlinks after this one error and schedules no
  // retry.
  server.script("GET", "/api/v2/accounts", broker::Answer::error(500, "boom"));
  feed->linkWilddogClient();
  ASSERT_TRUE(
      rt::runUntil([&] { return svc::CrashReports::shared().recordedReports().size() == 1; }, 10));
  EXPECT_FALSE(feed->isLinked());
  EXPECT_FALSE(feed->position());
  EXPECT_FALSE(rt::Keychain::shared().password(kRealtimeTokenKey));

  // Brings back the broker's regular answers, so the next link can succeed.
  server.clearScripts();
  feed->linkWilddogClient();
  ASSERT_TRUE(rt::runUntil([&] { return feed->position() != nullptr; }, 10));
  // One request per explicit link, which confirms that the failure in between was not retried.
  EXPECT_EQ(requestsTo("/api/v2/accounts").size(), 2u);
}

TEST_F(PusherMangerTest, SignOutWhenNeverLinkedStillClearsAndPosts) {
  // A token left over from an earlier run of the app, which signing out must remove even though
  // this feed never linked.
  rt::Keychain::shared().setPassword(kRealtimeTokenKey, QStringLiteral("stale"));
  feed->removeWilddog();
  EXPECT_FALSE(rt::Keychain::shared().password(kRealtimeTokenKey));
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(feed->position());
  // With no link there is no realtime session to end, so the clean-up stays local and the broker
  // hears nothing.
  EXPECT_TRUE(server.received().empty());
}

}  // namespace
