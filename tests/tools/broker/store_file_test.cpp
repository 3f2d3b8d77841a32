// The broker's data file: a restarted broker keeps its sign-ins and trades, a broker killed
// while writing leaves a whole file, and a damaged file is refused by name and kept.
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
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/json_text.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using brokertest::jsonOf;

// Opens in binary so the bytes compare exactly with what was written. A file that cannot be opened
// reads as an empty string.
std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when
// this statement ends, before the caller opens the same path.
void writeAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A broker that restores its data from `file` at start and saves every change there.
struct SavingBroker {
  // The server has to be built before the client, because address() asks it for its port. Members
  // are built in the order they are declared, so `server` must stay above `http`.
  explicit SavingBroker(broker::StoreFile& file) : server(options(file)), http(address()) {}

  // Both callbacks hold `file` by reference, so the StoreFile must outlive the broker. The tests
  // declare it first, which destroys it last.
  static broker::ServerOptions options(broker::StoreFile& file) {
    broker::ServerOptions options;
    // The outcome of load is dropped here; a test sees whether the restore worked from the store's
    // contents.
    options.prepareStore = [&file](broker::Store& store) { file.load(store); };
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
  // Nothing in the fixture creates the "broker" folder, so a save to this path has to make it.
  std::string path() const {
    return folder.filePath(QStringLiteral("broker/store.json")).toStdString();
  }

  // Each test gets its own folder, removed with the fixture.
  QTemporaryDir folder;
};

// The inner block ends the first broker before the second one opens the same path. The values
// declared outside it carry the expectations across the restart.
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
    // The holdings are copied out as JSON, since the store they belong to is gone by the time they
    // are compared.
    first.server.withStore([&](broker::Store& store) {
      holdingsBefore = boost::json::value_from(store.account.book.holdings());
    });
  }

  // A new StoreFile, so what the second broker knows of the trades can come only from the file on
  // disk.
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

// The store is first moved away from the demo data; otherwise a member that restoreState skipped
// would still match the fresh demo store it restores into.
TEST_F(StoreFileTest, EveryMemberOfTheSavedStateComesBackAsItWas) {
  broker::Store store = broker::Store::demo();
  store.records.searchHistory = {301, 101};
  store.socialAccounts.emplace_back("qq", "u-7");
  // The bytes are not valid UTF-8 and include a zero, so the saved text must carry raw data. The
  // explicit length 5 is needed because a plain C string would end at the zero.
  store.uploadedAvatars["a.jpg"] = std::string("\xff\xd8\x00\x01\x80", 5);
  store.account.book.fill(*store.findProduct(101), 1, 1.1);

  broker::Store restored = broker::Store::demo();
  std::string why;
  ASSERT_TRUE(broker::restoreState(broker::savedState(store), restored, why)) << why;
  // Comparing the two saved texts checks all the members savedState writes at once.
  EXPECT_EQ(broker::jsonText(broker::savedState(restored)),
            broker::jsonText(broker::savedState(store)));
}

TEST_F(StoreFileTest, ADamagedFileIsRefusedByNameKeptAsideAndNeverWrittenOver) {
  // The damaged objects below are this whole text with a single change each, so the reason in the
  // message can be tied to that change.
  const std::string whole = broker::jsonText(broker::savedState(broker::Store::demo()));
  boost::json::object missingMember = boost::json::parse(whole).as_object();
  missingMember.erase("records");
  boost::json::object wrongKind = boost::json::parse(whole).as_object();
  wrongKind["token"] = 7;
  boost::json::object unknownMember = boost::json::parse(whole).as_object();
  unknownMember["later"] = true;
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so the count of files set aside is not mixed up with another case's.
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
    // A refused load must leave the store as it was, also when the other members of the file could
    // be read.
    EXPECT_EQ(store.token, demoToken) << "the demo keeps its fresh data";

    std::string why;
    // A save after a refused load must still succeed: it writes a new file under the original name
    // while the damaged one keeps its contents under another.
    ASSERT_TRUE(storeFile.save(store, why)) << why;
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(caseFolder.path().toStdString())) {
      if (entry.path().filename().string().starts_with("store.json.damaged-"))
        aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readAll(aside[0]), c.text) << "the damaged file is kept as it was";
    // The message from load must already name the place where the damaged file ends up.
    EXPECT_NE(loaded.message.find(aside[0]), std::string::npos) << loaded.message;
    broker::Store reread = broker::Store::demo();
    // A second StoreFile reads the path again, to show that the save left a whole file there.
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
  // The time is set back an hour so that a second write would show even if both saves fell within
  // one tick of the file system's clock.
  std::filesystem::last_write_time(path(), written - std::chrono::hours(1));
  ASSERT_TRUE(file.save(store, why)) << why;
  EXPECT_EQ(std::filesystem::last_write_time(path()), written - std::chrono::hours(1));
}

// A writer killed at any moment leaves the file it replaced or the new one, never a part.
TEST_F(StoreFileTest, ABrokerKilledWhileWritingLeavesAWholeFile) {
  broker::Store small = broker::Store::demo();
  broker::Store large = broker::Store::demo();
  // 4 << 20 is 4,194,304 bytes, enough to make a write take a while and give the kill a chance to
  // land inside it.
  large.uploadedAvatars["big.jpg"] = std::string(4 << 20, '\x5a');
  {
    // A whole file must exist before the first round. Without it, a writer killed before finishing
    // its first save would leave no file, and the load would not report Restored.
    broker::StoreFile file(path());
    std::string why;
    ASSERT_TRUE(file.save(small, why)) << why;
  }
  for (int round = 0; round < 5; ++round) {
    const pid_t writer = fork();
    // This check must come before the kill: a failed fork returns -1, and kill with -1 signals
    // every process the user may signal.
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      broker::StoreFile file(path());
      std::string why;
      // The child loops until it is killed, so it does not return into the test runner. Round 0
      // saves `large`, round 1 `small`, and so on.
      for (int i = 0;; ++i) {
        // A new file each time: the contents alternate, so every save writes.
        file.save(i % 2 ? small : large, why);
      }
    }
    // The waits are 20, 35, 50, 65 and 80 milliseconds, so the kills fall at different points of
    // the writing.
    usleep(20000 + round * 15000);
    // SIGKILL cannot be caught, so the child runs no destructor or other clean-up that could
    // finish the file.
    kill(writer, SIGKILL);
    // Waits until the child is gone, so nothing is writing when the file is read, and no zombie
    // process is left.
    waitpid(writer, nullptr, 0);

    broker::Store store = broker::Store::demo();
    const auto loaded = broker::StoreFile(path()).load(store);
    ASSERT_EQ(loaded.outcome, broker::StoreFile::Outcome::Restored) << loaded.message;
  }
}

}  // namespace
