/*
 * Walks the XML once, front to back, and builds the JSON value bottom up: `element` looks at a tag
 * and either reads a scalar or hands over to `dict` or `array`, which call it again for what they
 * hold. They share one stream reader, and a successful read leaves it at the end tag of its
 * element, where the enclosing loop goes on. A failure passes straight up as an empty optional,
 * and whatever was built so far is dropped.
 */
#include "platform/json/property_list.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <cstdint>

namespace jsonmap {
namespace {

class Reader {
 public:
  explicit Reader(const QByteArray& xml) : xml_(xml) {}

  std::optional<boost::json::value> root() {
    if (!xml_.readNextStartElement() || xml_.name() != u"plist") return std::nullopt;
    if (!xml_.readNextStartElement()) return std::nullopt;
    auto value = element(1);
    if (!value) return std::nullopt;
    // Nothing may follow the root inside <plist>.
    if (xml_.readNextStartElement() || xml_.hasError()) return std::nullopt;
    return value;
  }

 private:
  // The element the reader stands on (its start), read up to its end.
  std::optional<boost::json::value> element(int depth) {
    // The root is at depth 1, so 64 levels are read and a 65th is refused, which also bounds the
    // recursion.
    if (depth > kPropertyListMaxDepth) return std::nullopt;
    const auto name = xml_.name();
    if (name == u"dict") return dict(depth);
    if (name == u"array") return array(depth);
    if (name == u"true" || name == u"false") {
      // Taken before the skip: `name` is a view into the reader, whose text may change as it moves
      // on.
      const bool value = name == u"true";
      xml_.skipCurrentElement();
      if (xml_.hasError()) return std::nullopt;
      return boost::json::value(value);
    }
    if (name == u"string") {
      const QString text = xml_.readElementText();
      if (xml_.hasError()) return std::nullopt;
      return boost::json::value(boost::json::string(text.toStdString()));
    }
    if (name == u"integer") {
      bool ok = false;
      // Spaces around the number are allowed, so " 42 " gives 42; an empty text, "1.5" or
      // 9223372036854775808 (one past the largest value) clears `ok`.
      const qlonglong value = xml_.readElementText().trimmed().toLongLong(&ok);
      if (!ok || xml_.hasError()) return std::nullopt;
      return boost::json::value(static_cast<std::int64_t>(value));
    }
    if (name == u"real") {
      bool ok = false;
      const double value = xml_.readElementText().trimmed().toDouble(&ok);
      if (!ok || xml_.hasError()) return std::nullopt;
      return boost::json::value(value);
    }
    return std::nullopt;
  }

  std::optional<boost::json::value> dict(int depth) {
    boost::json::object object;
    while (xml_.readNextStartElement()) {
      if (xml_.name() != u"key") return std::nullopt;
      const QString key = xml_.readElementText();
      // A key that is the last thing in its dict finds no start element here and makes the list
      // unreadable.
      if (xml_.hasError() || !xml_.readNextStartElement()) return std::nullopt;
      auto value = element(depth + 1);
      if (!value) return std::nullopt;
      object[key.toStdString()] = std::move(*value);
    }
    // The loop ends alike at the end tag and at broken XML; without this check a truncated dict
    // would pass for a complete one.
    if (xml_.hasError()) return std::nullopt;
    return boost::json::value(std::move(object));
  }

  std::optional<boost::json::value> array(int depth) {
    boost::json::array items;
    while (xml_.readNextStartElement()) {
      auto value = element(depth + 1);
      if (!value) return std::nullopt;
      items.push_back(std::move(*value));
    }
    if (xml_.hasError()) return std::nullopt;
    return boost::json::value(std::move(items));
  }

  QXmlStreamReader xml_;
};

}  // namespace

std::optional<boost::json::value> parsePropertyList(const QByteArray& xml) {
  return Reader(xml).root();
}

std::optional<boost::json::value> readPropertyList(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return parsePropertyList(file.readAll());
}

}  // namespace jsonmap
