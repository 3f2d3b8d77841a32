// Feeds arbitrary bytes, split in two at an arbitrary place, through the event-stream parser
// and writes every event into a node the way the realtime client does, then walks the node's
// children. Nothing may crash, a written node never holds an empty object, and the events read from
// their text give the node and the children the document path gives, refusing the same ones.
#include <QByteArray>
#include <boost/json/value.hpp>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/services/realtime_event_stream.h"
#include "platform/services/realtime_node.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/services/realtime_tree.h"

namespace {

bool holdsEmptyObject(const boost::json::value& value) {
  if (const auto* members = value.if_object()) {
    if (members->empty()) return true;
    for (const auto& member : *members) {
      if (member.value().is_null() || holdsEmptyObject(member.value())) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) % (bytes.size() + 1);

  svc::realtime::EventStreamParser parser(4096);
  std::vector<svc::realtime::ServerSentEvent> events;
  if (parser.feed(QByteArrayView(bytes).first(cut), events)) {
    parser.feed(QByteArrayView(bytes).sliced(cut), events);
  }

  std::shared_ptr<const boost::json::value> node;
  svc::realtime::NodeValue fromText;
  for (const auto& event : events) {
    auto next = svc::realtime::applyPut(node.get(), event.data);
    auto nextFromText = svc::realtime::applyPutEvent(fromText, event.data);
    if (bool(next) != bool(nextFromText)) std::abort();
    if (!next) continue;
    node = std::move(next);
    fromText = std::move(*nextFromText);
    if (*fromText.toDocument() != *node) std::abort();
    if (fromText.text) {
      // The children's keys and texts, where the check found them, are the document's children.
      const auto children =
          svc::RealtimeSnapshot::withText(QStringLiteral("x"), fromText.text).children();
      const auto expected = svc::RealtimeSnapshot(QStringLiteral("x"), node).children();
      if (children.size() != expected.size()) std::abort();
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].key() != expected[i].key() ||
            *children[i].valueInExportFormat() != *expected[i].valueInExportFormat())
          std::abort();
      }
    }
  }
  if (node) {
    if (holdsEmptyObject(*node)) std::abort();
    const svc::RealtimeSnapshot snapshot(QStringLiteral("x"), node);
    if (snapshot.children().size() != snapshot.childrenCount()) std::abort();
  }
  return 0;
}
