/*
 * Drives bytes, JSON events and hand-built values through the realtime layer and compares the
 * results with written-out ones. The stages are checked apart, in the order data takes: the parser
 * turns bytes into typed events, applyPut writes an event's data into a JSON node at its path, and
 * a snapshot shows a node and its children to readers. The parser carries state from call to call,
 * so independent streams need a new or reset parser.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "platform/services/realtime_event_stream.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/services/realtime_tree.h"

namespace {

using svc::realtime::EventStreamParser;
using svc::realtime::ServerSentEvent;

// Events pile up in one list across the pieces, so one begun in one piece and ended in a later one
// still counts. A refused piece is reported, but the rest are still fed.
std::vector<std::pair<std::string, std::string>> feedAll(EventStreamParser& parser,
                                                         const std::vector<QByteArray>& pieces) {
  std::vector<ServerSentEvent> events;
  for (const QByteArray& piece : pieces)
    EXPECT_TRUE(parser.feed(piece, events));
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& event : events)
    out.emplace_back(event.type.toStdString(), event.data.toStdString());
  return out;
}

TEST(RealtimeEventStreamTest, EventsSurviveAnySplitOfTheBytes) {
  // Mixes CRLF, LF and CR line ends. A cut between \r and \n must not count as two line ends:
  // after the first data line that would make a blank line and end the event early.
  const QByteArray stream =
      ": hello\r\n"
      "event: put\r\n"
      "data: {\"a\":\r\n"
      "data:1}\r\n"
      "id: 7\r\n"
      "\r\n"
      "event: keep-alive\n"
      "\n"
      "data: plain\r"
      "\r"
      "event: put\n"
      "data\n"
      "\n";
  // Two data lines join with a newline, an event without a type is a "message", and a bare "data"
  // line gives an event with empty text.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"put", "{\"a\":\n1}"}, {"message", "plain"}, {"put", ""}};
  // The event without data lines ("keep-alive") is no event at all.
  for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
    EventStreamParser parser;
    EXPECT_EQ(feedAll(parser, {stream.left(cut), stream.mid(cut)}), expected) << "cut at " << cut;
  }
  EventStreamParser byteByByte;
  std::vector<QByteArray> bytes;
  for (const char c : stream)
    bytes.push_back(QByteArray(1, c));
  EXPECT_EQ(feedAll(byteByByte, bytes), expected);
}

TEST(RealtimeEventStreamTest, AnEventPastTheLimitBreaksTheStreamUntilReset) {
  EventStreamParser parser(16);
  std::vector<ServerSentEvent> events;
  EXPECT_TRUE(parser.feed("data: 0123456789\n", events));
  // The two data lines would join to 10 + 1 + 10 = 21 characters, past the limit of 16.
  EXPECT_FALSE(parser.feed("data: 0123456789\n", events));
  // A blank line would normally end the event; after the overflow it is refused too, and no
  // partial event comes out.
  EXPECT_FALSE(parser.feed("\n", events));
  EXPECT_TRUE(events.empty());
  parser.reset();
  EXPECT_TRUE(parser.feed("data: ok\n\n", events));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data, "ok");
}

// Throws on malformed text, so a mistyped literal fails its test.
boost::json::value json(const char* text) {
  return boost::json::parse(text);
}

TEST(RealtimeTreeTest, PathsAreNormalised) {
  EXPECT_EQ(svc::realtime::normalizedPath("//accounts///7/"), "accounts/7");
  EXPECT_EQ(svc::realtime::normalizedPath("/"), "");
  EXPECT_EQ(svc::realtime::joinPath("accounts", "/7/"), "accounts/7");
  EXPECT_EQ(svc::realtime::joinPath("", "orders/7"), "orders/7");
  EXPECT_EQ(svc::realtime::lastKey("products/eur-usd"), "eur-usd");
  EXPECT_EQ(svc::realtime::lastKey(""), "");
}

TEST(RealtimeTreeTest, PutsWriteDeleteAndPrune) {
  struct Case {
    const char* node;
    const char* path;
    const char* data;
    const char* expected;
  };
  // Null and empty objects delete, and the deletion climbs: removing a/c from {"a":{"c":2}}
  // empties "a", which goes too and leaves null. Nulls inside arrays stay, since dropping them
  // would shift the indices.
  const Case cases[] = {
      {"null", "", "{\"a\":1}", "{\"a\":1}"},
      {"{\"a\":1}", "", "7", "7"},
      {"{\"a\":1}", "b/c", "2", "{\"a\":1,\"b\":{\"c\":2}}"},
      {"{\"a\":1}", "a/c", "2", "{\"a\":{\"c\":2}}"},  // a scalar parent becomes an object
      {"{\"a\":{\"c\":2},\"b\":1}", "a/c", "null", "{\"b\":1}"},  // empty parents go
      {"{\"a\":{\"c\":2}}", "a/c", "null", "null"},
      {"{\"a\":1}", "b", "{}", "{\"a\":1}"},
      {"{\"a\":1}", "b", "{\"x\":null,\"y\":{}}", "{\"a\":1}"},
      {"{\"a\":1}", "b", "[1,null]", "{\"a\":1,\"b\":[1,null]}"},
      {"5", "a", "1", "{\"a\":1}"},
  };
  for (const Case& c : cases) {
    // Objects compare equal whatever their key order, so order is not checked here.
    EXPECT_EQ(svc::realtime::putValue(json(c.node), svc::realtime::splitPath(c.path), json(c.data)),
              json(c.expected))
        << c.node << " <- " << c.path << " = " << c.data;
  }
}

TEST(RealtimeTreeTest, EventsReplacingTheWholeNodeArePrunedAndLaterEventsBuildOnThem) {
  struct Case {
    const char* node;
    const char* event;
    const char* expected;
  };
  const Case cases[] = {
      {"{\"old\":1}", R"({"path":"/","data":{"a":{"b":1},"c":[null]}})",
       R"({"a":{"b":1},"c":[null]})"},
      {"null", R"({"path":"/","data":{"a":null,"b":{"c":{}},"d":2}})", R"({"d":2})"},
      {"{\"old\":1}", R"({"path":"","data":{"a":{}}})", "null"},
      {"{\"old\":1}", R"({"path":"/","data":null})", "null"},
  };
  for (const Case& c : cases) {
    const boost::json::value node = json(c.node);
    const auto written = svc::realtime::applyPut(&node, QByteArray(c.event));
    // A deleted node comes back as a pointer to JSON null, not as an empty pointer.
    ASSERT_TRUE(written) << c.event;
    EXPECT_EQ(*written, json(c.expected)) << c.event;
  }

  // A part written into a node that came whole from an earlier event.
  const auto whole = svc::realtime::applyPut(nullptr, R"({"path":"/","data":{"a":{"b":1}}})");
  ASSERT_TRUE(whole);
  const auto part = svc::realtime::applyPut(whole.get(), R"({"path":"/a/c","data":2})");
  ASSERT_TRUE(part);
  EXPECT_EQ(*part, json(R"({"a":{"b":1,"c":2}})"));
  // The write went into a new document; holders of the earlier one still see the old value.
  EXPECT_EQ(*whole, json(R"({"a":{"b":1}})"));
}

TEST(RealtimeSnapshotTest, ChildrenComeInKeyOrderAndShareTheValue) {
  const svc::RealtimeSnapshot snapshot(
      "7", std::make_shared<const boost::json::value>(
               json(R"({"b":1,"10":{"x":1},"2":3,"a":"s","01":4,"account_value":9.5})")));
  std::vector<QString> keys;
  for (const auto& child : snapshot.children())
    keys.push_back(child.key());
  // Whole-number keys come first by value, so "2" precedes "10". "01" has a leading zero and sorts
  // as text with the others.
  EXPECT_EQ(keys, (std::vector<QString>{"2", "10", "01", "a", "account_value", "b"}));
  EXPECT_EQ(snapshot.childrenCount(), 6u);
  EXPECT_TRUE(snapshot.exists());
  EXPECT_EQ(*snapshot.children()[1].valueInExportFormat(), json(R"({"x":1})"));

  const svc::RealtimeSnapshot array("list",
                                    std::make_shared<const boost::json::value>(json("[4,5]")));
  ASSERT_EQ(array.children().size(), 2u);
  // Array elements use their index as key.
  EXPECT_EQ(array.children()[1].key(), "1");
  EXPECT_EQ(*array.children()[1].valueInExportFormat(), json("5"));
}

TEST(RealtimeSnapshotTest, AbsentAndScalarNodesHaveNoChildren) {
  const svc::RealtimeSnapshot absent("x", nullptr);
  EXPECT_FALSE(absent.exists());
  // An absent node still yields a pointer to JSON null, so readers can dereference it.
  ASSERT_TRUE(absent.valueInExportFormat());
  EXPECT_TRUE(absent.valueInExportFormat()->is_null());
  EXPECT_TRUE(absent.children().empty());
  EXPECT_EQ(absent.childrenCount(), 0u);

  const svc::RealtimeSnapshot scalar("x", std::make_shared<const boost::json::value>(json("3")));
  EXPECT_TRUE(scalar.exists());
  EXPECT_TRUE(scalar.children().empty());
  EXPECT_EQ(scalar.childrenCount(), 0u);
}

}  // namespace
