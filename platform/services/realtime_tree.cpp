#include "platform/services/realtime_tree.h"

#include <QByteArray>
#include <algorithm>
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/coerce.h"
#include "platform/json/mapper.h"
#include "platform/json/parse.h"
#include "platform/json/text_mapper.h"
#include "platform/services/realtime_node.h"

namespace svc::realtime {
namespace {

// Nulls and empty objects are absent nodes: drop them from objects, and an object left empty
// becomes null itself.
void prune(boost::json::value& value) {
  if (!value.is_object()) return;
  boost::json::object& members = value.get_object();
  for (auto it = members.begin(); it != members.end();) {
    prune(it->value());
    it = it->value().is_null() ? members.erase(it) : std::next(it);
  }
  if (members.empty()) value = nullptr;
}

// Whether prune would change the value.
bool hasAbsentNodes(const boost::json::value& value) {
  const boost::json::object* members = value.if_object();
  if (!members) return false;
  if (members->empty()) return true;
  for (const auto& member : *members) {
    if (member.value().is_null() || hasAbsentNodes(member.value())) return true;
  }
  return false;
}

boost::json::value putAt(boost::json::value node, const QStringList& keys, qsizetype depth,
                         boost::json::value data) {
  if (depth == keys.size()) {
    prune(data);
    return data;
  }
  if (!node.is_object()) node = boost::json::object();
  boost::json::object& members = node.get_object();
  const std::string key = keys[depth].toStdString();
  boost::json::value child;
  if (auto found = members.find(key); found != members.end()) child = std::move(found->value());
  child = putAt(std::move(child), keys, depth + 1, std::move(data));
  if (child.is_null()) {
    members.erase(key);
  } else {
    members[key] = std::move(child);
  }
  if (members.empty()) node = nullptr;
  return node;
}

char16_t codeUnit(QChar c) {
  return c.unicode();
}
char16_t codeUnit(char c) {
  return static_cast<unsigned char>(c);
}

// A key that is a whole number without a leading zero (up to 18 digits), or nothing. Digits are
// ASCII, so a key reads the same in UTF-16 and in UTF-8.
template <class Key>
std::optional<qint64> keyNumber(const Key& key) {
  if (key.size() == 0 || key.size() > 18) return std::nullopt;
  if (key.size() > 1 && codeUnit(key.front()) == u'0') return std::nullopt;
  qint64 number = 0;
  for (const auto c : key) {
    const char16_t unit = codeUnit(c);
    if (unit < u'0' || unit > u'9') return std::nullopt;
    number = number * 10 + (unit - u'0');
  }
  return number;
}

// childOrder for keys of either encoding; `textOf` gives the text of a key that is no number.
template <class Key, class TextOf>
std::vector<std::size_t> orderOfKeys(const std::vector<Key>& keys, TextOf textOf) {
  // Each key is read as a number once. The numbered keys of a node mostly come in order (a list
  // written in order), and are sorted only when they do not.
  std::vector<std::pair<qint64, std::size_t>> numbered;
  std::vector<std::pair<QString, std::size_t>> named;
  numbered.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (const auto number = keyNumber(keys[i]))
      numbered.emplace_back(*number, i);
    else
      named.emplace_back(textOf(keys[i]), i);
  }
  if (!std::is_sorted(numbered.begin(), numbered.end())) {
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> positions;
  positions.reserve(keys.size());
  for (const auto& [number, position] : numbered)
    positions.push_back(position);
  for (const auto& [text, position] : named)
    positions.push_back(position);
  return positions;
}

// What the text parser reads of a put event: its path, and its data as a value, or where the
// data lies when it is an object.
struct PutText {
  jsonmap::detail::TextObject event;
  std::optional<boost::json::value> path;
  boost::json::value data;
  bool dataIsObject = false;
  std::string_view dataText;
  std::vector<jsonmap::detail::TextMember> dataMembers;
  // How the node's children were last read as records: an event that replaces the node reads
  // its children so as it checks them (realtime_node.h).
  jsonmap::detail::TextRecordFn childReader = nullptr;
  jsonmap::detail::TextRecordFn dataRecordsBy = nullptr;  // what read the data's members, if any

  // Whether the path, read already, names the node itself.
  bool namesTheNode() const {
    return path && path->is_string() &&
           path->get_string().find_first_not_of('/') == boost::json::string::npos;
  }
};

bool readPath(void* put, jsonmap::detail::TextValue& from, int) {
  boost::json::value path;
  if (!jsonmap::detail::readText(from, path)) return false;
  static_cast<PutText*>(put)->path = std::move(path);
  return true;
}

bool readData(void* put, jsonmap::detail::TextValue& from, int) {
  auto& read = *static_cast<PutText*>(put);
  if (!jsonmap::detail::textIsObject(from)) return jsonmap::detail::readText(from, read.data);
  // Every member is passed over, and so checked, without a value being built; or read as a
  // record of the node's children when it is one.
  read.dataRecordsBy = read.namesTheNode() ? read.childReader : nullptr;
  jsonmap::detail::readTextMembers(from, read.dataText, read.dataMembers, read.dataRecordsBy);
  read.dataIsObject = true;
  return true;
}

// `childReader`: the node's TextRecordFn, or null.
std::shared_ptr<void> readPutText(void* childReader, jsonmap::detail::TextValue& root) {
  static const jsonmap::detail::MemberTable members(
      {{"path", nullptr, &readPath}, {"data", nullptr, &readData}});
  auto put = std::make_shared<PutText>();
  put->childReader = *static_cast<const jsonmap::detail::TextRecordFn*>(childReader);
  jsonmap::detail::fillFromText(members, root, put.get(), 0, &put->event);
  return put;
}

// Whether the object's text may hold a null or an empty object, which a put deletes: told from
// the bytes alone, so a string holding "null" answers yes too.
bool mayHoldAbsentNodes(std::string_view text) {
  if (text.find("null") != std::string_view::npos) return true;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    std::size_t next = at + 1;
    while (next < text.size() && jsonmap::isJsonSpace(text[next]))
      ++next;
    if (next < text.size() && text[next] == '}') return true;
  }
  return false;
}

// The event in a buffer the text parser reads in place, so that what it finds lies in the buffer.
QByteArray paddedEvent(const QByteArray& eventData) {
  if (eventData.capacity() - eventData.size() >= qsizetype(jsonmap::kBodyPadding)) return eventData;
  return jsonmap::paddedBody(eventData);
}

std::shared_ptr<const boost::json::value> putDocument(const boost::json::value* node,
                                                      const QStringList& keys,
                                                      const boost::json::value& written) {
  // The tree lives on the default storage: a part of the event kept in it must not keep the
  // whole event's memory alive (parse.h).
  const boost::json::storage_ptr own;
  boost::json::value current =
      keys.isEmpty() || !node ? boost::json::value() : boost::json::value(*node, own);
  return std::make_shared<const boost::json::value>(
      putValue(std::move(current), keys, boost::json::value(written, own)));
}

// applyPut, asking `nodeDocument` for the node's document only when the event writes below the
// node: a node kept as text is not parsed for an event that replaces it.
template <class NodeDocument>
std::shared_ptr<const boost::json::value> putIntoDocument(NodeDocument nodeDocument,
                                                          const QByteArray& eventData) {
  const auto parsed = jsonmap::parse(eventData);
  const boost::json::object* put = parsed ? parsed->if_object() : nullptr;
  const boost::json::value* path = put ? put->if_contains("path") : nullptr;
  const boost::json::value* written = put ? put->if_contains("data") : nullptr;
  if (!path || !path->is_string() || !written) return nullptr;
  const boost::json::string& pathText = path->get_string();
  const QStringList keys =
      splitPath(QString::fromUtf8(pathText.data(), qsizetype(pathText.size())));
  if (keys.size() > kMaxPathDepth) return nullptr;
  // A put at the node itself replaces its whole value, which is most of the event: the value is
  // kept where the parser built it, saving a copy of the whole tree on every full update.
  if (keys.isEmpty() && !hasAbsentNodes(*written))
    return std::shared_ptr<const boost::json::value>(parsed, written);
  const auto node = keys.isEmpty() ? nullptr : nodeDocument();
  return putDocument(node.get(), keys, *written);
}

// applyPut on either kind of value.
std::optional<NodeValue> applyPutToDocument(const NodeValue& node, const QByteArray& eventData) {
  auto written = putIntoDocument([&node] { return node.toDocument(); }, eventData);
  if (!written) return std::nullopt;
  return NodeValue{std::move(written), nullptr};
}

}  // namespace

QStringList splitPath(const QString& path) {
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString normalizedPath(const QString& path) {
  return splitPath(path).join(QLatin1Char('/'));
}

QString joinPath(const QString& parent, const QString& child) {
  return normalizedPath(parent + QLatin1Char('/') + child);
}

QString lastKey(const QString& path) {
  const QStringList keys = splitPath(path);
  return keys.isEmpty() ? QString() : keys.back();
}

boost::json::value putValue(boost::json::value node, const QStringList& keys,
                            boost::json::value data) {
  return putAt(std::move(node), keys, 0, std::move(data));
}

std::shared_ptr<const boost::json::value> applyPut(const boost::json::value* node,
                                                   const QByteArray& eventData) {
  // Not owned: the caller keeps the node while this runs.
  return putIntoDocument(
      [node] { return std::shared_ptr<const boost::json::value>(std::shared_ptr<void>(), node); },
      eventData);
}

std::optional<NodeValue> applyPutEvent(const NodeValue& node, const QByteArray& eventData,
                                       jsonmap::detail::TextRecordFn childReader) {
  const QByteArray event = paddedEvent(eventData);
  bool gaveUp = false;
  const auto put = std::static_pointer_cast<PutText>(
      jsonmap::detail::mapBodyText(event, &childReader, &readPutText, gaveUp));
  if (gaveUp) return applyPutToDocument(node, eventData);
  const auto& keysRead = put ? put->event.keys : std::vector<std::string>();
  const bool hasData = std::find(keysRead.begin(), keysRead.end(), "data") != keysRead.end();
  if (!put || !put->path || !put->path->is_string() || !hasData) return std::nullopt;
  const boost::json::string& pathText = put->path->get_string();
  const QStringList keys =
      splitPath(QString::fromUtf8(pathText.data(), qsizetype(pathText.size())));
  if (keys.size() > kMaxPathDepth) return std::nullopt;

  if (put->dataIsObject) {
    const std::string_view data = put->dataText;
    const qsizetype begin = data.data() - event.constData();
    if (begin < 0 || begin + qsizetype(data.size()) > event.size()) return std::nullopt;
    if (keys.isEmpty() && !mayHoldAbsentNodes(data))
      return NodeValue{nullptr, std::make_shared<const NodeText>(
                                    event, begin, begin + qsizetype(data.size()),
                                    std::move(put->dataMembers), put->dataRecordsBy)};
    put->data = *NodeText(event, begin, begin + qsizetype(data.size())).document();
  }
  const auto document = keys.isEmpty() ? nullptr : node.toDocument();
  return NodeValue{putDocument(document.get(), keys, put->data), nullptr};
}

std::optional<NodeValue> applyStreamedPut(const NodeValue& node, const QByteArray& eventData,
                                          jsonmap::detail::TextRecordFn childReader) {
  if (eventData.size() < kTextEventMinimum) return applyPutToDocument(node, eventData);
  return applyPutEvent(node, eventData, childReader);
}

std::vector<std::size_t> childOrder(const std::vector<QString>& keys) {
  return orderOfKeys(keys, [](const QString& key) { return key; });
}

std::vector<std::size_t> childOrder(const std::vector<std::string_view>& keys) {
  // Only the keys that are no numbers are compared as text, so only they are converted.
  return orderOfKeys(keys, [](std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
  });
}

std::vector<std::pair<QString, const boost::json::value*>> orderedChildren(
    const boost::json::value& node) {
  std::vector<std::pair<QString, const boost::json::value*>> children;
  if (const auto* members = node.if_object()) {
    std::vector<QString> keys;
    std::vector<const boost::json::value*> values;
    keys.reserve(members->size());
    values.reserve(members->size());
    for (const auto& member : *members) {
      keys.push_back(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())));
      values.push_back(&member.value());
    }
    children.reserve(keys.size());
    for (const std::size_t at : childOrder(keys))
      children.emplace_back(std::move(keys[at]), values[at]);
  } else if (const auto* elements = node.if_array()) {
    children.reserve(elements->size());
    for (std::size_t i = 0; i < elements->size(); ++i)
      children.emplace_back(QString::number(i), &(*elements)[i]);
  }
  return children;
}

}  // namespace svc::realtime
