#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <boost/json/value.hpp>
#include <optional>

#include "platform/net/http_client.h"
#include "tools/broker/server.h"

namespace nettest {

// What one request ended with.
struct Outcome {
  bool done = false;
  bool succeeded = false;
  bool calledBeforeSendReturned = false;
  bool onMainThread = false;
  int status = -1;
  std::optional<net::HeaderFields> headers;  // nullopt: the failure had no header fields
  net::Body body;
  net::Error error;
};

// A client bound to a broker on a loopback port; requests are sent the way the app sends
// them: headers emptied, "Accept" set, then the caller's headers.
class HttpFixture : public ::testing::Test {
 protected:
  HttpFixture();

  Outcome send(net::Method method, const QString& path, const net::Params* params = nullptr,
               const net::HeaderFields& callerHeaders = {});
  Outcome sendMultipart(net::Method method, const QString& path, const net::Params* params,
                        net::FilePart file, const net::HeaderFields& callerHeaders = {});
  // The one request the broker received since the last call.
  broker::ReceivedRequest onlyReceived();

  broker::Server server;
  net::HttpClient client;

 private:
  void resetHeaders(const net::HeaderFields& callerHeaders);
  Outcome await(const std::function<void(net::SuccessFn, net::FailureFn)>& start);
};

}  // namespace nettest
