#pragma once

// A demo broker on a free loopback port with a client bound to it, the clock held still, and
// small helpers for the requests the app makes. BrokerFixture is one per test; a table whose
// rows each need a fresh broker makes a DemoBroker per row.

#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <string>

#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace brokertest {

// Seconds since the epoch the fixture's clock stands at.
inline constexpr double kNow = 1.7e9;

inline boost::json::object jsonOf(const httplib::Result& result) {
  return boost::json::parse(result->body).as_object();
}

inline boost::json::object jsonOf(const std::string& text) {
  return boost::json::parse(text).as_object();
}

inline double number(const boost::json::value& value) {
  return value.to_number<double>();
}

struct DemoBroker {
  DemoBroker() : http("127.0.0.1", server.port()) {
    server.withStore([this](broker::Store& store) {
      store.clock = [] { return kNow; };
      demoToken = store.token;
      demoId = store.user.id;
    });
  }

  httplib::Result get(const std::string& target, const std::string& token = {}) {
    return http.Get(target, headers(token));
  }
  // A form body, as the app sends POST and PUT parameters.
  httplib::Result post(const std::string& path, const std::string& form,
                       const std::string& token = {}) {
    return http.Post(path, headers(token), form, "application/x-www-form-urlencoded");
  }
  httplib::Result put(const std::string& path, const std::string& form,
                      const std::string& token = {}) {
    return http.Put(path, headers(token), form, "application/x-www-form-urlencoded");
  }
  // Parameters in the query, as the app sends DELETE parameters.
  httplib::Result del(const std::string& target, const std::string& token = {}) {
    return http.Delete(target, headers(token));
  }

  // Signs in with the demo password; the account's token and user id.
  struct Account {
    std::string token;
    long long id = 0;
  };
  Account signIn(const std::string& login) {
    auto answer = post("/api/v2/users/login", "login=" + login + "&password=demo1234");
    if (!answer || answer->status != 201) return {};
    const auto user = jsonOf(answer).at("user").as_object();
    return {std::string(user.at("authentication_token").as_string()), user.at("id").as_int64()};
  }

  boost::json::object realtime(const std::string& path) const {
    const boost::json::value value = boost::json::parse(server.realtimeJson(path));
    return value.is_object() ? value.get_object() : boost::json::object{};
  }

  // The balance of the user's account: what fills have realised.
  double balanceOf(long long userId) {
    double balance = 0;
    server.withStore([&](broker::Store& store) {
      if (const auto signIn = store.signInOfUser(userId)) balance = signIn->account.book.balance();
    });
    return balance;
  }

  broker::Server server;
  httplib::Client http;
  std::string demoToken;
  long long demoId = 0;

 private:
  static httplib::Headers headers(const std::string& token) {
    if (token.empty()) return {};
    return {{"X-Access-Token", token}};
  }
};

class BrokerFixture : public ::testing::Test, public DemoBroker {};

}  // namespace brokertest
