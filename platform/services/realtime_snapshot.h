#pragma once

#include <QString>
#include <boost/json/fwd.hpp>
#include <memory>
#include <vector>

namespace svc {

// The value of one realtime-database node at one moment. A snapshot never changes; copies are
// cheap and share the value.
class RealtimeSnapshot {
 public:
  // `value` null: the node does not exist.
  RealtimeSnapshot(QString key, std::shared_ptr<const boost::json::value> value);

  // The node's last key; "" for the root.
  const QString& key() const { return key_; }
  // The node's value as JSON; JSON null when the node does not exist. Never a null pointer.
  std::shared_ptr<const boost::json::value> valueInExportFormat() const { return value_; }
  bool exists() const;

  // One snapshot per child node in key order (whole-number keys first, by number, then the
  // others); none for a scalar or absent node.
  std::vector<RealtimeSnapshot> children() const;
  std::size_t childrenCount() const;

 private:
  QString key_;
  std::shared_ptr<const boost::json::value> value_;
};

}  // namespace svc
