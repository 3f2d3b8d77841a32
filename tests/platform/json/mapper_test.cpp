/*
 * Exercises the path from bytes to records: jsonmap::parse turns a body into a JSON value or
 * nothing, and jsonmap::mapObject fills a new record from that value or returns an empty pointer.
 * Many tests go through mapText, which does both steps; those about broken text, depth, lifetime
 * or threads call the steps themselves. Two rules run through the expectations. A value that
 * cannot be converted leaves its member at the default or drops out of its list, while a body that
 * is broken or not an object gives no record at all.
 */
#include "platform/json/mapper.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <atomic>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/to_json.h"
#include "tests/platform/json/test_records.h"

namespace {

using testrecords::Item;
using testrecords::Items;
using testrecords::Tag;

// Serves only the compile-time checks below: a shared_ptr to it is not mappable although a list of
// shared_ptr<Tag> is, so the trait also looks at the type pointed to.
struct NotDescribed {
  int x = 0;
};

// Containers are judged by what they hold, through nested levels too: a list of lists of double
// passes, a list of float does not.
static_assert(jsonmap::isMappable<QString> && jsonmap::isMappable<std::optional<qint64>> &&
              jsonmap::isMappable<QStringList> && jsonmap::isMappable<boost::json::value> &&
              jsonmap::isMappable<std::vector<std::shared_ptr<Tag>>> &&
              jsonmap::isMappable<std::vector<std::vector<double>>>);
// Tag alone is refused because a nested record has to be held by shared_ptr. long is refused too:
// qint64 is a long long, so long stays a distinct type even where both have 64 bits.
static_assert(!jsonmap::isMappable<float> && !jsonmap::isMappable<long> &&
                  !jsonmap::isMappable<std::vector<float>> &&
                  !jsonmap::isMappable<std::optional<unsigned>> &&
                  !jsonmap::isMappable<std::shared_ptr<NotDescribed>> && !jsonmap::isMappable<Tag>,
              "types the mapper cannot fill are refused at compile time");

// Broken text needs no check here, since mapObject accepts a null body and answers with an empty
// pointer. The parsed body is released on return, so the record must not depend on it.
template <class T>
std::shared_ptr<T> mapText(const std::string& json) {
  const auto body = jsonmap::parse(QByteArray::fromStdString(json));
  return jsonmap::mapObject<T>(body.get());
}

TEST(MapperTest, FillsEveryKindOfMemberByName) {
  // The key "unknown" matches no member and has to be ignored without disturbing the others.
  const auto item = mapText<Item>(R"({
    "msg": "ok", "id": 42, "name": "黄金", "status": true, "count": 3, "price": 1234.5,
    "change": -0.25, "like": false, "level": 2, "note": "n",
    "tag": {"id": 1, "name": "metal", "msg": "inner"},
    "tags": [{"id": 2, "name": "a"}, {"id": 3, "name": "b"}],
    "codes": ["X", "Y"], "banner": ["09:00", "", "15:00"], "points": [1, 2.5, 3],
    "grid": [[1, 2], [3]], "extra": {"k": [1, null]}, "unknown": {"ignored": true}
  })");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->msg, "ok") << "members of a described base are filled";
  EXPECT_EQ(item->id, 42);
  EXPECT_EQ(item->name, QString::fromUtf8("黄金"));
  EXPECT_TRUE(item->status);
  EXPECT_EQ(item->count, 3);
  EXPECT_EQ(item->price, 1234.5);
  EXPECT_EQ(item->change, -0.25);
  EXPECT_EQ(item->like, false);
  EXPECT_EQ(item->level, 2);
  EXPECT_EQ(item->note, "n");
  ASSERT_TRUE(item->tag);
  EXPECT_EQ(item->tag->id, 1);
  EXPECT_EQ(item->tag->name, "metal");
  EXPECT_EQ(item->tag->msg, "inner");
  ASSERT_EQ(item->tags.size(), 2u);
  EXPECT_EQ(item->tags[0]->name, "a");
  EXPECT_EQ(item->tags[1]->id, 3);
  EXPECT_EQ(item->codes, (std::vector<QString>{"X", "Y"}));
  EXPECT_EQ(item->banner, (QStringList{"09:00", "", "15:00"}));
  EXPECT_EQ(item->points, (std::vector<double>{1, 2.5, 3}));
  EXPECT_EQ(item->grid, (std::vector<std::vector<qint64>>{{1, 2}, {3}}));
  EXPECT_EQ(item->extra, boost::json::parse(R"({"k": [1, null]})"));
}

// An absent key and a key given as null must have the same effect, so both bodies run through the
// same expectations.
TEST(MapperTest, MissingKeysAndNullsLeaveTheDefaults) {
  for (const char* json : {"{}", R"({"msg": null, "id": null, "name": null, "status": null,
         "count": null, "price": null, "change": null, "like": null, "level": null,
         "note": null, "tag": null, "tags": null, "codes": null, "banner": null,
         "points": null, "grid": null, "extra": null})"}) {
    SCOPED_TRACE(json);
    const auto item = mapText<Item>(json);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->msg);
    EXPECT_FALSE(item->id);
    EXPECT_TRUE(item->name.isNull());
    EXPECT_FALSE(item->status);
    // The defaults 7 and -1 are not zero, so a mapper that reset a number on null would be noticed
    // here.
    EXPECT_EQ(item->count, 7);
    EXPECT_EQ(item->price, -1);
    EXPECT_FALSE(item->change);
    EXPECT_FALSE(item->like);
    EXPECT_FALSE(item->level);
    EXPECT_FALSE(item->note);
    EXPECT_FALSE(item->tag);
    EXPECT_TRUE(item->tags.empty());
    EXPECT_TRUE(item->codes.empty());
    EXPECT_TRUE(item->banner.isEmpty());
    EXPECT_TRUE(item->grid.empty());
    EXPECT_TRUE(item->extra.is_null());
  }
}

// Conversion works in both directions within one body: the text "12" fills a number, the number
// 3.5 fills a text, and 9.99 is cut to 9 for an integer member.
TEST(MapperTest, ConvertsNumbersAndTextTheWayTheServerMixesThem) {
  const auto item = mapText<Item>(R"({
    "id": "1024", "name": 3.5, "status": 1, "count": "12", "price": "1.0825",
    "change": "abc", "like": "true", "level": 9.99, "note": 7, "codes": [1, "2", 3.25]
  })");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id, 1024);
  EXPECT_EQ(item->name, "3.5");
  EXPECT_TRUE(item->status);
  EXPECT_EQ(item->count, 12);
  EXPECT_EQ(item->price, 1.0825);
  EXPECT_FALSE(item->change) << "non-numeric text leaves a number empty";
  EXPECT_EQ(item->like, true);
  EXPECT_EQ(item->level, 9);
  EXPECT_EQ(item->note, "7");
  EXPECT_EQ(item->codes, (std::vector<QString>{"1", "2", "3.25"}));
}

// A skipped element leaves no gap or empty entry behind. In points, 1, "2" and true are read as 1,
// 2 and 1, while "two", null, {} and 1e999 vanish.
TEST(MapperTest, ElementsOfTheWrongKindAreSkippedInOrder) {
  const auto item = mapText<Item>(R"({
    "tags": [{"id": 1}, 5, null, "x", [], {"id": 2}],
    "points": [1, "2", "two", null, {}, true, 1e999],
    "banner": ["a", null, {}, "b"],
    "grid": [[1, "x", 2], 7, null, []]
  })");
  ASSERT_TRUE(item);
  ASSERT_EQ(item->tags.size(), 2u);
  EXPECT_EQ(item->tags[0]->id, 1);
  EXPECT_EQ(item->tags[1]->id, 2);
  EXPECT_EQ(item->points, (std::vector<double>{1, 2, 1}));
  EXPECT_EQ(item->banner, (QStringList{"a", "b"}));
  // Skipping works at each level: "x" drops out of the inner list, 7 and null drop out of the
  // outer one. The empty list is of the right kind, so it stays as an empty row.
  EXPECT_EQ(item->grid, (std::vector<std::vector<qint64>>{{1, 2}, {}}));
}

// Crosses each member name with each odd value, 17 times 8 bodies, to show that a bad value
// neither costs the record nor spills into a neighbour.
TEST(MapperTest, WrongKindsEverywhereLeaveTheDefaults) {
  const char* members[] = {"msg",    "id",     "name",   "status", "count", "price",
                           "change", "like",   "level",  "note",   "tag",   "tags",
                           "codes",  "banner", "points", "grid",   "extra"};
  const char* odd[] = {"{}",    "[]",    R"({"id": {"id": []}})", "[[[]]]",
                       "1e999", R"("")", R"("\u0000")",           "-0"};
  for (const char* member : members) {
    for (const char* value : odd) {
      const std::string json = std::string("{\"") + member + "\": " + value + "}";
      SCOPED_TRACE(json);
      const auto item = mapText<Item>(json);
      ASSERT_TRUE(item);
      // The member under test is erased from both sides because some odd values do suit it: -0 is
      // a fine count, for example. What remains must equal a fresh Item.
      boost::json::object mapped = jsonmap::toJson(*item);
      boost::json::object untouched = jsonmap::toJson(Item{});
      mapped.erase(member);
      untouched.erase(member);
      EXPECT_EQ(mapped, untouched) << "no other member changes";
    }
  }
  // Here the members themselves are checked against containers and scalars of the wrong kind. A
  // single text for codes is not wrapped into a list of one.
  const auto item = mapText<Item>(R"({"tag": [], "tags": {}, "codes": "X", "count": {},
                                      "price": [], "status": {}, "name": {}})");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->tag);
  EXPECT_TRUE(item->tags.empty());
  EXPECT_TRUE(item->codes.empty());
  EXPECT_EQ(item->count, 7);
  EXPECT_EQ(item->price, -1);
  EXPECT_FALSE(item->status);
  EXPECT_TRUE(item->name.isNull());
}

TEST(MapperTest, ABodyThatIsNotAnObjectGivesNoRecord) {
  // A null body is allowed, which lets callers pass on the result of a failed parse directly.
  EXPECT_FALSE(jsonmap::mapObject<Item>(nullptr));
  for (const char* json : {"[{\"id\": 1}]", "3", "\"text\"", "null", "true", "[]"}) {
    SCOPED_TRACE(json);
    const auto body = jsonmap::parse(json);
    // Parsing must succeed first, so that the empty result below is known to come from mapObject
    // and not from the parser.
    ASSERT_TRUE(body) << "valid JSON parses";
    EXPECT_FALSE(jsonmap::mapObject<Item>(body.get()));
  }
}

TEST(MapperTest, BrokenJsonParsesToNothing) {
  // The parser takes strict JSON and exactly one top-level value: no comments, trailing commas,
  // single quotes or leading zeros. The last entry gives its length of 7 because a plain C string
  // would end at the zero byte and test a cut-off text instead.
  const QByteArray bodies[] = {"",
                               "{",
                               R"({"a":})",
                               "{} {}",
                               "{\"a\":1,}",
                               "[1,]",
                               "// c\n{}",
                               "{'a':1}",
                               "{\"a\":\"\\u00\"}",
                               "nul",
                               "01",
                               "{\"a\" 1}",
                               "\"unterminated",
                               "[1, 2",
                               "{\"a\":NaN}",
                               "{\"a\":Infinity}",
                               QByteArray("{\"a\":\0}", 7)};
  for (const auto& bytes : bodies) {
    SCOPED_TRACE(bytes.toStdString());
    EXPECT_FALSE(jsonmap::parse(bytes));
  }
}

// A list answer with one flawed value in each of three items: a Latin-1 byte, a lone escaped
// surrogate, an exponent too long to read. Each flaw costs only its own value.
TEST(MapperTest, OneBadValueCostsOnlyThatValue) {
  // The doubled backslashes send the surrogate escapes to the parser as written. In the second
  // name a "b" stands between the two halves, so they form no pair and each becomes its own
  // U+FFFD.
  const QByteArray body =
      "{\"items\": ["
      "{\"id\": 1, \"name\": \"Z\xfcrich\", \"price\": 2.5},"
      "{\"id\": 2, \"name\": \"a\\ud800b\\udc00\", \"note\": \"\\ud83d\\ude00\"},"
      "{\"id\": 3, \"name\": \"c\", \"price\": 0.1e99999999999999999999,"
      " \"change\": -5e-99999999999999999999, \"count\": 1e0000000000000000002}"
      "]}";
  const auto items = jsonmap::mapObject<Items>(jsonmap::parse(body).get());
  ASSERT_TRUE(items);
  ASSERT_EQ(items->items.size(), 3u);
  EXPECT_EQ(items->items[0]->name, QString::fromUtf8("Z\ufffdrich"));
  EXPECT_EQ(items->items[0]->price, 2.5);
  EXPECT_EQ(items->items[1]->name, QString::fromUtf8("a\ufffdb\ufffd"));
  EXPECT_EQ(items->items[1]->note, QString::fromUtf8("\U0001F600")) << "a whole pair stays";
  EXPECT_EQ(items->items[2]->name, "c");
  EXPECT_EQ(items->items[2]->price, -1) << "out of range: the member keeps its default";
  EXPECT_EQ(items->items[2]->change, 0.0) << "far below the smallest double";
  // 1e0000000000000000002 is 1e2, hence 100. A reader that judged the exponent by its number of
  // digits would wrongly call it out of range.
  EXPECT_EQ(items->items[2]->count, 100) << "leading zeros of an exponent count for nothing";

  // Each text has a flaw that is tolerated elsewhere plus a real syntax error: a missing comma in
  // the first two, an unclosed string in the last.
  for (const char* broken : {"[\"\\ud800\" 1]", "[1e99999999999 2]", "{\"a\": \"\\ud800}"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(jsonmap::parse(broken)) << "a repaired flaw does not mend a broken text";
  }
}

TEST(MapperTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // The brackets balance, so depth is the only reason to refuse this body.
  const QByteArray deepArrays = QByteArray(100000, '[') + QByteArray(100000, ']');
  EXPECT_FALSE(jsonmap::parse(deepArrays));

  QByteArray deepObjects;
  for (int i = 0; i < 100000; ++i)
    deepObjects += "{\"child\":";
  deepObjects += "{}" + QByteArray(100000, '}');
  EXPECT_FALSE(jsonmap::parse(deepObjects));

  QByteArray fine;
  for (int i = 0; i < 40; ++i)
    fine += "{\"depth\":" + QByteArray::number(i) + ",\"child\":";
  // Forty wrappers around an empty object make 41 nodes, as an empty object still maps to a
  // record.
  fine += "{}" + QByteArray(40, '}');
  const auto node = jsonmap::mapObject<testrecords::Node>(jsonmap::parse(fine).get());
  int depth = 0;
  for (auto n = node; n; n = n->child)
    ++depth;
  EXPECT_EQ(depth, 41) << "ordinary nesting maps completely";
}

// A value built in code never meets the parser's depth limit, so mapObject needs its own bound on
// recursion.
TEST(MapperTest, ValuesBuiltInCodeAreMappedOnlyToABoundedDepth) {
  boost::json::value root = boost::json::object();
  boost::json::value* at = &root;
  for (int i = 0; i < 1000; ++i) {
    auto& object = at->as_object();
    // depth goes in before child on purpose: a later insertion could move the object's storage and
    // leave the pointer to child dangling.
    object["depth"] = i;
    at = &(object["child"] = boost::json::object());
  }
  const auto node = jsonmap::mapObject<testrecords::Node>(&root);
  int depth = 0;
  for (auto n = node; n; n = n->child)
    ++depth;
  // The chain is cut, not refused: the upper levels are mapped and the rest is left out. The lower
  // bound makes sure that the cut does not come too early.
  EXPECT_GT(depth, 32);
  EXPECT_LE(depth, jsonmap::detail::kMaxDepth);
}

// Numbers that do not fit are dropped rather than wrapped or clamped, but a text member takes
// 18446744073709551615 digit for digit. In points, 1e308 still fits a double and 1e309 does not.
TEST(MapperTest, HugeNumbersNeverOverflowAMember) {
  const auto item = mapText<Item>(R"({
    "id": 1e999, "count": 99999999999999999999, "price": 1e999, "change": -1e999,
    "level": "1e999", "name": 1e999, "note": 18446744073709551615, "status": 1e999,
    "points": [1e308, 1e309, -1e999]
  })");
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->id);
  EXPECT_EQ(item->count, 7);
  EXPECT_EQ(item->price, -1);
  EXPECT_FALSE(item->change);
  EXPECT_FALSE(item->level);
  EXPECT_TRUE(item->name.isNull());
  EXPECT_EQ(item->note, "18446744073709551615");
  EXPECT_FALSE(item->status);
  EXPECT_EQ(item->points, (std::vector<double>{1e308}));
}

TEST(MapperTest, ListsOfRecordsKeepTheServerOrder) {
  std::string json = R"({"msg": "list", "items": [)";
  for (int i = 0; i < 50; ++i) {
    if (i) json += ",";
    // The tag id is ten times the item id, so item 7 must carry tag 70; a nested record attached
    // to the wrong parent would show up.
    json +=
        R"({"id": )" + std::to_string(i) + R"(, "tag": {"id": )" + std::to_string(i * 10) + "}}";
  }
  json += "]}";
  const auto items = mapText<Items>(json);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->msg, "list");
  ASSERT_EQ(items->items.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(items->items[i]->id, i);
    ASSERT_TRUE(items->items[i]->tag);
    EXPECT_EQ(items->items[i]->tag->id, i * 10);
  }
}

// The tags end up split by whether they have a name, with "a" and "b" keeping their order, which
// can only be done once the list has been filled.
TEST(MapperTest, ARecordFinishesItselfAfterMapping) {
  const char* json = R"({"tags": [{"name": "a"}, {"id": 2}, {"name": "b"}], "note": null})";
  const auto grouped = mapText<testrecords::Grouped>(json);
  ASSERT_TRUE(grouped);
  ASSERT_EQ(grouped->named.size(), 2u);
  EXPECT_EQ(grouped->named[1]->name, "b");
  ASSERT_EQ(grouped->unnamed.size(), 1u);
  EXPECT_EQ(grouped->unnamed[0]->id, 2);
  EXPECT_TRUE(grouped->sawNote) << "a key given as null is still seen";

  // This body has no note key at all, so sawNote stays false, in contrast to the null note above.
  const auto derived =
      mapText<testrecords::DerivedGrouped>(R"({"title": "t", "tags": [{"name": "x"}]})");
  ASSERT_TRUE(derived);
  EXPECT_EQ(derived->title, "t");
  EXPECT_EQ(derived->named.size(), 1u) << "the after-mapping step is inherited";
  EXPECT_FALSE(derived->sawNote);
}

TEST(MapperTest, ARawMemberOutlivesTheParsedBody) {
  // Declared outside the block so that the record survives while the body is destroyed at the
  // closing brace. The raw member must therefore own its data and not borrow storage from the
  // body.
  std::shared_ptr<Item> item;
  {
    const auto body = jsonmap::parse(R"({"extra": {"holds": [{"symbol": "EUR/USD"}]}})");
    item = jsonmap::mapObject<Item>(body.get());
  }
  ASSERT_TRUE(item);
  // serialize writes no spaces and keeps the key order, so the text can be compared directly.
  EXPECT_EQ(boost::json::serialize(item->extra), R"({"holds":[{"symbol":"EUR/USD"}]})");
}

// All threads read one shared body while each call builds its own record. The quoted bid_price and
// the numeric status make conversions run concurrently as well.
TEST(MapperTest, MapsTheSameBodyOnManyThreadsAtOnce) {
  const auto body = jsonmap::parse(
      R"({"msg": "q", "id": 7, "symbol": "XAU/USD", "bid_price": "1900.5", "offer_price": 1901,
          "status": 1})");
  ASSERT_TRUE(body);
  // The threads only count their successes; the expectation is checked once, on the main thread,
  // against 8 times 200.
  std::atomic<int> good = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const auto quote = jsonmap::mapObject<testrecords::Quote>(body.get());
        if (quote && quote->id == 7 && quote->symbol == "XAU/USD" && quote->bid_price == 1900.5 &&
            quote->offer_price == 1901.0 && quote->status && quote->msg == "q") {
          ++good;
        }
      }
    });
  }
  // Joining must come before the count is read, and before body and good go out of scope, since
  // the lambdas hold both by reference.
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(good.load(), 8 * 200);
}

}  // namespace
