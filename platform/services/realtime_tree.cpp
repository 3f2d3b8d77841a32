#include "platform/services/realtime_tree.h"

#include <QByteArray>
#include <algorithm>
#include <boost/json/value.hpp>
#include <optional>

#include "platform/json/mapper.h"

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

// A key that is a whole number without a leading zero (up to 18 digits), or nothing.
std::optional<qint64> keyNumber(const QString& key) {
  if (key.isEmpty() || key.size() > 18) return std::nullopt;
  if (key.size() > 1 && key.front() == QLatin1Char('0')) return std::nullopt;
  qint64 number = 0;
  for (const QChar c : key) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    number = number * 10 + (c.unicode() - '0');
  }
  return number;
}

struct OrderedKey {
  std::optional<qint64> number;
  QString key;
  const boost::json::value* value = nullptr;
};

bool keyBefore(const OrderedKey& a, const OrderedKey& b) {
  if (a.number && b.number) return *a.number < *b.number;
  if (a.number || b.number) return bool(a.number);
  return a.key < b.key;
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
  // The tree lives on the default storage: a part of the event kept in it must not keep the
  // whole event's memory alive (parse.h).
  const boost::json::storage_ptr own;
  boost::json::value current =
      keys.isEmpty() || !node ? boost::json::value() : boost::json::value(*node, own);
  return std::make_shared<const boost::json::value>(
      putValue(std::move(current), keys, boost::json::value(*written, own)));
}

std::vector<std::pair<QString, const boost::json::value*>> orderedChildren(
    const boost::json::value& node) {
  std::vector<std::pair<QString, const boost::json::value*>> children;
  if (const auto* members = node.if_object()) {
    // Each key is read as a number once, not at every comparison.
    std::vector<OrderedKey> keys;
    keys.reserve(members->size());
    for (const auto& member : *members) {
      QString key = QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
      keys.push_back({keyNumber(key), std::move(key), &member.value()});
    }
    std::stable_sort(keys.begin(), keys.end(), keyBefore);
    children.reserve(keys.size());
    for (OrderedKey& key : keys)
      children.emplace_back(std::move(key.key), key.value);
  } else if (const auto* elements = node.if_array()) {
    children.reserve(elements->size());
    for (std::size_t i = 0; i < elements->size(); ++i)
      children.emplace_back(QString::number(i), &(*elements)[i]);
  }
  return children;
}

}  // namespace svc::realtime
