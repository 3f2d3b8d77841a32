// The text path (mapBody: simdjson's on-demand parser, no document) against the document path
// (mapObject of parse): the same records for every body, flawed, broken or odd, and the text
// path taken for the ordinary ones.
#include <gtest/gtest.h>

#include <QByteArray>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/mapper.h"
#include "platform/json/recent_texts.h"
#include "platform/json/to_json.h"
#include "tests/platform/json/test_records.h"

namespace {

using testrecords::Item;
using testrecords::Items;

// Whether the text path reads the body itself (not handing it to the document path).
template <class T>
bool textPathReads(const QByteArray& body) {
  bool gaveUp = false;
  jsonmap::detail::mapBodyText(
      body,
      [](jsonmap::detail::TextValue& root) -> std::shared_ptr<void> {
        return jsonmap::detail::mapAt<T>(root, 0);
      },
      gaveUp);
  return !gaveUp;
}

template <class T>
std::string written(const std::shared_ptr<T>& record) {
  return record ? boost::json::serialize(jsonmap::toJson(*record)) : "no record";
}

template <class T>
void expectSameRecords(const QByteArray& body) {
  SCOPED_TRACE(body.toStdString());
  const auto parsed = jsonmap::parse(body);
  EXPECT_EQ(written(jsonmap::mapBody<T>(body)), written(jsonmap::mapObject<T>(parsed.get())));
}

const QByteArray kListInVaryingKeyOrders =
    R"({"items": [{"id": 1, "name": "a", "note": "x"}, {"id": 2, "name": "b", "note": "y"},
                  {"name": "c", "id": 3}, {"idx": 4, "id": 5, "nam": "d", "name": "e"},
                  {"\u0069d": 6, "name": "f"}, {"id": 7, "n\u0061me": "g", "note": "z"},
                  {"id": 8, "name": "h", "note": "w"}]})";

const std::vector<QByteArray>& bodies() {
  static const std::vector<QByteArray> all = [] {
    std::vector<QByteArray> list = {
        R"({"msg": "ok", "id": 42, "name": "黄金", "status": true, "count": 3, "price": 1234.5,
            "change": -0.25, "like": false, "level": 2, "note": "n",
            "tag": {"id": 1, "name": "metal", "msg": "inner"},
            "tags": [{"id": 2, "name": "a"}, {"id": 3, "name": "b"}],
            "codes": ["X", "Y"], "banner": ["09:00", "", "15:00"], "points": [1, 2.5, 3],
            "grid": [[1, 2], [3]], "extra": {"k": [1, null]}, "unknown": {"ignored": true}})",
        R"({"id": "1024", "name": 3.5, "status": 1, "count": "12", "price": "1.0825",
            "change": "abc", "like": "true", "level": 9.99, "note": 7, "codes": [1, "2", 3.25]})",
        R"({"tags": [{"id": 1}, 5, null, "x", [], {"id": 2}],
            "points": [1, "2", "two", null, {}, true, 1e999],
            "banner": ["a", null, {}, "b"], "grid": [[1, "x", 2], 7, null, []]})",
        R"({"id": 1e999, "count": 99999999999999999999, "price": 1e999, "change": -1e999,
            "level": "1e999", "name": 1e999, "note": 18446744073709551615, "status": 1e999,
            "points": [1e308, 1e309, -1e999]})",
        R"({"name": -0, "count": -0, "price": -0.0, "id": " 12 ", "like": " YES ",
            "status": "no", "level": "0x10", "note": true, "change": "+.5e1", "extra": 5})",
        R"({"extra": "text", "codes": [true, false, 1e2, -7, 18446744073709551615]})",
        R"({"name": "a\"b\\c\/d\n\u00e9\ud83d\ude00", "note": "\u0000"})",
        R"({"msg": null, "id": null, "name": null, "tag": null, "tags": null, "extra": null})",
        R"({"items": [{"id": 1, "tag": {"id": 10}}, {"id": 2}, 3, {"items": [[[]]]}]})",
        "{}",
        "[]",
        "[{\"id\": 1}]",
        "3",
        "\"text\"",
        "null",
        "true",
        "",
        "{",
        R"({"a":})",
        "{} {}",
        "{}  \n",
        "{\"a\":1,}",
        "[1,]",
        "// c\n{}",
        "{'a':1}",
        "{\"a\":\"\\u00\"}",
        "nul",
        "01",
        "{\"id\": 01}",
        "{\"id\": 1.}",
        "{\"id\": -}",
        "{\"unknown\": [1,,2]}",
        "{\"unknown\": {\"a\" 1}}",
        "{\"unknown\": {\"a\": tru}}",
        "{\"unknown\": nulll}",
        "{\"id\": 1 \"name\": \"x\"}",
        "{\"a\" 1}",
        "\"unterminated",
        "[1, 2",
        "{\"a\":NaN}",
        "{\"a\":Infinity}",
        QByteArray("{\"a\":\0}", 7),
        QByteArray("{\"name\": \"a\x01z\"}"),
        QByteArray("{\"name\": \"Z\xfcrich\", \"id\": 1}"),
        QByteArray("{\"unknown\": \"\xff\", \"id\": 1}"),
        R"({"name": "a\ud800b\udc00", "id": 2})",
        R"({"unknown": "\ud800", "id": 2})",
        R"({"price": 0.1e99999999999999999999, "change": -5e-99999999999999999999,
            "count": 1e0000000000000000002})",
        R"({"price": 1.7976931348623157e308, "change": 4.9e-324, "count": 2147483648,
            "id": -9223372036854775808, "level": -2147483649})",
        R"({"price": 0.1, "change": 123456789.123456789, "points": [1e-7, 3.14159265358979]})",
        R"({"extra": {"deep": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
        R"({"unknown": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
        R"({"extra": [1, {"a": "\ud800"}]})",
        R"({"extra": [1, 2,]})",
        R"({"tag": {"id": 1, "name": "x"}, "tag": {"id": 2}, "id": 1, "id": 3})",
        R"({"\u0069d": 5, "n\u0061me": "escaped keys"})",
        R"({"like": "yes", "note": 1, "like": "ye"})",
        R"({"codes": [1, 11111111111111111111111.11111111111111111111111112, 12345678901234567890]})",
        R"({"note": 9223372036854775807, "name": 9223372036854775808, "codes": [-0, 0.0, -1]})",
        R"({"id": 5, "id": null, "msg": null, "msg": "m"})",
        // Records of one list whose keys come in other orders, escaped, or as a known key's
        // prefix: each key is first compared with the key that followed last time.
        kListInVaryingKeyOrders,
        R"({"items": [{"id": 1, "name": "a"}, {"id": 2, "name": "b", "id": 3}]})",
        R"({"price": 0.1111111111111111111111111111112, "note": 0.1111101111111111111111111111112,
            "points": [0.1111111111111111111111111111112, 2.50000000000000000000000000001]})",
    };
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
      deep += "{\"child\":";
    deep += "{}" + QByteArray(100, '}');
    list.push_back(deep);
    list.push_back(QByteArray(100000, '[') + QByteArray(100000, ']'));
    return list;
  }();
  return all;
}

TEST(TextMapperTest, GivesTheDocumentPathsRecordsForEveryBody) {
  for (const QByteArray& body : bodies()) {
    expectSameRecords<Item>(body);
    expectSameRecords<Items>(body);
    expectSameRecords<testrecords::Node>(body);
  }
}

TEST(TextMapperTest, GivesTheSameRecordsFromABodyWithoutRoomPastItsEnd) {
  for (const QByteArray& body : bodies()) {
    const QByteArray borrowed = QByteArray::fromRawData(body.constData(), body.size());
    expectSameRecords<Item>(borrowed);
  }
}

TEST(TextMapperTest, ReadsOrdinaryBodiesItself) {
  EXPECT_TRUE(textPathReads<Item>(bodies()[0]));
  EXPECT_TRUE(textPathReads<Item>(bodies()[1]));
  EXPECT_TRUE(textPathReads<Items>(R"({"items": [{"id": 1}, {"id": 2, "tags": []}]})"));
  EXPECT_TRUE(textPathReads<Items>(kListInVaryingKeyOrders));
  EXPECT_TRUE(textPathReads<Item>("[1, 2]")) << "not an object: no record, at once";
  EXPECT_FALSE(textPathReads<Item>(QByteArray("{\"name\": \"Z\xfcrich\"}")))
      << "a byte that is not UTF-8 goes the document path";
  EXPECT_FALSE(textPathReads<Item>("{\"id\": 1,}"));
}

TEST(TextMapperTest, AnAfterMappingStepSeesTheObjectsKeysAndValues) {
  const QByteArray body = R"({"tags": [{"name": "a"}, {"id": 2}, {"name": "b"}], "note": null})";
  ASSERT_TRUE(textPathReads<testrecords::Grouped>(body));
  const auto grouped = jsonmap::mapBody<testrecords::Grouped>(body);
  ASSERT_TRUE(grouped);
  EXPECT_EQ(grouped->named.size(), 2u);
  EXPECT_EQ(grouped->unnamed.size(), 1u);
  EXPECT_TRUE(grouped->sawNote) << "a key given as null is still seen";
  const auto derived = jsonmap::mapBody<testrecords::DerivedGrouped>(R"({"title": "t"})");
  ASSERT_TRUE(derived);
  EXPECT_FALSE(derived->sawNote);
}

TEST(TextMapperTest, ASourceOfTextReadsItsValuesOnDemand) {
  jsonmap::detail::TextObject text;
  text.text = R"({"a": 1, "b": {"c": [true]}, "n": null})";
  text.keys = {"a", "b", "n"};
  const jsonmap::Source source(text);
  EXPECT_TRUE(source.contains("n"));
  EXPECT_FALSE(source.contains("c"));
  ASSERT_TRUE(source.find("b"));
  EXPECT_EQ(boost::json::serialize(*source.find("b")), R"({"c":[true]})");
  EXPECT_FALSE(source.find("z"));
  EXPECT_TRUE(source.object().is_object());
}

}  // namespace

// Numbers of the usual shape are read by the text path itself, the rest by simdjson: every member
// type reads each of them as the document path does, at the edges of the usual shape too.
TEST(TextMapperTest, ReadsNumbersAsTheDocumentPathDoesOnBothSidesOfTheUsualShape) {
  const std::vector<std::string> numbers = {"0",
                                            "-0",
                                            "0.0",
                                            "-0.0",
                                            "7",
                                            "-7",
                                            "2.50",
                                            "0.1",
                                            "0.001",
                                            "1.5",
                                            "-1234.5678",
                                            "123456789012345678",
                                            "-123456789012345678",
                                            "1234567890123456789",
                                            "9223372036854775807",
                                            "-9223372036854775808",
                                            "9223372036854775808",
                                            "18446744073709551615",
                                            "0.123456789012345",
                                            "0.1234567890123456",
                                            "123456789.012345",
                                            "1234567890123456.5",
                                            "2147483647",
                                            "2147483648",
                                            "-2147483649",
                                            "1e5",
                                            "1E-5",
                                            "2.5e+3",
                                            "0.5 ",
                                            "01",
                                            "00.5",
                                            "1.",
                                            "-",
                                            "-.5",
                                            ".5",
                                            "1.5.5",
                                            "1-2",
                                            "0x10"};
  for (const std::string& number : numbers) {
    const QByteArray body = QByteArray::fromStdString(
        R"({"id": )" + number + R"(, "count": )" + number + R"(, "price": )" + number +
        R"(, "status": )" + number + R"(, "name": )" + number + R"(, "points": [)" + number +
        R"(], "codes": [)" + number + R"(, "x"], "note": "after"})");
    expectSameRecords<Item>(body);
  }
}

// The two parsers may read a decimal of more digits than a double holds a rounding apart, which
// an integer member's truncation makes a whole unit: such a body goes the document path.
TEST(TextMapperTest, IntegerMembersTakeLongDecimalsAsTheDocumentPathDoes) {
  for (const std::string& number :
       std::vector<std::string>{"9007199254740993.5", "-9007199254740993.5"}) {
    expectSameRecords<Item>(
        QByteArray::fromStdString(R"({"id": )" + number + R"(, "count": 1, "note": "n"})"));
    expectSameRecords<Item>(QByteArray::fromStdString(R"({"grid": [[)" + number + R"(]]})"));
  }
}

// Values no member takes are checked, not read: a long decimal is taken without simdjson reading
// it, so each of these must be taken or refused as the document path does.
TEST(TextMapperTest, ChecksLongDecimalsNoMemberTakesAsTheDocumentPathDoes) {
  const std::vector<std::string> numbers = {
      "1.234567890123456",    "-1.2345678901234567",   "1234567890123456.789",
      "0.123456789012345678", "0.1234567890123456789", "1.23456789012345678901",
      "1.2345678901234567.5", "1.2345678901234567e",   "1.2345678901234567e5",
      "01.234567890123456",   "12345678901234567.",    "-.1234567890123456"};
  for (const std::string& number : numbers) {
    const QByteArray body =
        QByteArray::fromStdString(R"({"unknown": )" + number + R"(, "tag": {"unknown": [)" +
                                  number + R"(], "id": 1}, "id": 2})");
    expectSameRecords<Item>(body);
  }
}

// Texts that repeat down a list are shared rather than read again: what follows a repeated text,
// how it is written and how long it is must not change what the records get.
TEST(TextMapperTest, TextsRepeatedDownAListReadAsTheDocumentPathReadsThem) {
  const auto list = [](const QByteArray& item, int count) {
    QByteArray body = R"({"items": [)";
    for (int i = 0; i < count; ++i)
      body += (i ? "," : "") + item;
    return body;
  };
  const QByteArray longText = R"("a text longer than any kept for sharing, repeated")";
  const std::vector<QByteArray> bodies = {
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + "]}",
      // A repeated text followed by what cannot follow a value.
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + R"(, {"name": "a": 2}]})",
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + R"(, {"name": "a": 2, "id": 3}}]})",
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + R"(, {"name": "a" "note": "b"}]})",
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + R"(, {"name": "a", "note": "b",}]})",
      list(R"({"id": 1, "name": "a", "note": "b"})", 40) + R"(, {"name": "a"]})",
      // The same text written other ways, and texts that are one another's prefixes.
      list(R"({"name": "é", "note": "\u00e9"})", 10) + R"(, {"name": "\u00e9", "note": "é"}]})",
      list(R"({"name": "a\"b", "note": "a\\"})", 10) + R"(, {"name": "a", "note": "a\\\""}]})",
      list(R"({"name": "ab", "note": "abc"})", 10) + R"(, {"name": "abc", "note": "ab"}]})",
      list(R"({"name": "a" , "note": "b"  })", 10) + R"(, {"name": "a", "note": "b"}]})",
      list(R"({"name": )" + longText + "}", 10) + "]}",
      // A text the member took before, now given to a number member or inside a list.
      list(R"({"name": "12", "count": "12", "codes": ["12", "12"], "banner": ["12"]})", 10) + "]}",
      // Many different texts, then repeated ones: the member is looked up again.
      [&] {
        QByteArray body = R"({"items": [)";
        for (int i = 0; i < 1500; ++i)
          body += (i ? "," : "") + QByteArray(R"({"name": "n)") +
                  QByteArray::number(i < 1100 ? i : i % 3) + R"("})";
        return body + "]}";
      }(),
  };
  for (const QByteArray& body : bodies)
    expectSameRecords<Items>(body);
  EXPECT_TRUE(textPathReads<Items>(bodies[0]));
}

// A text shared down a list lives as long as the records holding it, not as long as the thread
// that read them, and changes like any other text.
TEST(TextMapperTest, SharedTextsOutliveTheReadingThreadAndChangeOnTheirOwn) {
  QByteArray body = R"({"items": [)";
  for (int i = 0; i < 50; ++i)
    body += QByteArray(i ? "," : "") + R"({"id": 1, "name": "买入", "note": "open"})";
  body += "]}";
  std::shared_ptr<Items> records;
  std::thread([&] { records = jsonmap::mapBody<Items>(body); }).join();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->items.size(), 50u);
  for (const auto& item : records->items)
    EXPECT_EQ(item->name, QStringLiteral("买入"));
  QString& changed = records->items[20]->name;
  changed.append(QStringLiteral("单"));
  EXPECT_EQ(changed, QStringLiteral("买入单"));
  EXPECT_EQ(records->items[21]->name, QStringLiteral("买入"));
  const QString& shared = records->items[30]->name;
  // Its characters end where the text does.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(shared.utf16())), u"买入");
}

// Texts shared from copies kept for the life of the program stop being kept past a bound; the
// texts read past it are read as before.
TEST(TextMapperTest, TextsRepeatedPastTheKeptCopiesBoundReadAsTheDocumentPathReadsThem) {
  QByteArray body = R"({"items": [)";
  // Each text twice in a row, so that each is shared: more of them than the bound keeps.
  const int texts = 20000;
  for (int i = 0; i < texts; ++i) {
    const QByteArray item = R"({"name": "twenty-five letter text )" +
                            QByteArray::number(i).rightJustified(6, '0') + R"("})";
    body += (i ? "," : "") + item + "," + item;
  }
  body += "]}";
  ASSERT_GT(texts * 30 * sizeof(QChar), jsonmap::detail::RecentTexts::kLastingCapacity);
  expectSameRecords<Items>(body);
}
