/*
 * Turns the client's callbacks into a result that a test can read line by line. The constructor
 * points the client at the broker. send and sendMultipart rebuild the headers and pass await a
 * function that starts the request; await then runs the event loop until one of the two callbacks
 * has filled in the Outcome.
 */
#include "http_fixture.h"

#include <memory>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"

namespace nettest {

HttpFixture::HttpFixture() {
  client.setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
}

void HttpFixture::resetHeaders(const net::HeaderFields& callerHeaders) {
  client.clearAllHeaders();
  client.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
  for (const auto& [name, value] : callerHeaders)
    client.setHeader(name, value);
}

Outcome HttpFixture::await(const std::function<void(net::SuccessFn, net::FailureFn)>& start) {
  // Both objects are shared with the callbacks, which may still run after a wait that timed out;
  // references to locals would then dangle.
  auto outcome = std::make_shared<Outcome>();
  auto returned = std::make_shared<bool>(false);
  auto note = [outcome, returned] {
    outcome->done = true;
    // The flag turns true only after start has come back, so a callback that runs inside the send
    // call is recorded as too early.
    outcome->calledBeforeSendReturned = !*returned;
    outcome->onMainThread = rt::dispatch::isMainThread();
  };
  start(
      [outcome, note](int status, const net::HeaderFields& headers, net::Body body) {
        note();
        outcome->succeeded = true;
        outcome->status = status;
        outcome->headers = headers;
        outcome->body = std::move(body);
      },
      [outcome, note](int status, const net::HeaderFields* headers, net::Body body,
                      const net::Error& error) {
        note();
        outcome->status = status;
        if (headers) outcome->headers = *headers;
        outcome->body = std::move(body);
        outcome->error = error;
      });
  *returned = true;
  // EXPECT doesn't end the function: after a timeout the caller gets an Outcome with done false
  // and status -1.
  EXPECT_TRUE(rt::runUntil([&] { return outcome->done; }, 20)) << "no answer";
  return *outcome;
}

Outcome HttpFixture::send(net::Method method, const QString& path, const net::Params* params,
                          const net::HeaderFields& callerHeaders) {
  resetHeaders(callerHeaders);
  return await([&](net::SuccessFn success, net::FailureFn failure) {
    client.send(method, path, params, std::move(success), std::move(failure));
  });
}

Outcome HttpFixture::sendMultipart(net::Method method, const QString& path,
                                   const net::Params* params, net::FilePart file,
                                   const net::HeaderFields& callerHeaders) {
  resetHeaders(callerHeaders);
  return await([&](net::SuccessFn success, net::FailureFn failure) {
    client.sendMultipart(method, path, params, std::move(file), std::move(success),
                         std::move(failure));
  });
}

broker::ReceivedRequest HttpFixture::onlyReceived() {
  auto all = server.received();
  server.clearLog();
  EXPECT_EQ(all.size(), 1u);
  // An empty log has already failed the check above; the default request avoids calling front on
  // an empty container.
  return all.empty() ? broker::ReceivedRequest() : all.front();
}

}  // namespace nettest
