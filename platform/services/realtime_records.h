#pragma once

// Records read from a realtime snapshot (platform/json/mapper.h): straight from the event's text
// when the snapshot keeps its value as text (realtime_node.h), else from its document. Either way
// the records are those jsonmap::mapObject gives for valueInExportFormat().

#include <QByteArray>
#include <boost/describe/class.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/json/mapper.h"
#include "platform/services/realtime_node.h"
#include "platform/services/realtime_snapshot.h"

namespace svc {
namespace realtime::detail {

template <class T>
struct RecordList {
  std::vector<std::shared_ptr<T>> records;
  BOOST_DESCRIBE_CLASS(RecordList, (), (records), (), ())
};

// A T read from an object of a node's text as RecordList<T> reads each of its records.
template <class T>
std::shared_ptr<void> readChildRecord(jsonmap::detail::TextValue& object) {
  return jsonmap::detail::mapAt<T>(object, 2);
}

// The object `{"records":[…]}` around the children's texts that are objects, in child order.
QByteArray recordListText(const std::vector<NodeText::Child>& children);
// The object of the members whose keys `takes` answers true for, as written in the text.
QByteArray membersText(const std::vector<NodeText::Child>& children,
                       bool (*takes)(std::string_view key));
bool isObjectText(const NodeText& text);

}  // namespace realtime::detail

// A T from the snapshot's value; null when the value is not an object.
template <class T>
std::shared_ptr<T> mapSnapshot(const RealtimeSnapshot& snapshot) {
  const auto& text = snapshot.valueText();
  if (!text) return jsonmap::mapObject<T>(snapshot.valueInExportFormat().get());
  const auto* children = text->children();
  // A record that reacts to its keys may look at any of them: it reads the whole text.
  if (!children || jsonmap::readsEveryKey<T> || !realtime::detail::isObjectText(*text))
    return jsonmap::mapBody<T>(text->paddedText());
  // The other members were checked with the event and no member takes them: they are left out.
  return jsonmap::mapBody<T>(realtime::detail::membersText(*children, &jsonmap::takesKey<T>));
}

// mapSnapshot of every child, in the order of children(), read in one pass over the text. The
// node's holder learns it (childRecordReading): its next value read from an event's text has its
// children read as Ts while the event is checked, and the first to ask for them takes those.
template <class T>
std::vector<std::shared_ptr<T>> mapChildren(const RealtimeSnapshot& snapshot) {
  constexpr jsonmap::detail::TextRecordFn read = &realtime::detail::readChildRecord<T>;
  if (const auto& reading = snapshot.childRecordReading()) reading->read = read;
  std::vector<std::shared_ptr<T>> records;
  const auto& text = snapshot.valueText();
  const auto* children = text ? text->children() : nullptr;
  if (children) {
    if (auto taken = text->takeChildRecords(read)) {
      records.reserve(taken->size());
      for (auto& record : *taken)
        records.push_back(std::static_pointer_cast<T>(std::move(record)));
      return records;
    }
  }
  const auto list = children ? jsonmap::mapBody<realtime::detail::RecordList<T>>(
                                   realtime::detail::recordListText(*children))
                             : nullptr;
  if (list) {
    records.reserve(children->size());
    auto next = list->records.begin();
    for (const auto& child : *children) {
      const bool object = realtime::detail::isObjectText(*child.value);
      records.push_back(object && next != list->records.end() ? std::move(*next++) : nullptr);
    }
    return records;
  }
  const auto all = snapshot.children();
  records.reserve(all.size());
  for (const RealtimeSnapshot& child : all)
    records.push_back(jsonmap::mapObject<T>(child.valueInExportFormat().get()));
  return records;
}

}  // namespace svc
