#pragma once

#include <boost/json/fwd.hpp>
#include <memory>

#include "app/api/QVMessage.h"
#include "app/api/QVOrder.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/core/QVModel.h"

// The remote-notification payloads. A payload is one JSON object: the standard "aps" part and
// the event's own keys side by side at the top level. "type" names the event and so the record.

// The part the system shows.
struct QVJPushAPS : QVModel {
  std::optional<QString> alert;
  std::optional<qint64> badge;
  std::optional<QString> sound;
};
BOOST_DESCRIBE_STRUCT(QVJPushAPS, (QVModel), (alert, badge, sound))

// The head of every payload.
struct QVJPushModel : QVModel {
  std::optional<QString> type;     // "live_follow", "subscribe_price" or "message"
  std::optional<qint64> _j_msgid;  // added by the push service
  std::shared_ptr<QVJPushAPS> aps;
  // The application's state when the payload was handled (0 active, 1 inactive, 2 background);
  // set by the receiver, never read from the payload.
  int applicationState = 0;

  // The record of the payload's "type" ("live_follow", "message", "subscribe_price", compared
  // exactly) filled from the whole payload; null for any other type, none, or a payload that is
  // not an object.
  static std::shared_ptr<QVJPushModel> modelWithPayload(const boost::json::value& payload);
};
BOOST_DESCRIBE_STRUCT(QVJPushModel, (QVModel), (type, _j_msgid, aps))

// "live_follow": a followed master traded.
struct QVJPushProduct : QVJPushModel {
  std::shared_ptr<QVUser> user;  // the master
  std::shared_ptr<QVProduct> product;
  std::shared_ptr<QVOrder> order;
};
BOOST_DESCRIBE_STRUCT(QVJPushProduct, (QVJPushModel), (user, product, order))

// "subscribe_price": a price alert fired.
struct QVJPushRemind : QVJPushModel {
  std::shared_ptr<QVProduct> product;
};
BOOST_DESCRIBE_STRUCT(QVJPushRemind, (QVJPushModel), (product))

// "message": a private message arrived.
struct QVJPushMessage : QVJPushModel {
  std::shared_ptr<QVMessage> message;  // its sender is the other party of the conversation
  std::shared_ptr<QVUser> sender;
};
BOOST_DESCRIBE_STRUCT(QVJPushMessage, (QVJPushModel), (message, sender))
