#pragma once

#include <boost/json/value.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace broker {

// The keys of a node path "a/b/c"; empty segments are dropped.
std::vector<std::string> splitRealtimePath(std::string_view path);
std::string joinRealtimePath(const std::vector<std::string>& keys, std::size_t from = 0);

// The realtime database's data: one JSON tree. A null or an empty object written to a node
// deletes it, and parents left empty disappear with it. Not thread-safe: the hub guards it.
class RealtimeTree {
 public:
  // A copy of the value at `keys` (null when the node does not exist).
  boost::json::value get(const std::vector<std::string>& keys) const;
  void set(const std::vector<std::string>& keys, boost::json::value value);

 private:
  boost::json::value root_;
};

}  // namespace broker
