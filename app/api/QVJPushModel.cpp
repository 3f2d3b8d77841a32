/*
 * Picks the record type for a push payload from its "type" string and maps the payload into it.
 */
#include "app/api/QVJPushModel.h"

#include <boost/json/value.hpp>

#include "platform/json/mapper.h"

std::shared_ptr<QVJPushModel> QVJPushModel::modelWithPayload(const boost::json::value& payload) {
  const boost::json::object* object = payload.if_object();
  if (!object) return nullptr;
  const auto found = object->find("type");
  if (found == object->end() || !found->value().is_string()) return nullptr;
  const boost::json::string& type = found->value().get_string();
  // The whole payload is mapped, not a part, because the event's keys sit beside "type".
  if (type == "live_follow") return jsonmap::mapObject<QVJPushProduct>(&payload);
  if (type == "message") return jsonmap::mapObject<QVJPushMessage>(&payload);
  if (type == "subscribe_price") return jsonmap::mapObject<QVJPushRemind>(&payload);
  return nullptr;
}
