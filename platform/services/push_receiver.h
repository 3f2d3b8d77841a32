#pragma once

#include <boost/json/object.hpp>
#include <functional>

#include "platform/services/push.h"

namespace svc {

// A notification as the notification centre hands it over.
struct PushNotification {
  boost::json::object userInfo;  // the payload
  bool remoteTrigger = true;     // it came as a remote push (not a local notification)
};

// The app's side of remote notifications: the application's two delivery callbacks and the
// notification centre's two callbacks (system version 10 and later). Every callback runs on
// the main thread; a completion may run at once or later, and once.
class PushReceiver {
 public:
  virtual ~PushReceiver() = default;

  // The older delivery callback.
  virtual void didReceiveRemoteNotification(const boost::json::object& userInfo) = 0;
  // Delivery with a fetch completion.
  virtual void didReceiveRemoteNotification(const boost::json::object& userInfo,
                                            std::function<void(PushFetchResult)> completion) = 0;
  // A notification arriving while the app is in front; the completion says how to show it.
  virtual void willPresentNotification(const PushNotification& notification,
                                       std::function<void(PushOptions)> completion) = 0;
  // The user opened a notification.
  virtual void didReceiveNotificationResponse(const PushNotification& notification,
                                              std::function<void()> completion) = 0;
};

}  // namespace svc
