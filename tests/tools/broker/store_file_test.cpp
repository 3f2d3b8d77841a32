// The broker's data file: a restarted broker keeps its sign-ins, trades and funds, a broker
// killed while writing leaves a whole file, and a damaged file is refused by name and kept.
#include "tools/broker/store_file.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/value_from.hpp>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/json_text.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using brokertest::jsonOf;

std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A broker that restores its data from `file` at start and saves every change there; its clock
// stands at `stillAt` from the start when one is given.
struct SavingBroker {
  explicit SavingBroker(broker::StoreFile& file, std::optional<double> stillAt = std::nullopt)
      : server(options(file, stillAt)), http(address()) {}

  static broker::ServerOptions options(broker::StoreFile& file, std::optional<double> stillAt) {
    broker::ServerOptions options;
    options.prepareStore = [&file, stillAt](broker::Store& store) {
      if (stillAt) store.clock = [t = *stillAt] { return t; };
      file.load(store);
    };
    options.storeChanged = [&file](const broker::Store& store) {
      std::string why;
      EXPECT_TRUE(file.save(store, why)) << why;
    };
    return options;
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(server.port()); }
  std::string token() {
    std::string token;
    server.withStore([&](broker::Store& store) { token = store.token; });
    return token;
  }

  broker::Server server;
  httplib::Client http;
};

class StoreFileTest : public ::testing::Test {
 protected:
  std::string path() const {
    return folder.filePath(QStringLiteral("broker/store.json")).toStdString();
  }

  QTemporaryDir folder;
};

TEST_F(StoreFileTest, ARestartedBrokerKeepsTheSignInTheOrdersTheHoldingsAndTheWatchlist) {
  std::string token;
  long long orderId = 0;
  boost::json::value holdingsBefore;
  {
    broker::StoreFile file(path());
    SavingBroker first(file);
    token = first.token();
    const httplib::Headers signedIn{{"X-Access-Token", token}};
    auto order = first.http.Post("/api/v2/orders", signedIn,
                                 "qty=3&product_id=102&side=1&ord_type=1&time_in_force=1",
                                 "application/x-www-form-urlencoded");
    ASSERT_EQ(order->status, 201) << order->body;
    orderId = jsonOf(order).at("order").as_object().at("id").as_int64();
    ASSERT_EQ(
        first.http.Delete("/api/v2/likes?obj_type=product&obj_id=101", signedIn)->status / 100, 2);
    first.server.withStore([&](broker::Store& store) {
      holdingsBefore = boost::json::value_from(store.account.book.holdings());
    });
  }

  broker::StoreFile file(path());
  SavingBroker second(file);
  EXPECT_EQ(second.token(), token) << "the same API token signs in";
  const httplib::Headers signedIn{{"X-Access-Token", token}};
  auto account = second.http.Get("/api/v2/accounts", signedIn);
  ASSERT_EQ(account->status, 200);
  auto orders = second.http.Get("/api/v2/orders", signedIn);
  ASSERT_EQ(orders->status, 200);
  bool listed = false;
  const auto list = jsonOf(orders);
  for (const auto& order : list.at("orders").as_array())
    listed = listed || order.as_object().at("id") == orderId;
  EXPECT_TRUE(listed) << "the order placed before the restart";
  second.server.withStore([&](broker::Store& store) {
    EXPECT_EQ(boost::json::value_from(store.account.book.holdings()), holdingsBefore);
    EXPECT_EQ(std::count(store.records.likes.begin(), store.records.likes.end(), 101), 0);
  });
}

TEST_F(StoreFileTest, ARegisteredAccountSignsInAgainAfterARestartWithItsPositionAndStream) {
  std::string token;
  std::string realtimeToken;
  {
    broker::StoreFile file(path());
    SavingBroker first(file);
    auto registered = first.http.Post("/api/v2/users",
                                      "name=newbie&phone=13900139000&password=secret1&"
                                      "password_confirmation=secret1&phone_code=123456",
                                      "application/x-www-form-urlencoded");
    ASSERT_EQ(registered->status, 201) << registered->body;
    token = jsonOf(registered).at("user").as_object().at("authentication_token").as_string();
    const httplib::Headers signedIn{{"X-Access-Token", token}};
    auto order = first.http.Post("/api/v2/orders", signedIn,
                                 "qty=10&product_id=101&side=1&ord_type=1&time_in_force=1",
                                 "application/x-www-form-urlencoded");
    ASSERT_EQ(order->status, 201) << order->body;
    auto account = first.http.Get("/api/v2/accounts", signedIn);
    realtimeToken = jsonOf(account).at("wilddog_token").as_string();
  }

  broker::StoreFile file(path());
  SavingBroker second(file);
  const httplib::Headers signedIn{{"X-Access-Token", token}};
  auto account = second.http.Get("/api/v2/accounts", signedIn);
  ASSERT_EQ(account->status, 200) << "the registered account's token signs in after a restart";
  EXPECT_EQ(jsonOf(account).at("converted_value").to_number<double>(), 10);
  auto realtime = second.http.Post("/realtime/auth", "{\"token\":\"" + realtimeToken + "\"}",
                                   "application/json");
  ASSERT_EQ(realtime->status, 200) << realtime->body;
  second.server.withStore([&](broker::Store& store) {
    ASSERT_EQ(store.members.size(), broker::Store::demo().members.size() + 1);
    EXPECT_EQ(store.members.back().account.book.holdings().size(), 1u) << "its position is kept";
    EXPECT_EQ(boost::json::value_from(store.account.book.holdings()),
              boost::json::value_from(broker::Store::demo().account.book.holdings()))
        << "the demo user's book is not touched";
  });
}

// The funds book outlives the broker with the balance it moved: after a restart the records,
// the transactions and the balance are as they were, a deposit paid at the gateway is credited
// once its delay is over, and a pending withdrawal still cancels and gives its dollars back.
TEST_F(StoreFileTest, ARestartedBrokerKeepsTheFundsAndFinishesWhatWasPending) {
  const double start = std::floor(
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  struct Funds {
    std::string deposits;  // the lists as the app reads them
    std::string withdrawals;
    std::string transactions;
    double balance = 0;
    double bonus = 0;
  };
  const auto fundsOf = [](SavingBroker& broker, const httplib::Headers& signedIn) {
    Funds funds;
    funds.deposits = broker.http.Get("/api/v2/deposits?per_page=100", signedIn)->body;
    funds.withdrawals = broker.http.Get("/api/v2/withdraws?per_page=100", signedIn)->body;
    funds.transactions =
        broker.http.Get("/api/v2/accounts/transactions?per_page=100", signedIn)->body;
    broker.server.withStore([&](broker::Store& store) {
      funds.balance = store.account.book.balance();
      funds.bonus = store.account.converted_value;
    });
    return funds;
  };
  const auto recordOf = [](const std::string& list, const char* key, long long id) {
    const auto records = jsonOf(list);
    for (const auto& record : records.at(key).as_array())
      if (record.at("id") == id) return record.as_object();
    return boost::json::object{};
  };

  std::string token;
  long long depositId = 0;
  long long withdrawalId = 0;
  Funds before;
  {
    broker::StoreFile file(path());
    SavingBroker first(file, start);
    token = first.token();
    const httplib::Headers signedIn{{"X-Access-Token", token}};
    first.server.withStore([](broker::Store& store) {
      store.account.identity = broker::DemoIdentity{"张三", "110101199001011234"};
    });
    auto deposit = first.http.Post("/api/v2/deposits", signedIn, "payment_type=3&rmb_amount=1000",
                                   "application/x-www-form-urlencoded");
    ASSERT_EQ(deposit->status, 201) << deposit->body;
    depositId = jsonOf(deposit).at("deposit").at("id").as_int64();
    auto order =
        first.http.Get("/api/v2/deposits/dinpay_options?id=" + std::to_string(depositId), signedIn);
    ASSERT_EQ(order->status, 200) << order->body;
    // As the plug-in sends it: the signature's "+" escaped once more, as the app hands it over.
    httplib::Params payment;
    const auto options = jsonOf(order);
    for (const auto& field : options.at("options").as_object()) {
      std::string value(field.value().as_string());
      for (auto at = value.find('+'); field.key() == "sign" && at != std::string::npos;
           at = value.find('+', at))
        value.replace(at, 1, "%2B");
      payment.emplace(field.key(), value);
    }
    auto paid = first.http.Post("/gateway/pay", payment);
    ASSERT_EQ(paid->status, 200) << paid->body;
    auto withdrawal = first.http.Post("/api/v2/withdraws", signedIn,
                                      "payment_type=2&no=6222021234567890123&amount=250",
                                      "application/x-www-form-urlencoded");
    ASSERT_EQ(withdrawal->status, 201) << withdrawal->body;
    withdrawalId = jsonOf(withdrawal).at("withdraw").at("id").as_int64();
    before = fundsOf(first, signedIn);
    ASSERT_EQ(recordOf(before.deposits, "deposits", depositId).at("status"), 5)
        << "paid and waiting for its credit when the broker stops";
    ASSERT_EQ(recordOf(before.withdrawals, "withdraws", withdrawalId).at("status"), 1);
  }

  broker::StoreFile file(path());
  SavingBroker second(file, start);
  const httplib::Headers signedIn{{"X-Access-Token", token}};
  const Funds after = fundsOf(second, signedIn);
  EXPECT_EQ(after.deposits, before.deposits);
  EXPECT_EQ(after.withdrawals, before.withdrawals);
  EXPECT_EQ(after.transactions, before.transactions);
  EXPECT_EQ(after.balance, before.balance);
  EXPECT_EQ(after.bonus, before.bonus);

  second.server.withStore([&](broker::Store& store) {
    store.clock = [t = start + store.funds.creditDelay] { return t; };
  });
  const Funds credited = fundsOf(second, signedIn);
  EXPECT_EQ(recordOf(credited.deposits, "deposits", depositId).at("status"), 3);
  EXPECT_NEAR(credited.balance, before.balance + 153.85, 1e-6);
  EXPECT_NEAR(credited.bonus, before.bonus + 76.92, 1e-6);

  const std::string cancel = "/api/v2/withdraws/" + std::to_string(withdrawalId);
  EXPECT_EQ(second.http.Delete(cancel, signedIn)->status, 200);
  const Funds cancelled = fundsOf(second, signedIn);
  EXPECT_NEAR(cancelled.balance, credited.balance + 250, 1e-6);
  EXPECT_EQ(recordOf(cancelled.withdrawals, "withdraws", withdrawalId).at("status"), 2);
  const auto transactions = jsonOf(cancelled.transactions);
  int withdrawalMoves = 0;
  for (const auto& transaction : transactions.at("transactions").as_array()) {
    if (transaction.at("xcfd_id") != withdrawalId) continue;
    ++withdrawalMoves;
    EXPECT_EQ(transaction.at("status_name"), "已取消");
  }
  EXPECT_EQ(withdrawalMoves, 2) << "the dollars out and the fee";
}

TEST_F(StoreFileTest, EveryMemberOfTheSavedStateComesBackAsItWas) {
  broker::Store store = broker::Store::demo();
  store.records.searchHistory = {301, 101};
  store.socialAccounts.emplace_back("qq", "u-7");
  store.uploadedAvatars["a.jpg"] = std::string("\xff\xd8\x00\x01\x80", 5);
  store.account.book.fill(*store.findProduct(101), 1, 1.1);

  broker::Store restored = broker::Store::demo();
  std::string why;
  ASSERT_TRUE(broker::restoreState(broker::savedState(store), restored, why)) << why;
  EXPECT_EQ(broker::jsonText(broker::savedState(restored)),
            broker::jsonText(broker::savedState(store)));
}

// The competitions and the gateway key are not in the file: a restore keeps those of this start.
TEST_F(StoreFileTest, TheDemoCompetitionsAndTheGatewayKeyStayThroughARestore) {
  broker::Store restored = broker::Store::demo();
  const std::size_t competitions = restored.records.competitions.size();
  ASSERT_GT(competitions, 0u);
  const std::string gatewayKey = restored.funds.gatewayKey;
  ASSERT_FALSE(gatewayKey.empty());
  std::string why;
  ASSERT_TRUE(broker::restoreState(broker::savedState(broker::Store::demo()), restored, why))
      << why;
  EXPECT_EQ(restored.records.competitions.size(), competitions);
  EXPECT_EQ(restored.funds.gatewayKey, gatewayKey);
}

TEST_F(StoreFileTest, ADamagedFileIsRefusedByNameKeptAsideAndNeverWrittenOver) {
  const std::string whole = broker::jsonText(broker::savedState(broker::Store::demo()));
  boost::json::object missingMember = boost::json::parse(whole).as_object();
  missingMember.erase("records");
  boost::json::object wrongKind = boost::json::parse(whole).as_object();
  wrongKind["token"] = 7;
  boost::json::object unknownMember = boost::json::parse(whole).as_object();
  unknownMember["later"] = true;
  boost::json::object olderFormat = boost::json::parse(whole).as_object();
  olderFormat["format"] = 2;
  olderFormat.erase("funds");
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "not whole JSON"},
      {"empty", "", "not whole JSON"},
      {"not an object", "[1, 2]", "no JSON object"},
      {"a member missing", broker::jsonText(missingMember), "\"records\" is missing"},
      {"a member of the wrong kind", broker::jsonText(wrongKind), "\"token\" cannot be read"},
      {"a member unknown", broker::jsonText(unknownMember), "members this broker does not know"},
      {"of an older format", broker::jsonText(olderFormat), "of format 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir caseFolder;
    const std::string file = caseFolder.filePath(QStringLiteral("store.json")).toStdString();
    writeAll(file, c.text);

    broker::StoreFile storeFile(file);
    broker::Store store = broker::Store::demo();
    const std::string demoToken = store.token;
    const auto loaded = storeFile.load(store);
    EXPECT_EQ(loaded.outcome, broker::StoreFile::Outcome::Damaged);
    EXPECT_NE(loaded.message.find(file), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find(c.reason), std::string::npos) << loaded.message;
    EXPECT_EQ(store.token, demoToken) << "the demo keeps its fresh data";

    std::string why;
    ASSERT_TRUE(storeFile.save(store, why)) << why;
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(caseFolder.path().toStdString())) {
      if (entry.path().filename().string().starts_with("store.json.damaged-"))
        aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readAll(aside[0]), c.text) << "the damaged file is kept as it was";
    EXPECT_NE(loaded.message.find(aside[0]), std::string::npos) << loaded.message;
    broker::Store reread = broker::Store::demo();
    EXPECT_EQ(broker::StoreFile(file).load(reread).outcome, broker::StoreFile::Outcome::Restored);
  }
}

TEST_F(StoreFileTest, NoFileLeavesTheDemoDataAndAnUnchangedStoreIsNotWrittenAgain) {
  broker::StoreFile file(path());
  broker::Store store = broker::Store::demo();
  EXPECT_EQ(file.load(store).outcome, broker::StoreFile::Outcome::Missing);
  std::string why;
  ASSERT_TRUE(file.save(store, why)) << why;
  const auto written = std::filesystem::last_write_time(path());
  std::filesystem::last_write_time(path(), written - std::chrono::hours(1));
  ASSERT_TRUE(file.save(store, why)) << why;
  EXPECT_EQ(std::filesystem::last_write_time(path()), written - std::chrono::hours(1));
}

// A writer killed at any moment leaves the file it replaced or the new one, never a part.
TEST_F(StoreFileTest, ABrokerKilledWhileWritingLeavesAWholeFile) {
  broker::Store small = broker::Store::demo();
  broker::Store large = broker::Store::demo();
  large.uploadedAvatars["big.jpg"] = std::string(4 << 20, '\x5a');
  {
    broker::StoreFile file(path());
    std::string why;
    ASSERT_TRUE(file.save(small, why)) << why;
  }
  for (int round = 0; round < 5; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      broker::StoreFile file(path());
      std::string why;
      for (int i = 0;; ++i) {
        // A new file each time: the contents alternate, so every save writes.
        file.save(i % 2 ? small : large, why);
      }
    }
    usleep(20000 + round * 15000);
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    broker::Store store = broker::Store::demo();
    const auto loaded = broker::StoreFile(path()).load(store);
    ASSERT_EQ(loaded.outcome, broker::StoreFile::Outcome::Restored) << loaded.message;
  }
}

}  // namespace
