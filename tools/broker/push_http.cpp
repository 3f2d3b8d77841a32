/*
 * Serves one user's notifications as a stream and feeds them in through the same hub. A request
 * passes path, hub state, sign-in and ownership checks in that order before a stream is opened,
 * and the first failure decides the status.
 */
#include "tools/broker/push_http.h"

#include <boost/json/object.hpp>

#include "tools/broker/received_request.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

constexpr char kPrefix[] = "/push/";

}  // namespace

bool isPushPath(const std::string& path) {
  return path.rfind(kPrefix, 0) == 0;
}

RealtimeReply answerPush(RealtimeHub& pushes, Store& store, const ReceivedRequest& request) {
  if (request.method != "GET") return {Answer::notFound(), nullptr};
  // Relies on isPushPath() having accepted the path; sizeof counts the terminating zero, hence the
  // minus one.
  const std::string alias = request.path.substr(sizeof kPrefix - 1);
  if (alias.empty() || alias.find('/') != std::string::npos) return {Answer::notFound(), nullptr};
  if (pushes.stopping()) return {Answer::error(503, "the push relay is not available"), nullptr};
  const auto signIn = store.signInOf(request);
  if (!signIn) return {Answer::error(401, "unauthorized"), nullptr};
  // The alias must match the id's decimal text exactly, so "007" is refused for user 7.
  if (alias != std::to_string(signIn->user.id))
    return {Answer::error(403, "another user's notifications"), nullptr};
  auto stream = pushes.openStream(alias, std::nullopt, request.remoteAddress);
  if (!stream) return {Answer::error(429, "too many streams from this address"), nullptr};
  return {Answer::empty(200), std::move(stream)};
}

void publishPush(RealtimeHub& pushes, const std::string& alias, long long number,
                 const boost::json::object& payload) {
  pushes.set(alias, boost::json::object{{"n", number}, {"payload", payload}});
}

}  // namespace broker
