#pragma once

#include <boost/json/fwd.hpp>
#include <string>

#include "tools/broker/realtime_http.h"

namespace broker {

class Store;
struct ReceivedRequest;

// The push network's relay: the remote notifications sent to an alias (a user id), served as
// an event stream of the realtime database's kind from a hub of their own.
//   GET /push/<alias>  with "X-Access-Token" of the account whose user id is the alias
//        → 200 text/event-stream: a "put" {"path": "/", "data": the last notification kept or
//          null}, then one "put" per notification {"path": "/", "data": {"n": its number,
//          "payload": the notification}}, comments as keep-alives
//        | 401 no valid token | 403 another user's alias | 429 the address holds its most
//          streams | 503 the hub stops
bool isPushPath(const std::string& path);

// Answers the stream request; `store` under the server's lock.
RealtimeReply answerPush(RealtimeHub& pushes, Store& store, const ReceivedRequest& request);

// Hands `payload` to the streams of `alias`; `number` tells notifications apart.
void publishPush(RealtimeHub& pushes, const std::string& alias, long long number,
                 const boost::json::object& payload);

}  // namespace broker
