#pragma once

// Runs request tools against the local broker from a table: one row per endpoint with the
// call, the request it must send, a scripted answer and a check of the mapped record. Shared
// by the test programs of the app's record folders.

#include <gtest/gtest.h>

#include <QUrl>
#include <boost/json/value.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/QVAccessToken.h"
#include "app/core/QVBaseTool.h"
#include "app/core/QVModel.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace requesttable {

// What the three blocks of one call saw.
class Probe {
 public:
  template <class T>
  QVBaseTool::Success<T> success() {
    return [this](int answered, const net::HeaderFields&, std::shared_ptr<T> model) {
      order.push_back("success");
      status = answered;
      model_ = std::move(model);
    };
  }
  QVBaseTool::Failure failure() {
    return [this](int answered, const net::HeaderFields*, std::shared_ptr<QVError> body,
                  const net::Error&) {
      order.push_back("failure");
      status = answered;
      error = std::move(body);
    };
  }
  QVBaseTool::Completion completion() {
    return [this] { order.push_back("completion"); };
  }

  template <class T>
  std::shared_ptr<T> model() const {
    return std::static_pointer_cast<T>(model_);
  }
  bool hasModel() const { return model_ != nullptr; }
  bool finished() const {
    for (const auto& step : order) {
      if (step == "success" || step == "failure") return true;
    }
    return false;
  }

  std::vector<std::string> order;
  int status = -1;
  std::shared_ptr<QVError> error;

 private:
  std::shared_ptr<void> model_;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Row {
  Row(std::string name, std::function<void(Probe&)> call, std::string verb, std::string path,
      Fields fields, bool token, broker::Answer answer,
      std::function<void(const Probe&)> check = {},
      std::function<void(const broker::ReceivedRequest&)> inspect = {})
      : name(std::move(name)),
        call(std::move(call)),
        verb(std::move(verb)),
        path(std::move(path)),
        fields(std::move(fields)),
        token(token),
        answer(std::move(answer)),
        check(std::move(check)),
        inspect(std::move(inspect)) {}

  std::string name;
  std::function<void(Probe&)> call;
  std::string verb;
  std::string path;
  Fields fields;  // the query of GET and DELETE, the form body of the others, in sending order
  bool token;
  broker::Answer answer;
  std::function<void(const Probe&)> check;  // runs after success; may be empty
  // Further checks of the request (multipart parts); may be empty.
  std::function<void(const broker::ReceivedRequest&)> inspect;
};

// A broker on a loopback port with the HTTP client bound to it and a signed-in token.
class RequestTableTest : public ::testing::Test {
 protected:
  static constexpr char kToken[] = "tok-4f1c2a";

  RequestTableTest() {
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
    rt::Keychain::useMemoryBackendForTesting();
    QVAccessToken::set(QString::fromLatin1(kToken));
  }

  // Calls the tool and waits until success or failure ran and nothing more is queued.
  static std::shared_ptr<Probe> call(const std::function<void(Probe&)>& makeCall) {
    auto probe = std::make_shared<Probe>();
    makeCall(*probe);
    EXPECT_TRUE(rt::runUntil([&] { return probe->finished(); }, 20));
    rt::runUntilIdle();
    return probe;
  }

  void runScripted(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      server.clearLog();
      server.clearScripts();
      server.script(row.verb, row.path, row.answer);
      const auto probe = call(row.call);

      const auto received = server.received();
      ASSERT_EQ(received.size(), 1u);
      const broker::ReceivedRequest& request = received[0];
      EXPECT_EQ(request.method, row.verb);
      EXPECT_EQ(request.path, row.path);
      const bool inQuery = row.verb == "GET" || row.verb == "DELETE";
      EXPECT_EQ(inQuery ? request.query : request.form, row.fields);
      if (inQuery) {
        EXPECT_TRUE(request.body.empty());
      } else {
        EXPECT_TRUE(request.query.empty());
      }
      if (row.token) {
        EXPECT_EQ(request.header("X-Access-Token"), std::string(kToken));
      } else {
        EXPECT_FALSE(request.header("X-Access-Token"));
      }
      if (row.inspect) row.inspect(request);
      ASSERT_EQ(probe->order, (std::vector<std::string>{"completion", "success"}));
      EXPECT_EQ(probe->status, row.answer.status);
      if (row.check) row.check(*probe);
    }
  }

  // The same calls answered by the broker's own routes and demo data, in table order, each
  // signed in as the demo user (a sign-out row revokes the token it used): each must reach
  // success with a record.
  void runAgainstDemo(const std::vector<Row>& rows) {
    server.clearScripts();
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name + " against the demo data");
      std::string token;
      server.withStore(
          [&](broker::Store& store) { token = store.tokenForSignIn(store.signIns().front()); });
      QVAccessToken::set(QString::fromStdString(token));
      const auto probe = call(row.call);
      EXPECT_EQ(probe->order, (std::vector<std::string>{"completion", "success"}))
          << "status " << probe->status
          << (probe->error && probe->error->error ? " " + probe->error->error->toStdString()
                                                  : std::string());
      EXPECT_TRUE(probe->hasModel());
    }
  }

  broker::Server server;
};

}  // namespace requesttable
