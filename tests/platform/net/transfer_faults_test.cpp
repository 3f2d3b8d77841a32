// Answers that break the transfer itself, from a server that writes raw bytes: a transfer
// that does not complete is never an answer, whatever status line came first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/net/downloader.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "raw_http_server.h"

namespace {

using nettest::RawHttpServer;
using After = RawHttpServer::AfterAnswer;

// What the callbacks saw of one request. The status starts at -1 because 0 is a real outcome here:
// it is what a transfer that did not complete reports.
struct Result {
  bool done = false;
  bool succeeded = false;
  int status = -1;
  bool hadHeaders = false;
  bool hadBody = false;
  net::Error error;
};

// Sends a GET on `client` and answers the shared result the callbacks fill in.
std::shared_ptr<Result> start(net::HttpClient& client) {
  // Both callbacks hold a copy of the shared pointer, so one that runs after the caller has
  // stopped waiting still writes to live memory.
  auto result = std::make_shared<Result>();
  // Success passes the headers by reference, so hadHeaders is simply true there. Failure passes a
  // pointer, which is null when no headers are handed on.
  client.send(
      net::Method::Get, QStringLiteral("/api/v2/orders"), nullptr,
      [result](int status, const net::HeaderFields&, net::Body body) {
        *result = Result{true, true, status, true, body != nullptr, {}};
      },
      [result](int status, const net::HeaderFields* headers, net::Body body,
               const net::Error& error) {
        *result = Result{true, false, status, headers != nullptr, body != nullptr, error};
      });
  return result;
}

// Runs one request to its end on a client of its own. The wait is bounded: if it runs out, the
// expectation fails and the returned copy still has done == false.
Result sendTo(const RawHttpServer& server) {
  net::HttpClient client;
  client.setBaseUrl(server.baseUrl());
  const auto result = start(client);
  EXPECT_TRUE(rt::runUntil([&] { return result->done; }, 10)) << "no outcome";
  return *result;
}

// Each entry in `fields` must bring its own CRLF. The last "\r\n" added here then forms the blank
// line that ends the head, and the body can be appended straight after it.
QByteArray head(const char* statusLine, const char* fields) {
  return QByteArray(statusLine) + "\r\nContent-Type: application/json\r\n" + fields + "\r\n";
}

TEST(TransferFaultsTest, ATransferThatDoesNotCompleteFailsWithStatusZero) {
  struct Case {
    const char* what;
    QByteArray answer;
    After after;
  };
  const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
  // ffffffffffffffff is the largest 64-bit value, so adding even the 2 bytes of a closing CRLF to
  // it wraps round to 1. That size is tried with the connection closed and held open, so the
  // failure may not depend on the close. In the last row 15 of the 40 declared bytes arrive.
  const Case cases[] = {
      {"chunk size that is not hex",
       head("HTTP/1.1 201 Created", chunked) + "zz\r\n{}\r\n0\r\n\r\n", After::Close},
      {"chunk size 2^64 - 1",
       head("HTTP/1.1 201 Created", chunked) + "ffffffffffffffff\r\n{}\r\n0\r\n\r\n", After::Close},
      {"chunk size 2^64 - 1, held open",
       head("HTTP/1.1 200 OK", chunked) + "ffffffffffffffff\r\n{\"id\": 1}", After::HoldOpen},
      {"closed before the declared length",
       head("HTTP/1.1 200 OK", "Content-Length: 40\r\n") + "{\"order\": {\"id\"", After::Close},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(c.answer, c.after);
    const Result result = sendTo(server);
    EXPECT_TRUE(result.done);
    EXPECT_FALSE(result.succeeded);
    // The status lines said 200 or 201, so 0 shows that the status already received is dropped
    // together with the headers and the body.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.hadHeaders);
    EXPECT_FALSE(result.hadBody);
    EXPECT_EQ(result.error.domain, QLatin1String(net::kTransportErrorDomain));
  }
}

// Qt reports a chunked body cut off by the server sometimes as a broken connection, sometimes
// not at all; either way the part that came is never taken for the answer.
TEST(TransferFaultsTest, AChunkedBodyCutOffIsNeverASuccess) {
  // Chunk sizes are hexadecimal: 40 announces 64 bytes, of which 9 follow before the close.
  RawHttpServer server(
      head("HTTP/1.1 201 Created", "Transfer-Encoding: chunked\r\n") + "40\r\n{\"order\":",
      After::Close);
  // Only what holds for both ways of reporting the cut is checked, so status and error domain are
  // left out.
  const Result result = sendTo(server);
  EXPECT_TRUE(result.done);
  EXPECT_FALSE(result.succeeded);
  EXPECT_FALSE(result.hadBody);
}

TEST(TransferFaultsTest, ADownloadCutShortIsAFailureNotAPartialBody) {
  // 12 of the 40 declared bytes arrive before the close.
  RawHttpServer server(head("HTTP/1.1 200 OK", "Content-Length: 40\r\n") + "<html><body>",
                       After::Close);
  net::Downloader downloader;
  // The optional doubles as the done flag: it is empty until the callback has run.
  std::optional<net::DownloadResult> result;
  downloader.get(server.baseUrl(), net::DownloadOptions(),
                 [&](const net::DownloadResult& done) { result = done; });
  ASSERT_TRUE(rt::runUntil([&] { return result.has_value(); }, 10));
  EXPECT_FALSE(result->succeeded());
  EXPECT_TRUE(result->body.isEmpty());
  // Asserted, not expected, because the next line dereferences the error.
  ASSERT_TRUE(result->error);
  EXPECT_EQ(result->error->domain, QLatin1String(net::kTransportErrorDomain));
}

TEST(TransferFaultsTest, SoundBodiesOfEveryFramingStillSucceed) {
  struct Case {
    const char* what;
    QByteArray answer;
    int status;
    bool hasBody;
  };
  const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
  // The first row splits {"a":1} into chunks of 4 and 3 bytes, neither of which is JSON alone, so
  // it succeeds only if they are joined. In the second, the size A stands for the 10 bytes of
  // [1,2,3,45]. The last two succeed without any body.
  const Case cases[] = {
      {"chunked", head("HTTP/1.1 201 Created", chunked) + "4\r\n{\"a\"\r\n3\r\n:1}\r\n0\r\n\r\n",
       201, true},
      {"chunked, upper-case size",
       head("HTTP/1.1 200 OK", chunked) + "A\r\n[1,2,3,45]\r\n0\r\n\r\n", 200, true},
      {"empty with a length of 0", head("HTTP/1.1 201 Created", "Content-Length: 0\r\n"), 201,
       false},
      {"204 without a body", QByteArray("HTTP/1.1 204 No Content\r\n\r\n"), 204, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(c.answer, After::Close);
    const Result result = sendTo(server);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.hadBody, c.hasBody);
  }
}

// A server that sent part of a body and then only trickles (here: stays silent while the clock
// moves) holds the request until its deadline, not for ever.
TEST(TransferFaultsTest, ARequestEndsAtItsDeadlineEvenWhileBytesTrickleIn) {
  // Installed before the request starts, so that its deadline is measured on the clock the test
  // moves.
  rt::ManualClockScope clock;
  RawHttpServer server(head("HTTP/1.1 200 OK", "Content-Length: 1000\r\n") + "[1,",
                       After::HoldOpen);
  net::HttpClient client;
  client.setBaseUrl(server.baseUrl());
  client.setRequestDeadline(30);
  const auto result = start(client);
  // Waiting for the answer to go out, and then letting the loop run idle, puts the client in the
  // middle of the body before time moves. 3 of the 1000 declared bytes have been sent by then.
  ASSERT_TRUE(rt::runUntil([&] { return server.answered() == 1; }));
  rt::runUntilIdle(0.2);

  clock.advance(29.5);
  rt::runUntilIdle(0.2);
  EXPECT_FALSE(result->done) << "still within the deadline";

  // 29.5 + 1 = 30.5 s, just past the deadline of 30.
  clock.advance(1);
  ASSERT_TRUE(rt::runUntil([&] { return result->done; }));
  EXPECT_FALSE(result->succeeded);
  EXPECT_EQ(result->status, 0);
  EXPECT_FALSE(result->hadHeaders);
  EXPECT_EQ(result->error.domain, QLatin1String(net::kTransportErrorDomain));
  // The message names the configured deadline, not the 30.5 s that went by.
  EXPECT_TRUE(result->error.message.contains("30 s")) << result->error.message.toStdString();
  EXPECT_EQ(client.requestsInFlight(), 0);
}

TEST(TransferFaultsTest, ARequestThatFinishesInTimeIsNotCutOffLater) {
  rt::ManualClockScope clock;
  RawHttpServer server(head("HTTP/1.1 200 OK", "Content-Length: 2\r\n") + "[]", After::Close);
  net::HttpClient client;
  client.setBaseUrl(server.baseUrl());
  client.setRequestDeadline(30);
  const auto result = start(client);
  ASSERT_TRUE(rt::runUntil([&] { return result->done; }));
  EXPECT_TRUE(result->succeeded);
  *result = Result{};
  // The result was set back to its defaults above, so a second callback would show as done turning
  // true again. 60 is twice the deadline.
  clock.advance(60);
  rt::runUntilIdle(0.1);
  EXPECT_FALSE(result->done) << "the deadline of a finished request does nothing";
}

TEST(TransferFaultsTest, ABodyDeclaredLargerThanTheMaximumIsRefusedBeforeItIsRead) {
  // The declared length is 2^30 bytes, but one byte is sent and the connection stays open. A
  // prompt refusal can therefore rest only on the head.
  RawHttpServer server(head("HTTP/1.1 200 OK", "Content-Length: 1073741824\r\n") + "[",
                       After::HoldOpen);
  net::HttpClient client;
  client.setBaseUrl(server.baseUrl());
  const auto result = start(client);
  ASSERT_TRUE(rt::runUntil([&] { return result->done; }, 5)) << "refused at once, not waited for";
  EXPECT_FALSE(result->succeeded);
  // Unlike a broken transfer, a refused body keeps the status that the server sent.
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->error.code, net::kBodyTooLarge);
}

}  // namespace
