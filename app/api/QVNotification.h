#pragma once

#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// A notice of the message centre (the notification record; the plain name belongs to the app's
// notification declarations of QVNotification.h): category 0 a system notice, 1 a price-alert
// notice, whose `notificationable_id` is the id of the product the alert watched.
struct QVNotificationRecord : QVModel {
  std::optional<qint64> id;
  std::optional<QString> content;
  bool read = false;
  std::optional<QString> created_at;  // a server time stamp
  std::optional<qint64> category;
  std::optional<QString> category_name;
  std::optional<QString> notificationable_type;
  std::optional<qint64> notificationable_id;
};
BOOST_DESCRIBE_STRUCT(QVNotificationRecord, (QVModel),
                      (id, content, read, created_at, category, category_name,
                       notificationable_type, notificationable_id))

struct QVNotifications : QVModel {
  std::vector<std::shared_ptr<QVNotificationRecord>> notifications;
};
BOOST_DESCRIBE_STRUCT(QVNotifications, (QVModel), (notifications))
