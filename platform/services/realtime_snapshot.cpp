#include "platform/services/realtime_snapshot.h"

#include <boost/json/value.hpp>

#include "platform/services/realtime_tree.h"

namespace svc {
namespace {

const std::shared_ptr<const boost::json::value>& absentValue() {
  static const auto value = std::make_shared<const boost::json::value>(nullptr);
  return value;
}

}  // namespace

RealtimeSnapshot::RealtimeSnapshot(QString key, std::shared_ptr<const boost::json::value> value)
    : key_(std::move(key)), value_(value ? std::move(value) : absentValue()) {}

bool RealtimeSnapshot::exists() const {
  return !value_->is_null();
}

std::vector<RealtimeSnapshot> RealtimeSnapshot::children() const {
  std::vector<RealtimeSnapshot> snapshots;
  const auto children = realtime::orderedChildren(*value_);
  snapshots.reserve(children.size());
  for (const auto& [key, value] : children) {
    // Shares ownership of the parent's value, which never changes.
    snapshots.emplace_back(key, std::shared_ptr<const boost::json::value>(value_, value));
  }
  return snapshots;
}

std::size_t RealtimeSnapshot::childrenCount() const {
  if (const auto* members = value_->if_object()) return members->size();
  if (const auto* elements = value_->if_array()) return elements->size();
  return 0;
}

}  // namespace svc
