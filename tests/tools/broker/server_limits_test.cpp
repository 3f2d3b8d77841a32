// One client cannot take the broker from the others: thousands of open streams leave plain
// requests answered, one address holds only so many streams, bodies past the limit are refused
// before they are read, and the request log keeps only the latest requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/broker/raw_connection.h"
#include "tools/broker/server.h"

namespace {

using brokertest::RawConnection;

// Written by hand for RawConnection. The empty line ends the head, and with no body to follow the
// server can answer at once.
std::string streamRequest(const std::string& node) {
  return "GET /realtime/stream?path=" + node + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// More streams than the thousand or so connection threads the broker once had: each hears its
// first event, and a plain request is still answered.
TEST(ServerLimitsTest, PlainRequestsAreAnsweredBesideThousandsOfStreams) {
  constexpr int kStreams = 1100;
  // The server runs in this process, so both ends of every connection count against its limit: 2 *
  // 1100 descriptors for the streams and 200 to spare, 2400 in all.
  if (!brokertest::allowOpenFiles(2 * kStreams + 200))
    GTEST_SKIP() << "the limit of open files is below " << 2 * kStreams + 200;
  broker::ServerOptions options;
  // All the streams come from the loopback address, so the limit per address has to allow every
  // one of them.
  options.maxStreamsPerAddress = kStreams;
  broker::Server server(options);
  // Held by pointer because a RawConnection can be neither copied nor moved, which a growing
  // vector would need.
  std::vector<std::unique_ptr<RawConnection>> streams;
  for (int i = 0; i < kStreams; ++i) {
    streams.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(streams.back()->isOpen()) << i;
    ASSERT_TRUE(streams.back()->send(streamRequest("products/node-" + std::to_string(i % 7))));
  }
  // Reading starts only after every request was sent, so all the streams are open side by side.
  int heard = 0;
  for (auto& stream : streams)
    heard += stream->readUntilContains("event: put").find("event: put") != std::string::npos;
  EXPECT_EQ(heard, kStreams);
  EXPECT_EQ(server.realtimeStreamCount(), std::size_t(kStreams));

  httplib::Client http("127.0.0.1", server.port());
  http.set_read_timeout(20, 0);
  auto plain = http.Get("/api/v2/check_versions");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
}

TEST(ServerLimitsTest, OneAddressHoldsNoMoreStreamsThanItMay) {
  broker::ServerOptions options;
  options.maxStreamsPerAddress = 3;
  broker::Server server(options);
  std::vector<std::unique_ptr<RawConnection>> streams;
  // Waiting for the first event of each stream makes sure that it holds its place before the next
  // connection asks. Otherwise the fourth could arrive before the third was counted.
  for (int i = 0; i < 3; ++i) {
    streams.push_back(std::make_unique<RawConnection>(server.port()));
    streams.back()->send(streamRequest("products/eur-usd"));
    EXPECT_NE(streams.back()->readUntilContains("event: put").find("event: put"),
              std::string::npos);
  }
  RawConnection refused(server.port());
  refused.send(streamRequest("products/eur-usd"));
  // Returns when the server closes the connection, which it does after a refusal.
  const std::string answer = refused.readAll();
  EXPECT_TRUE(startsWith(answer, "HTTP/1.1 429")) << answer;
  EXPECT_EQ(server.realtimeStreamCount(), 3u);

  streams.pop_back();  // a stream that ends frees its place
  // Destroying the connection closes only this end, and the server notices a little later. The
  // loop waits up to 200 times 10 ms, two seconds, for the count to fall to 2.
  for (int i = 0; i < 200 && server.realtimeStreamCount() > 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  RawConnection again(server.port());
  again.send(streamRequest("products/eur-usd"));
  EXPECT_NE(again.readUntilContains("event: put").find("event: put"), std::string::npos);
}

TEST(ServerLimitsTest, ABodyPastTheLimitIsRefusedBeforeItIsRead) {
  broker::ServerOptions options;
  options.maxBodyBytes = 1000;
  broker::Server server(options);
  // Left without its closing empty line so that each request below can add its own header for the
  // body length.
  const std::string head =
      "POST /api/v2/users/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n";

  // Only the head is sent: the answer comes without waiting for the 200 MB it declares.
  RawConnection declared(server.port());
  declared.send(head + "Content-Length: 200000000\r\n\r\n");
  // Stops at the brace that ends the JSON error, so the test does not depend on the server closing
  // the connection.
  const std::string tooLarge = declared.readUntilContains("}");
  EXPECT_TRUE(startsWith(tooLarge, "HTTP/1.1 413")) << tooLarge;
  EXPECT_NE(tooLarge.find("\"error\""), std::string::npos) << tooLarge;

  RawConnection chunked(server.port());
  // A chunked body declares no total, so the limit has to apply to what arrives. The chunk size
  // 7d0 is hexadecimal for 2000, the length of the string and twice the limit.
  chunked.send(head + "Transfer-Encoding: chunked\r\n\r\n7d0\r\n" + std::string(2000, 'a') +
               "\r\n0\r\n\r\n");
  EXPECT_TRUE(startsWith(chunked.readAll(), "HTTP/1.1 413"));

  httplib::Client http("127.0.0.1", server.port());
  auto sent =
      http.Post("/api/v2/users/login", std::string(5000, 'a'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(sent) << "the client that sent it all reads the answer";
  EXPECT_EQ(sent->status, 413);
  EXPECT_EQ(server.receivedCount(), 0u) << "nothing refused is kept";

  auto within = http.Post("/api/v2/users/login", "login=demo&password=demo1234",
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(within);
  EXPECT_EQ(within->status, 201);
}

TEST(ServerLimitsTest, ARequestThatIsNotHttpIsRefused) {
  broker::Server server;
  RawConnection garbage(server.port());
  // The empty line makes this a complete head, so the server refuses it for its first line and
  // does not wait for more. The request after it shows that the server goes on serving.
  garbage.send("HELLO THERE\r\n\r\n");
  EXPECT_TRUE(startsWith(garbage.readAll(), "HTTP/1.1 400"));
  httplib::Client http("127.0.0.1", server.port());
  EXPECT_EQ(http.Get("/api/v2/check_versions")->status, 200);
}

TEST(ServerLimitsTest, TheLogKeepsTheLatestRequests) {
  broker::ServerOptions options;
  options.logRequests = 5;
  options.logBytes = 10000;
  broker::Server server(options);
  httplib::Client http("127.0.0.1", server.port());
  for (int i = 0; i < 8; ++i)
    http.Get("/api/v2/nothing/" + std::to_string(i));
  auto log = server.received();
  ASSERT_EQ(log.size(), 5u);
  // Eight requests, 0 to 7, with room for five: 0, 1 and 2 are gone.
  EXPECT_EQ(log.front().path, "/api/v2/nothing/3") << "the oldest go first";
  EXPECT_EQ(log.back().path, "/api/v2/nothing/7");
  EXPECT_EQ(server.receivedCount(), 8u) << "every request is counted";

  // Three bodies of 4000 bytes make 12000, over the limit of 10000, so at most two can stay
  // although five requests would be allowed.
  for (int i = 0; i < 3; ++i)
    http.Post("/api/v2/nothing", std::string(4000, 'x'), "text/plain");
  // Fetched again because the earlier log is a copy that later requests do not change.
  log = server.received();
  std::size_t bytes = 0;
  for (const auto& request : log)
    bytes += request.body.size();
  EXPECT_LE(bytes, 10000u);
  EXPECT_EQ(log.back().body.size(), 4000u);
  // The counter covers all 8 + 3 requests, including those the log has dropped; only clearLog()
  // sets it back.
  EXPECT_EQ(server.receivedCount(), 11u);
  server.clearLog();
  EXPECT_EQ(server.receivedCount(), 0u);
  EXPECT_TRUE(server.received().empty());
}

}  // namespace
