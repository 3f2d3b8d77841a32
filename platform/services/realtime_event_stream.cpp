#include "platform/services/realtime_event_stream.h"

#include <cstring>

#include "platform/json/parse.h"

namespace svc::realtime {
namespace {

// The first CR or LF in [from, end), or end. An event's data is one long line: memchr crosses it
// many bytes at a time.
const char* lineEndIn(const char* from, const char* end) {
  const auto size = std::size_t(end - from);
  const auto* feed = static_cast<const char*>(std::memchr(from, '\n', size));
  const char* until = feed ? feed : end;
  const auto* carriageReturn =
      static_cast<const char*>(std::memchr(from, '\r', std::size_t(until - from)));
  return carriageReturn ? carriageReturn : until;
}

}  // namespace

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
    const char* lineEnd = lineEndIn(next, end);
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
  const QByteArrayView field = colon < 0 ? QByteArrayView(line) : QByteArrayView(line).first(colon);
  QByteArrayView value = colon < 0 ? QByteArrayView() : QByteArrayView(line).sliced(colon + 1);
  if (value.startsWith(' ')) value = value.sliced(1);
  if (field == "event") {
    type_ = value.toByteArray();
  } else if (field == "data") {
    // Room past the end lets the JSON parser read the event where it lies (parse.h).
    data_.reserve(data_.size() + 1 + value.size() + qsizetype(jsonmap::kBodyPadding));
    if (hasData_) data_.append('\n');
    data_.append(value);
    hasData_ = true;
  }
}

}  // namespace svc::realtime
