/*
 * Holds one JSON tree and converts slash-separated paths to the key lists that address it. Reads
 * walk down and copy the node; writes recurse to it and clear emptied parents on the way back.
 * Outside arrays, no stored member is null or an empty object, so a missing node and a deleted one
 * read alike.
 */
#include "tools/broker/realtime_tree.h"

#include <boost/json/object.hpp>

namespace broker {
namespace {

void prune(boost::json::value& value) {
  if (!value.is_object()) return;
  boost::json::object& members = value.get_object();
  for (auto it = members.begin(); it != members.end();) {
    prune(it->value());
    // erase returns the iterator to continue from, so only the other branch advances.
    it = it->value().is_null() ? members.erase(it) : std::next(it);
  }
  if (members.empty()) value = nullptr;
}

void setAt(boost::json::value& node, const std::vector<std::string>& keys, std::size_t depth,
           boost::json::value& value) {
  if (depth == keys.size()) {
    prune(value);
    node = std::move(value);
    return;
  }
  // A scalar or array in the way is replaced: writing 1 to "a/b" while "a" is 5 leaves "a" as
  // {"b": 1}.
  if (!node.is_object()) node = boost::json::object();
  boost::json::object& members = node.get_object();
  // Indexing inserts a null member for a missing key; it is erased below if the write left it
  // null.
  boost::json::value& child = members[keys[depth]];
  setAt(child, keys, depth + 1, value);
  if (child.is_null()) members.erase(keys[depth]);
  if (members.empty()) node = nullptr;
}

}  // namespace

std::vector<std::string> splitRealtimePath(std::string_view path) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  // "/a//b/" gives "a" and "b"; "" and "/" give no keys, which means the root.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) keys.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return keys;
}

std::string joinRealtimePath(const std::vector<std::string>& keys, std::size_t from) {
  std::string path;
  for (std::size_t i = from; i < keys.size(); ++i) {
    if (!path.empty()) path += '/';
    path += keys[i];
  }
  return path;
}

boost::json::value RealtimeTree::get(const std::vector<std::string>& keys) const {
  const boost::json::value* node = &root_;
  for (const std::string& key : keys) {
    const boost::json::object* members = node->if_object();
    node = members ? members->if_contains(key) : nullptr;
    if (!node) return nullptr;
  }
  return *node;
}

void RealtimeTree::set(const std::vector<std::string>& keys, boost::json::value value) {
  setAt(root_, keys, 0, value);
}

}  // namespace broker
