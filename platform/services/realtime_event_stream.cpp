#include "platform/services/realtime_event_stream.h"

#include <algorithm>

namespace svc::realtime {

EventStreamParser::EventStreamParser(qsizetype maxEventSize) : maxEventSize_(maxEventSize) {}

void EventStreamParser::reset() {
  line_.clear();
  type_.clear();
  data_.clear();
  hasData_ = false;
  afterCarriageReturn_ = false;
  broken_ = false;
}

bool EventStreamParser::feed(QByteArrayView bytes, std::vector<ServerSentEvent>& events) {
  if (broken_) return false;
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  // A CR that ended the previous piece may be the first half of a CR LF.
  if (afterCarriageReturn_ && next != end && *next == '\n') ++next;
  afterCarriageReturn_ = false;

  while (next != end) {
    const char* lineEnd = std::find_if(next, end, [](char c) { return c == '\n' || c == '\r'; });
    line_.append(next, lineEnd - next);
    if (line_.size() + data_.size() > maxEventSize_) {
      broken_ = true;
      return false;
    }
    if (lineEnd == end) break;
    takeLine(events);
    next = lineEnd + 1;
    if (*lineEnd == '\r') {
      if (next == end) {
        afterCarriageReturn_ = true;
      } else if (*next == '\n') {
        ++next;
      }
    }
  }
  return true;
}

void EventStreamParser::takeLine(std::vector<ServerSentEvent>& events) {
  const QByteArray line = std::exchange(line_, QByteArray());
  if (line.isEmpty()) {
    if (hasData_) events.push_back({type_.isEmpty() ? QByteArray("message") : type_, data_});
    type_.clear();
    data_.clear();
    hasData_ = false;
    return;
  }
  if (line.startsWith(':')) return;
  const qsizetype colon = line.indexOf(':');
  const QByteArray field = colon < 0 ? line : line.left(colon);
  QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
  if (value.startsWith(' ')) value.remove(0, 1);
  if (field == "event") {
    type_ = value;
  } else if (field == "data") {
    if (hasData_) data_.append('\n');
    data_.append(value);
    hasData_ = true;
  }
}

}  // namespace svc::realtime
