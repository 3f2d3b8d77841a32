/*
 * Presents a node's value, held either as a parsed document or as JSON text, behind one set of
 * accessors. Text answers directly where it can, and is otherwise turned into a document through
 * valueInExportFormat(). Child snapshots share the parent's document, or stay text when the
 * parent's text lists its children.
 */
#include "platform/services/realtime_snapshot.h"

#include <boost/json/value.hpp>

#include "platform/services/realtime_node.h"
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

RealtimeSnapshot::RealtimeSnapshot(TextValue, QString key,
                                   std::shared_ptr<const realtime::NodeText> text)
    : key_(std::move(key)), text_(std::move(text)) {}

RealtimeSnapshot RealtimeSnapshot::withText(QString key,
                                            std::shared_ptr<const realtime::NodeText> text) {
  return RealtimeSnapshot(TextValue{}, std::move(key), std::move(text));
}

// The reading belongs to this one snapshot: those made by children() are built without it.
RealtimeSnapshot RealtimeSnapshot::withChildRecordReading(
    std::shared_ptr<realtime::ChildRecordReading> reading) const {
  RealtimeSnapshot snapshot = *this;
  snapshot.childRecordReading_ = std::move(reading);
  return snapshot;
}

std::shared_ptr<const boost::json::value> RealtimeSnapshot::valueInExportFormat() const {
  if (!text_) return value_;
  // A null document becomes JSON null here, so that callers can dereference the result without a
  // check.
  auto document = text_->document();
  return document ? std::move(document) : absentValue();
}

bool RealtimeSnapshot::exists() const {
  // A text value holds no nulls (realtime_node.h).
  return text_ || !value_->is_null();
}

std::vector<RealtimeSnapshot> RealtimeSnapshot::children() const {
  std::vector<RealtimeSnapshot> snapshots;
  if (text_) {
    if (const auto* children = text_->children()) {
      snapshots.reserve(children->size());
      for (const auto& child : *children)
        snapshots.push_back(withText(child.key(), child.value));
      return snapshots;
    }
  }
  // Reached for documents and for text whose children() gives null. The array [7,null] yields
  // children "0" and "1", the second with exists() false.
  const auto value = valueInExportFormat();
  const auto children = realtime::orderedChildren(*value);
  snapshots.reserve(children.size());
  for (const auto& [key, child] : children) {
    // Shares ownership of the parent's value, which never changes.
    snapshots.emplace_back(key, std::shared_ptr<const boost::json::value>(value, child));
  }
  return snapshots;
}

// Counts without building or sorting snapshots, yet agrees with children().size(): null array
// elements count too, and a scalar gives 0.
std::size_t RealtimeSnapshot::childrenCount() const {
  if (text_) {
    if (const auto* children = text_->children()) return children->size();
  }
  const auto value = valueInExportFormat();
  if (const auto* members = value->if_object()) return members->size();
  if (const auto* elements = value->if_array()) return elements->size();
  return 0;
}

}  // namespace svc
