#pragma once

#include <QString>
#include <QStringList>
#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/json/source.h"

// A small family of records shaped like the app's: a base with `msg`, nested records, lists
// of records and of scalars, optionals and a raw value.
namespace testrecords {

struct Base {
  std::optional<QString> msg;
};
BOOST_DESCRIBE_STRUCT(Base, (), (msg))

struct Tag : Base {
  std::optional<qint64> id;
  QString name;
};
BOOST_DESCRIBE_STRUCT(Tag, (Base), (id, name))

struct Item : Base {
  std::optional<qint64> id;
  QString name;
  bool status = false;
  int count = 7;
  double price = -1;
  std::optional<double> change;
  std::optional<bool> like;
  std::optional<int> level;
  std::optional<QString> note;
  std::shared_ptr<Tag> tag;
  std::vector<std::shared_ptr<Tag>> tags;
  std::vector<QString> codes;
  QStringList banner;
  std::vector<double> points;
  std::vector<std::vector<qint64>> grid;
  boost::json::value extra;
};
BOOST_DESCRIBE_STRUCT(Item, (Base),
                      (id, name, status, count, price, change, like, level, note, tag, tags, codes,
                       banner, points, grid, extra))

struct Items : Base {
  std::vector<std::shared_ptr<Item>> items;
};
BOOST_DESCRIBE_STRUCT(Items, (Base), (items))

struct Node {
  std::optional<qint64> depth;
  std::shared_ptr<Node> child;
};
BOOST_DESCRIBE_STRUCT(Node, (), (depth, child))

// A record that finishes itself after mapping, the way a list splits into groups.
struct Grouped : Base {
  std::vector<std::shared_ptr<Tag>> tags;
  std::vector<std::shared_ptr<Tag>> named;
  std::vector<std::shared_ptr<Tag>> unnamed;
  bool sawNote = false;

  void didMapFromJson(const jsonmap::Source& source) {
    for (const auto& tag : tags)
      (tag->name.isEmpty() ? unnamed : named).push_back(tag);
    sawNote = source.contains("note");
  }
};
BOOST_DESCRIBE_STRUCT(Grouped, (Base), (tags))

// Its after-mapping step is inherited.
struct DerivedGrouped : Grouped {
  std::optional<QString> title;
};
BOOST_DESCRIBE_STRUCT(DerivedGrouped, (Grouped), (title))

// Used first by the thread test, so that its member table is built under contention.
struct Quote : Base {
  std::optional<qint64> id;
  std::optional<QString> symbol;
  std::optional<double> bid_price;
  std::optional<double> offer_price;
  bool status = false;
};
BOOST_DESCRIBE_STRUCT(Quote, (Base), (id, symbol, bid_price, offer_price, status))

}  // namespace testrecords
