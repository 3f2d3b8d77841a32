/*
 * Checks the way from record to JSON, first against a literal object and then as a round trip:
 * text is parsed, mapped to an Item, written, mapped again and written again. Both writings and
 * the parsed body must agree.
 */
#include "platform/json/to_json.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <limits>

#include "platform/json/mapper.h"
#include "tests/platform/json/test_records.h"

namespace {

using testrecords::Item;
using testrecords::Tag;

TEST(ToJsonTest, WritesMembersUnderTheirNamesAndLeavesAbsentOnesOut) {
  Item item;
  item.msg = "m";
  item.id = 5;
  item.name = QString::fromUtf8("原油");
  item.change = std::numeric_limits<double>::quiet_NaN();
  item.tag = std::make_shared<Tag>();
  item.tag->name = "t";
  item.tags = {std::make_shared<Tag>(), nullptr};
  item.banner = QStringList{"a", "b"};
  item.grid = {{1}, {}};

  // The NaN in change and the null extra are left out like empty optionals, but a null inside a
  // list stays and keeps its place. Boost does not equate a double with an integer, hence -1.0 for
  // price.
  EXPECT_EQ(boost::json::value(jsonmap::toJson(item)), boost::json::parse(R"({
    "msg": "m", "id": 5, "name": "原油", "status": false, "count": 7, "price": -1.0,
    "tag": {"name": "t"}, "tags": [{"name": ""}, null], "codes": [], "banner": ["a", "b"],
    "points": [], "grid": [[1], []]
  })"));
}

TEST(ToJsonTest, MappingWhatWasWrittenGivesTheSameRecord) {
  // The id is 2^53 + 1, which a double cannot hold, so passing through one would change it.
  const auto body = jsonmap::parse(R"({
    "msg": "ok", "id": 9007199254740993, "name": "n", "status": true, "count": -3,
    "price": 0.1, "change": 1e-300, "like": true, "level": 0, "note": "",
    "tag": {"id": 1, "name": ""}, "tags": [{"id": 2, "name": "x"}], "codes": ["c"], "banner": [""],
    "points": [1.5], "grid": [[9223372036854775807]], "extra": [true, {"a": null}]
  })");
  const auto first = jsonmap::mapObject<Item>(body.get());
  ASSERT_TRUE(first);
  const boost::json::value written = jsonmap::toJson(*first);
  const auto second = jsonmap::mapObject<Item>(&written);
  ASSERT_TRUE(second);
  EXPECT_EQ(jsonmap::toJson(*second), written.as_object());
  EXPECT_EQ(written, *body);
}

}  // namespace
