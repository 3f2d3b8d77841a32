/*
 * Turns realtime HTTP requests into calls on the hub. answerRealtime picks a handler by method and
 * exact path: auth trades a token for a session, unauth gives the session up, and stream opens a
 * reader, with or without one. Refusals and plain answers come back with a null stream, while a
 * successful stream request carries the opened stream beside an empty 200. Nothing is remembered
 * here between requests; sessions and streams live in the hub.
 */
#include "tools/broker/realtime_http.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include "tools/broker/received_request.h"

namespace broker {
namespace {

constexpr char kPrefix[] = "/realtime/";

// The session of "Authorization: Bearer <session>": nothing without the header, "" when the
// header is there but names no session.
std::optional<std::string> bearer(const ReceivedRequest& request) {
  const auto value = request.header("Authorization");
  if (!value) return std::nullopt;
  constexpr std::string_view scheme = "Bearer ";
  // Another scheme ("Basic abc") or "Bearer " with nothing after it gives "" instead of nothing,
  // so stream looks it up as a session and does not treat the caller as anonymous.
  if (value->size() <= scheme.size() ||
      !equalsIgnoringCase(value->substr(0, scheme.size()), scheme))
    return std::string();
  return value->substr(scheme.size());
}

Answer unavailable() {
  return Answer::error(503, "the realtime database is not available");
}

Answer auth(RealtimeHub& hub, const ReceivedRequest& request) {
  if (hub.refusing() || hub.stopping()) return unavailable();
  boost::system::error_code error;
  const boost::json::value body = boost::json::parse(request.body, error);
  // A body that does not parse, is not an object, or has a missing or non-string token falls
  // through to the same 400.
  const boost::json::object* fields = error ? nullptr : body.if_object();
  const boost::json::value* token = fields ? fields->if_contains("token") : nullptr;
  if (!token || !token->is_string()) return Answer::error(400, "a token is required");
  const auto session = hub.signIn(std::string(token->get_string()));
  if (!session) return Answer::error(401, "invalid token");
  return Answer::json(200, boost::json::object{{"uid", session->uid}, {"session", session->id}});
}

Answer unauth(RealtimeHub& hub, const ReceivedRequest& request) {
  if (const auto session = bearer(request); session && !session->empty()) hub.signOut(*session);
  return Answer::json(200, boost::json::object{});
}

RealtimeReply stream(RealtimeHub& hub, const ReceivedRequest& request) {
  if (hub.refusing() || hub.stopping()) return {unavailable(), nullptr};
  const auto session = bearer(request);
  std::optional<std::string> uid;
  if (session) {
    // An unknown session is refused even for a node anyone may read. Without the header uid stays
    // empty and mayRead decides.
    uid = hub.uidOfSession(*session);
    if (!uid) return {Answer::error(401, "invalid session"), nullptr};
  }
  const auto path = request.queryValue("path");
  if (!path) return {Answer::error(400, "a path is required"), nullptr};
  if (!RealtimeHub::mayRead(splitRealtimePath(*path), uid))
    return {Answer::error(403, "permission denied"), nullptr};
  auto opened = hub.openStream(*path, session, request.remoteAddress);
  if (!opened) return {Answer::error(429, "too many streams from this address"), nullptr};
  return {Answer::empty(200), std::move(opened)};
}

}  // namespace

bool isRealtimePath(const std::string& path) {
  return path.rfind(kPrefix, 0) == 0;
}

RealtimeReply answerRealtime(RealtimeHub& hub, const ReceivedRequest& request) {
  if (request.method == "POST" && request.path == "/realtime/auth")
    return {auth(hub, request), nullptr};
  if (request.method == "POST" && request.path == "/realtime/unauth")
    return {unauth(hub, request), nullptr};
  if (request.method == "GET" && request.path == "/realtime/stream") return stream(hub, request);
  return {Answer::notFound(), nullptr};
}

}  // namespace broker
