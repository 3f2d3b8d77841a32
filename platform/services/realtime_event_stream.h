#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace svc::realtime {

// One event of a text/event-stream: its type ("message" when the stream names none) and its
// data lines joined by line feeds.
struct ServerSentEvent {
  QByteArray type;
  QByteArray data;
};

// Splits a text/event-stream into events as its bytes arrive, in pieces of any size. Lines end
// in CR, LF or CR LF; comment lines and the "id" and "retry" fields are ignored.
class EventStreamParser {
 public:
  static constexpr qsizetype kDefaultMaxEventSize = 16 * 1024 * 1024;

  explicit EventStreamParser(qsizetype maxEventSize = kDefaultMaxEventSize);

  // Appends the events completed by `bytes` to `events`. Answers false once an event grows
  // past the size limit; the parser then stays broken until reset().
  bool feed(QByteArrayView bytes, std::vector<ServerSentEvent>& events);
  void reset();

 private:
  void takeLine(std::vector<ServerSentEvent>& events);

  qsizetype maxEventSize_;
  QByteArray line_;
  QByteArray type_;
  QByteArray data_;
  bool hasData_ = false;
  bool afterCarriageReturn_ = false;
  bool broken_ = false;
};

}  // namespace svc::realtime
