#pragma once

#include <boost/describe/class.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/broker/follow_graph.h"

namespace broker {

// What a trader shows besides his account: the figures of the rankings and the master page.
struct DemoTraderStats {
  double month_profit_rate = 0;
  std::optional<double> winning_percentage;  // none: a trader without a record yet
  double month_winning_percentage = 0;
  double total_profit_rate = 0;
  std::optional<double> max_profit;
  long long trade_count = 0;
  long long month_trade_count = 0;
};
BOOST_DESCRIBE_STRUCT(DemoTraderStats, (),
                      (month_profit_rate, winning_percentage, month_winning_percentage,
                       total_profit_rate, max_profit, trade_count, month_trade_count))

// The editable profile and the push switches of a user.
struct DemoProfile {
  std::optional<long long> city_id;
  std::vector<long long> user_cty_ids;
  std::optional<long long> exp;
  bool message_switch = true;
  bool order_switch = true;
  bool product_switch = true;
};
BOOST_DESCRIBE_STRUCT(DemoProfile, (),
                      (city_id, user_cty_ids, exp, message_switch, order_switch, product_switch))

struct DemoOrder {
  long long id = 0;
  long long user_id = 0;
  long long product_id = 0;
  int side = 1;           // 1 buy, 2 sell
  int ord_type = 1;       // 1 market, 2 limit, 3 stop
  int time_in_force = 0;  // 0 the trading day, 1 until cancelled
  double qty = 0;
  std::optional<double> price;
  std::optional<double> stop_px;
  double filled = 0;
  double avg_px = 0;
  int status = 0;  // 0 working, 2 filled, 4 cancelled
  double profit_rate = 0;
  double cost_ratio = 0;
  double last_updated = 0;  // seconds since the epoch; each route writes it in its own form
};
BOOST_DESCRIBE_STRUCT(DemoOrder, (),
                      (id, user_id, product_id, side, ord_type, time_in_force, qty, price, stop_px,
                       filled, avg_px, status, profit_rate, cost_ratio, last_updated))

struct DemoMessage {
  long long id = 0;
  long long sender_id = 0;
  long long receiver_id = 0;
  std::string content;
  bool read = false;
  std::string created_at;  // "yyyy-MM-dd'T'HH:mm:ssZ"
};
BOOST_DESCRIBE_STRUCT(DemoMessage, (), (id, sender_id, receiver_id, content, read, created_at))

struct DemoNotification {
  long long id = 0;
  int category = 0;  // 0 system notice, 1 price-alert notice
  std::string content;
  bool read = false;
  std::string created_at;  // "yyyy-MM-dd'T'HH:mm:ssZ"
  std::string notificationable_type;
  std::optional<long long> notificationable_id;  // a price-alert notice: the product's id
};
BOOST_DESCRIBE_STRUCT(DemoNotification, (),
                      (id, category, content, read, created_at, notificationable_type,
                       notificationable_id))

struct DemoCity {
  long long id = 0;
  std::string title;
};
BOOST_DESCRIBE_STRUCT(DemoCity, (), (id, title))

struct DemoProvince {
  long long id = 0;
  std::string title;
  std::vector<DemoCity> cities;
};
BOOST_DESCRIBE_STRUCT(DemoProvince, (), (id, title, cities))

struct DemoVariety {
  long long id = 0;
  std::string name;
};
BOOST_DESCRIBE_STRUCT(DemoVariety, (), (id, name))

struct DemoTask {
  std::string symbol;
  std::string name;
  double amount = 0;
  bool status = false;
};
BOOST_DESCRIBE_STRUCT(DemoTask, (), (symbol, name, amount, status))

// A user the demo user invited. The rewards this invitee brought: one for registering and one
// for depositing; `invited_amount` is their sum, left out while `rewardReported` is off (the
// summary's bonuses add them up all the same).
struct DemoInvitee {
  long long id = 0;
  std::string name;
  int status = 0;  // 1 valid, -1 invalid, else being processed
  std::string created_at;
  std::string avatar_url;  // a path the broker serves, or one it does not
  double registration_reward = 0;
  double deposit_reward = 0;
  bool rewardReported = true;
};
BOOST_DESCRIBE_STRUCT(DemoInvitee, (),
                      (id, name, status, created_at, avatar_url, registration_reward,
                       deposit_reward, rewardReported))

// One entrant of a trading competition: a user the store knows (an account or a trader), with
// the profit rate in percent, which may be missing.
struct DemoEntrant {
  long long user_id = 0;
  std::optional<double> profit_rate;
};

// A trading competition. state: 0 not started, 1 running, -1 ended (other values occur too).
// Without `hasRanking` the competition's record carries no ranking key at all.
struct DemoCompetition {
  long long id = 0;
  std::string title;
  std::string begin_dt;  // "yyyy-MM-dd"
  std::string end_dt;
  int state = 0;
  std::string summary;  // HTML; "{picture}" stands for the address of the competition's picture
  std::vector<DemoEntrant> ranking;  // best first
  bool hasRanking = true;
};

struct DemoAlert {
  long long id = 0;
  long long product_id = 0;
  std::optional<double> greater_than_price;
  std::optional<double> less_than_price;
};
BOOST_DESCRIBE_STRUCT(DemoAlert, (), (id, product_id, greater_than_price, less_than_price))

// A trader's answer to a message from an account, sent once `due` (store clock) has come.
struct DemoPendingAnswer {
  long long trader_id = 0;
  long long to_id = 0;
  double due = 0;
};
BOOST_DESCRIBE_STRUCT(DemoPendingAnswer, (), (trader_id, to_id, due))

// When a user last listed his followees' orders (seconds since the epoch).
struct DemoReadMark {
  long long user_id = 0;
  double at = 0;
};
BOOST_DESCRIBE_STRUCT(DemoReadMark, (), (user_id, at))

// Other traders, who follows whom, and everything the signed-in demo user has: profile,
// watchlist, orders, messages, notices, alerts, tasks and invitees; and the trading
// competitions (demo_records.cpp). The broker's data file (store_file.h) saves each record by
// the members its BOOST_DESCRIBE_STRUCT lists: a new member that the demo changes is listed
// there too. The competitions never change and start anew, like the products.
struct DemoRecords {
  struct Trader {
    long long id = 0;
    std::string name;
    std::string avatar_url;
    std::string summary;
    bool gender = false;
    DemoTraderStats stats;
  };

  DemoProfile profile;    // of the demo user
  DemoTraderStats stats;  // of the demo user
  std::vector<Trader> traders;
  FollowGraph follows;           // among the accounts and the traders
  std::vector<long long> likes;  // the watchlist, in the user's order
  std::vector<long long> searchHistory;
  std::vector<DemoOrder> orders;  // of the demo user and of the traders
  std::vector<DemoMessage> messages;
  std::vector<DemoPendingAnswer> pendingAnswers;
  std::size_t answersSent = 0;
  std::vector<DemoNotification> notifications;  // newest first
  std::vector<DemoProvince> provinces;
  std::vector<DemoVariety> varieties;
  std::vector<DemoTask> tasks;
  std::vector<DemoInvitee> invitees;
  std::vector<DemoCompetition> competitions;
  std::vector<DemoAlert> alerts;
  // When each user last read his followees' orders (none: never).
  std::vector<DemoReadMark> followeeOrdersRead;
  // Every code the demo sends, in demo and test mode (a store made by Store::demo()); without
  // one no code is accepted.
  std::optional<std::string> verificationCode;
  long long nextId = 900000;

  const Trader* findTrader(long long id) const;
  const DemoInvitee* findInvitee(long long id) const;
  const DemoCompetition* findCompetition(long long id) const;
  const DemoCity* findCity(long long id) const;
  const DemoVariety* findVariety(long long id) const;
  long long newId() { return nextId++; }
};
BOOST_DESCRIBE_STRUCT(DemoRecords::Trader, (), (id, name, avatar_url, summary, gender, stats))
BOOST_DESCRIBE_STRUCT(DemoRecords, (),
                      (profile, stats, traders, follows, likes, searchHistory, orders, messages,
                       pendingAnswers, answersSent, notifications, provinces, varieties, tasks,
                       invitees, alerts, followeeOrdersRead, verificationCode, nextId))

DemoRecords demoRecords();
// The rankings' further masters (demo_masters.cpp): 36 masters in all, with figures of both signs
// and zero, one without orders, one who traded exactly ten products, one without a picture;
// 金牛先生's 25 gold orders; the demo user's third followee and 25 fans.
void addDemoMasters(DemoRecords& records);

}  // namespace broker
