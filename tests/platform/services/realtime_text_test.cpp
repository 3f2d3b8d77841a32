#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/realtime_node.h"
#include "platform/services/realtime_records.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/services/realtime_tree.h"

namespace {

struct Figure {
  std::optional<QString> name;
  std::optional<double> qty;
  std::optional<qint64> id;
  std::shared_ptr<Figure> inner;
};
BOOST_DESCRIBE_STRUCT(Figure, (), (name, qty, id, inner))

std::string describe(const std::shared_ptr<Figure>& figure) {
  if (!figure) return "-";
  return "(" + (figure->name ? figure->name->toStdString() : "?") + " " +
         (figure->qty ? std::to_string(*figure->qty) : "?") + " " +
         (figure->id ? std::to_string(*figure->id) : "?") + " " + describe(figure->inner) + ")";
}

svc::RealtimeSnapshot snapshotOf(const svc::realtime::NodeValue& value) {
  if (value.text) return svc::RealtimeSnapshot::withText("n", value.text);
  return svc::RealtimeSnapshot("n", value.document);
}

// What an observer can see of a snapshot: its value and its children one level down.
std::string shown(const svc::RealtimeSnapshot& snapshot) {
  std::string text = boost::json::serialize(*snapshot.valueInExportFormat());
  text += snapshot.exists() ? " exists" : " absent";
  text += " " + std::to_string(snapshot.childrenCount()) + ":";
  for (const auto& child : snapshot.children())
    text += " " + child.key().toStdString() + "=" +
            boost::json::serialize(*child.valueInExportFormat()) + "#" +
            std::to_string(child.childrenCount());
  return text;
}

// The same, with the records the snapshot's readers map from it and its children.
std::string seen(const svc::RealtimeSnapshot& snapshot) {
  std::string text = shown(snapshot) + " record " + describe(svc::mapSnapshot<Figure>(snapshot));
  text += " children";
  for (const auto& record : svc::mapChildren<Figure>(snapshot))
    text += " " + describe(record);
  return text;
}

// The same, mapped from the document as the readers did before values were kept as text.
std::string seenThroughDocument(const std::shared_ptr<const boost::json::value>& value) {
  const svc::RealtimeSnapshot snapshot("n", value);
  std::string text = shown(snapshot) + " record " +
                     describe(jsonmap::mapObject<Figure>(snapshot.valueInExportFormat().get()));
  text += " children";
  for (const auto& child : snapshot.children())
    text += " " + describe(jsonmap::mapObject<Figure>(child.valueInExportFormat().get()));
  return text;
}

// Each row is a stream of events written one after the other into one node, by the document
// path (applyPut) and by the text path (applyPutEvent); after every event both must show the same
// node, children and records, and refuse the same events.
TEST(RealtimeTextTest, EventsReadFromTextShowWhatTheDocumentShows) {
  const std::vector<std::vector<const char*>> streams = {
      // An account node whole, then one figure, a holding's figure, a deleted holding.
      {R"({"path":"/","data":{"account":"A","t":1,"10":{"name":"x","qty":2},"2":{"name":"y","qty":-1.5,"id":7}}})",
       R"({"path":"/t","data":2})", R"({"path":"/10/qty","data":3})",
       R"({"path":"/2","data":null})", R"({"path":"/","data":{"name":"whole","qty":1}})"},
      // Keys in child order, nested records, arrays, unicode, escapes inside values.
      {R"({"path":"/","data":{"b":1,"10":{"x":1},"2":3,"a":"s","01":4,"name":"\u00e9\"q","inner":{"name":"in","id":5}}})",
       R"({"path":"/inner/id","data":6})", R"({"path":"/list","data":[1,{"name":"e"},[2]]})"},
      // Arrays and scalars as whole values; children of arrays; a node emptied.
      {R"({"path":"/","data":[{"name":"a"},2,"s"]})", R"({"path":"/","data":7})",
       R"({"path":"/","data":"text"})", R"({"path":"/","data":{}})",
       R"({"path":"/","data":{"q":{"name":"deep","inner":{"inner":{"qty":1e3}}}}})"},
      // Nulls and empty objects inside a whole value are pruned; "null" inside a string is text.
      {R"({"path":"/","data":{"a":null,"b":{"c":{}},"d":2,"e":[null,1]}})",
       R"({"path":"/","data":{"name":"null","x":{"name":"{}"}}})", R"({"path":"","data":{"a":{}}})",
       R"({"path":"/","data":{"a":null,"d":{"e":null,"f":1}}})",
       R"({"path":"/","data":{"list":[null,{"g":null}],"h":{"i":{ }}}})"},
      // Keys written with escapes, given twice, empty; whitespace everywhere.
      {R"({"path":"/","data":{"k\u0065y":{"name":"esc"},"n":1,"n":{"name":"last"}}})",
       " { \"data\" : { \"\" : { \"qty\" : 1 } , \"z\" : [ ] } , \"path\" : \"/\" } ",
       R"({"path":"/","data":{"a\"b":{"id":1},"c":2}})"},
      // Numbers at the edges of what the readers take, and flaws the document path forgives.
      {R"({"path":"/","data":{"big":{"id":9223372036854775807},"neg":{"id":-1},"f":{"qty":1.5e-7},"w":{"qty":0.1111111111111111111111111111112}}})",
       "{\"path\":\"/\",\"data\":{\"bad\":{\"name\":\"\xff\"},\"s\":\"\\ud800\"}}",
       R"({"path":"/","data":{"u":{"id":18446744073709551615},"e":{"qty":1e99999999999}}})"},
      // Members found by the check: separators and brackets inside texts, space around every
      // separator, the last member before spaces, a nested list as the last member.
      {R"({"path":"/","data":{ "a" :"x,}" , "b":{"c":"]\"},","name":"{"} ,"7" : [1, {"name":"q"}] , "d":-0.5e1 , "e" : { "qty" : 2 , "inner" : { "id" : 3 } }  }})",
       R"({"path":"/","data":{"z":{"name":","},"y":[[],{"qty":1}]}})"},
      // Malformed events change nothing.
      {R"({"path":"/","data":{"n":{"name":"kept"}}})", R"({"path":"/","data":)", R"({"data":1})",
       R"({"path":"/"})", R"({"path":3,"data":1})", R"([1,2])", R"({"path":"/","data":1} x)",
       R"({"path":"/","data":{"a":1,}})", R"({"path":"/n/name","data":"after"})"},
  };
  for (const auto& stream : streams) {
    std::shared_ptr<const boost::json::value> document;
    svc::realtime::NodeValue text;
    for (const char* event : stream) {
      const QByteArray data(event);
      auto byDocument = svc::realtime::applyPut(document.get(), data);
      auto byText = svc::realtime::applyPutEvent(text, data);
      ASSERT_EQ(bool(byDocument), bool(byText)) << event;
      if (!byDocument) continue;
      document = std::move(byDocument);
      text = std::move(*byText);
      EXPECT_EQ(seen(snapshotOf(text)), seenThroughDocument(document)) << event;
    }
  }
}

// With the node's children read as records while each event is checked (as a channel does once
// an observer has read them so), a snapshot gives what it gives when they are passed over (and
// so what the document gives, above); the records read with the event go to the first reader,
// and a second reader gets records of its own.
TEST(RealtimeTextTest, ChildrenReadWhileTheEventIsCheckedAreThoseReadAfterwards) {
  const std::vector<std::vector<const char*>> streams = {
      {R"({"path":"/","data":{"account":"A","t":1,"10":{"name":"x","qty":2},"2":{"name":"y","qty":-1.5,"id":7,"inner":{"name":"i"}}}})",
       R"({"path":"/10/qty","data":3})",
       R"({"path":"//","data":{"4":{"name":"whole","qty":1},"5":[1,{"name":"in a list"}]}})"},
      // The data before the path; children that are not objects or hold what no member takes.
      {R"({"data":{"5":{"name":"late"},"6":{"id":1}},"path":"/"})",
       R"({"path":"","data":{"1":[1,2],"2":"s","3":{"qty":"4","other":{"x":[]}},"4":{"id":1.5}}})"},
      // A member given twice inside a child, absent nodes inside children, an escaped key, a
      // flaw the document path forgives: each event is read as it is without records.
      {R"({"path":"/","data":{"1":{"name":"a","name":"b"},"2":{"qty":1}}})",
       R"({"path":"/","data":{"1":{"name":null,"qty":1},"2":{"inner":{}},"3":{"id":3}}})",
       R"({"path":"/","data":{"k\u0065y":{"name":"esc"},"1":{"qty":2}}})",
       "{\"path\":\"/\",\"data\":{\"bad\":{\"name\":\"\xff\"},\"1\":{\"qty\":2}}}"},
  };
  const jsonmap::detail::TextRecordFn read = &svc::realtime::detail::readChildRecord<Figure>;
  for (const auto& stream : streams) {
    svc::realtime::NodeValue passedOver;  // the children passed over by the check
    svc::realtime::NodeValue readAsRecords;
    for (const char* event : stream) {
      passedOver = svc::realtime::applyPutEvent(passedOver, event).value();
      readAsRecords = svc::realtime::applyPutEvent(readAsRecords, event, read).value();
      const auto snapshot = snapshotOf(readAsRecords);
      EXPECT_EQ(seen(snapshot), seen(snapshotOf(passedOver))) << event;
      const auto first = svc::mapChildren<Figure>(snapshot);
      const auto second = svc::mapChildren<Figure>(snapshot);
      ASSERT_EQ(first.size(), second.size());
      for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(describe(first[i]), describe(second[i])) << event;
        if (first[i]) EXPECT_NE(first[i], second[i]) << event;
      }
    }
  }
}

// An observer reading the children as records tells the node's holder, whose next event then
// has them read while it is checked.
TEST(RealtimeTextTest, ReadingChildrenAsRecordsTellsTheNextEventHowToReadThem) {
  const QByteArray event = R"({"path":"/","data":{"t":1,"7":{"name":"x"},"3":{"name":"y"}}})";
  const auto reading = std::make_shared<svc::realtime::ChildRecordReading>();
  const auto first = svc::realtime::applyPutEvent({}, event, reading->read);
  ASSERT_TRUE(first && first->text);
  EXPECT_FALSE(first->text->takeChildRecords(&svc::realtime::detail::readChildRecord<Figure>));

  const auto records = svc::mapChildren<Figure>(snapshotOf(*first).withChildRecordReading(reading));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(describe(records[0]), "(y ? ? -)");
  EXPECT_EQ(reading->read.load(), &svc::realtime::detail::readChildRecord<Figure>);

  const auto next = svc::realtime::applyPutEvent(*first, event, reading->read);
  ASSERT_TRUE(next && next->text);
  const auto taken = next->text->takeChildRecords(reading->read);
  ASSERT_TRUE(taken);
  ASSERT_EQ(taken->size(), 3u);
  EXPECT_EQ(describe(std::static_pointer_cast<Figure>((*taken)[1])), "(x ? ? -)");
  EXPECT_FALSE((*taken)[2]);  // "t" is no object
  EXPECT_FALSE(next->text->takeChildRecords(reading->read));
}

TEST(RealtimeTextTest, AWholeObjectStaysTextAndItsChildrenShareTheEvent) {
  const auto whole = svc::realtime::applyPutEvent(
      {}, R"({"path":"/","data":{"t":1,"7":{"name":"x"},"3":{"name":"y","qty":2}}})");
  ASSERT_TRUE(whole && whole->text);
  const auto snapshot = svc::RealtimeSnapshot::withText("n", whole->text);
  const auto children = snapshot.children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].key(), "3");
  ASSERT_TRUE(children[0].valueText());
  EXPECT_EQ(children[0].valueText()->text(), R"({"name":"y","qty":2})");

  // A later part builds on the text's document.
  const auto part = svc::realtime::applyPutEvent(*whole, R"({"path":"/7/qty","data":5})");
  ASSERT_TRUE(part && part->document && !part->text);
  EXPECT_EQ(*part->document,
            boost::json::parse(R"({"t":1,"7":{"name":"x","qty":5},"3":{"name":"y","qty":2}})"));
}

// The text reads keys in UTF-8 and the document in UTF-16; both give the same order: whole numbers
// first (no leading zero, at most 18 digits), then the others as UTF-16 orders them, where a
// character beyond the BMP comes before U+FF01 although its UTF-8 bytes are the greater.
TEST(RealtimeTextTest, TextChildrenComeInTheKeyOrderOfTheDocument) {
  const QByteArray event(
      R"({"path":"/","data":{"！":1,"😀":2,"b":3,"":4,"10":5,"9":6,"010":7,"-1":8,)"
      R"("123456789012345678":9,"1234567890123456789":10,"0":11,"é":12}})");
  const auto byText = svc::realtime::applyPutEvent({}, event);
  const auto byDocument = svc::realtime::applyPut(nullptr, event);
  ASSERT_TRUE(byText && byText->text && byDocument);
  const auto keysOf = [](const svc::RealtimeSnapshot& snapshot) {
    QStringList keys;
    for (const auto& child : snapshot.children())
      keys.push_back(child.key());
    return keys;
  };
  const QStringList expected = {"0", "9",  "10",  "123456789012345678",
                                "",  "-1", "010", "1234567890123456789",
                                "b", "é",  "😀",   "！"};
  EXPECT_EQ(keysOf(snapshotOf(*byText)), expected);
  EXPECT_EQ(keysOf(svc::RealtimeSnapshot("n", byDocument)), expected);
}

}  // namespace
