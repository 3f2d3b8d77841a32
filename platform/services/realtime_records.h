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

// mapSnapshot of every child, in the order of children(), read in one pass over the text.
template <class T>
std::vector<std::shared_ptr<T>> mapChildren(const RealtimeSnapshot& snapshot) {
  std::vector<std::shared_ptr<T>> records;
  const auto& text = snapshot.valueText();
  const auto* children = text ? text->children() : nullptr;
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
