#pragma once

#include <memory>
#include <string>

#include "tools/broker/answer.h"
#include "tools/broker/realtime_hub.h"

namespace broker {

struct ReceivedRequest;

// The realtime database's endpoints (the wire protocol is in docs/ARCHITECTURE.md):
//   POST /realtime/auth    {"token": t}  → 200 {"uid": u, "session": s} | 401
//   POST /realtime/unauth  with "Authorization: Bearer s"  → 200 {}
//   GET  /realtime/stream?path=p  [with "Authorization: Bearer s"]
//        → 200 text/event-stream: "put" {"path": "/", "data": value}, then one "put" per
//          change {"path": "/sub/path", "data": new value or null}, comments as keep-alives
//        | 401 unknown session | 403 not readable | 429 the address holds its most streams
//        | 503 refusing
bool isRealtimePath(const std::string& path);

struct RealtimeReply {
  Answer answer;
  std::shared_ptr<RealtimeHub::Stream> stream;  // set: serve this stream instead of `answer`
};

RealtimeReply answerRealtime(RealtimeHub& hub, const ReceivedRequest& request);

}  // namespace broker
