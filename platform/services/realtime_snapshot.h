#pragma once

#include <QString>
#include <boost/json/fwd.hpp>
#include <memory>
#include <vector>

namespace svc {

namespace realtime {
class NodeText;
struct ChildRecordReading;
}  // namespace realtime

// The value of one realtime-database node at one moment. A snapshot never changes; copies are
// cheap and share the value.
class RealtimeSnapshot {
 public:
  // `value` null: the node does not exist.
  RealtimeSnapshot(QString key, std::shared_ptr<const boost::json::value> value);
  // A value kept as the JSON text an event carried (realtime_node.h); `text` is never null.
  static RealtimeSnapshot withText(QString key, std::shared_ptr<const realtime::NodeText> text);

  // The node's last key; "" for the root.
  const QString& key() const { return key_; }
  // The node's value as JSON; JSON null when the node does not exist. Never a null pointer. A
  // value kept as text is parsed the first time it is asked for.
  std::shared_ptr<const boost::json::value> valueInExportFormat() const;
  // The text the value is kept as, when it is; null when it is a document. Records read from it
  // straight (realtime_records.h) are those valueInExportFormat() would give.
  const std::shared_ptr<const realtime::NodeText>& valueText() const { return text_; }
  bool exists() const;

  // One snapshot per child node in key order (whole-number keys first, by number, then the
  // others); none for a scalar or absent node.
  std::vector<RealtimeSnapshot> children() const;
  std::size_t childrenCount() const;

  // Where the node's holder learns how its children are read as records (realtime_node.h);
  // null for a snapshot that has none.
  const std::shared_ptr<realtime::ChildRecordReading>& childRecordReading() const {
    return childRecordReading_;
  }
  // This snapshot with `reading` for childRecordReading().
  RealtimeSnapshot withChildRecordReading(
      std::shared_ptr<realtime::ChildRecordReading> reading) const;

 private:
  struct TextValue {};
  RealtimeSnapshot(TextValue, QString key, std::shared_ptr<const realtime::NodeText> text);

  QString key_;
  std::shared_ptr<const boost::json::value> value_;  // null when the value is text
  std::shared_ptr<const realtime::NodeText> text_;
  std::shared_ptr<realtime::ChildRecordReading> childRecordReading_;
};

}  // namespace svc
