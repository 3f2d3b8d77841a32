#pragma once

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/broker/demo_records.h"
#include "tools/broker/funds_records.h"
#include "tools/broker/position_book.h"

namespace broker {

struct ReceivedRequest;

struct DemoProduct {
  long long id = 0;
  std::string name;
  std::string en_name;
  std::string symbol;
  int category = 0;
  int sub_category = 0;  // 0 US stocks, 1 A shares, 2 Hong Kong stocks, 3 indices, 4 forex,
                         // 5 commodities
  bool status = true;    // market open
  bool published = true;
  int precision = 2;
  double usd_rate = 1;
  int leverage = 100;
  double prev_close = 0;
  double spread = 0;  // offer minus bid, in price units
  long long buy_count = 0;
  long long sell_count = 0;
  double max_qty = 10000000;  // the largest quantity (units) one order may ask for
};

// A product's price now: bid and offer lie half the spread either side of `price`.
struct Quote {
  double price = 0;
  double bid = 0;
  double offer = 0;
};

struct DemoUser {
  long long id = 0;
  std::string name;
  std::string password;
  std::string phone;  // empty: the account has no phone yet
  std::string email;
  std::string avatar_url;  // a path on the broker ("/avatars/10001.png") or a full address
  std::string summary;
  int gender = 0;
};
BOOST_DESCRIBE_STRUCT(DemoUser, (), (id, name, password, phone, email, avatar_url, summary, gender))

// The identity an account holder passed verification with.
struct DemoIdentity {
  std::string name;  // the verified real name
  std::string id_num;
};
BOOST_DESCRIBE_STRUCT(DemoIdentity, (), (name, id_num))

// A user's account: funds and holdings, and what the account request hands out.
struct DemoAccount {
  std::string account;         // the account number
  std::string wilddog_token;   // signs in to the realtime database as the account's user
  double converted_value = 0;  // bonus credit, in dollars
  PositionBook book;
  std::optional<DemoIdentity> identity;  // none until the holder passes verification
};
BOOST_DESCRIBE_STRUCT(DemoAccount, (), (account, wilddog_token, converted_value, book, identity))

// Another account that signs in like the demo user, with its own token and account.
struct DemoMember {
  DemoUser user;
  std::string token;
  DemoAccount account;
};
BOOST_DESCRIBE_STRUCT(DemoMember, (), (user, token, account))

// One account that can sign in, wherever the store keeps it.
struct SignIn {
  DemoUser& user;
  DemoAccount& account;
  std::string& token;  // the API token; empty from a sign-out to the next sign-in
};

// What the version check answers.
struct DemoVersion {
  bool available = true;
  std::string latest_version = "1.5.0";
  std::string title = "发现新版本";
  std::string content = "优化行情刷新，修复已知问题。";
};

// `value` rounded to `decimals` places, as the service writes prices and amounts; a value that
// is not finite, or decimals outside 0 to 10, leave it as it is.
double roundTo(double value, int decimals);

// The broker's data: what the demo serves and what route handlers read and change. Guarded
// by the server; handlers get it under its lock. The demo keeps what changes in a file
// (store_file.h): the sign-ins and accounts, the records, the funds book and the social
// accounts and avatars; products, prices and the version answer are the demo's own and start
// anew.
class Store {
 public:
  std::vector<DemoProduct> products;
  DemoUser user;                    // the demo user
  DemoAccount account;              // the demo user's account
  std::string token;                // the demo user's API token, handed out at login
  std::vector<DemoMember> members;  // further accounts: "nophone", who has no phone yet
  DemoRecords records;  // traders, follows, watchlist, orders, messages, regions, rewards
  FundsBook funds;      // deposits, withdrawals, fund transactions and the desk's terms
  DemoVersion version;
  // The word that signs social-account registration checks, shared with the app.
  std::string socialSignWord;
  // Social accounts (provider, uid) registered to the demo user besides uid "demo".
  std::vector<std::pair<std::string, std::string>> socialAccounts;
  std::map<long long, double> pinnedPrices;            // product id → price held by a test
  std::map<std::string, std::string> uploadedAvatars;  // file name → the JPEG a user sent
  // Product id → `t` of its last published tick, which the product record carries as its `t`.
  std::map<long long, double> lastTicks;
  // The broker's own address ("http://127.0.0.1:8787"); paths it serves are made absolute
  // with it.
  std::string baseUrl;
  // Seconds since the epoch; live prices follow it.
  std::function<double()> clock;
  // Writes a node of the realtime database; set by the server. Unset, writes go nowhere.
  std::function<void(const std::string& path, const boost::json::value& value)> publish;
  // Sends a remote notification to the alias of the user `userId` (push_http.h); set by the
  // server. Unset, pushes go nowhere.
  std::function<void(long long userId, const boost::json::object& payload)> push;
  // Makes the realtime database forget every token and session of the user `uid` and answers a
  // new token for it; set by the server. Unset, a new token is made up and nothing is forgotten.
  std::function<std::string(const std::string& uid)> renewRealtimeToken;

  // Plausible products, a demo account and a fresh token (demo_data.cpp).
  static Store demo();

  const DemoProduct* findProduct(long long id) const;
  const DemoProduct* findProductBySymbol(std::string_view symbol) const;

  // The accounts that sign in: the demo user first, then the members.
  std::vector<SignIn> signIns();
  // The account whose token the request carries in "X-Access-Token".
  std::optional<SignIn> signInOf(const ReceivedRequest& request);
  std::optional<SignIn> signInOfUser(long long userId);
  // The account whose name, phone or e-mail address is `login`.
  std::optional<SignIn> signInWithLogin(std::string_view login);
  const DemoUser* findUser(long long id) const;
  bool acceptsToken(const ReceivedRequest& request) const;
  // Who asks: the id of the account whose token the request carries; nothing without one.
  std::optional<long long> viewerOf(const ReceivedRequest& request) const;
  // The API token a sign-in hands out: the account's own, or a new one after a sign-out.
  const std::string& tokenForSignIn(const SignIn& signIn);
  // Ends the account's sign-in: its API token opens nothing from now on, its realtime token is
  // replaced and its realtime sessions end.
  void signOut(const SignIn& signIn);

  double now() const;
  // The price now: a pinned price, else open markets drift around the previous close and
  // closed ones stand still.
  double livePrice(const DemoProduct& product) const;
  Quote quote(const DemoProduct& product) const;
  boost::json::object productJson(const DemoProduct& product) const;
  // `pathOrUrl` as a full address: paths are taken as served by the broker.
  std::string absoluteUrl(const std::string& pathOrUrl) const;
};

}  // namespace broker
