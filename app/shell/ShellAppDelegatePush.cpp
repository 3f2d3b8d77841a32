// Remote notifications. Which callback does what ("remote": only for a remote-push trigger):
//
// | callback                   | unread +1 | handed to push | badge to 0 | routed |
// |----------------------------|-----------|----------------|------------|--------|
// | older delivery             | no        | yes            | no         | no     |
// | delivery with fetch        | yes       | yes            | no         | yes    |
// | will present (version 10+) | remote    | remote         | no         | no     |
// | opened (version 10+)       | no        | remote         | remote     | remote |

#include <boost/json/value.hpp>

#include "app/api/QVJPushModel.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVAppNotifications.h"
#include "app/shell/ShellAppDelegate.h"
#include "platform/services/push.h"
#include "platform/ui/views/application.h"

void ShellAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    const QByteArray& deviceToken) {
  svc::Push::shared().registerDeviceToken(deviceToken);
}

void ShellAppDelegate::didReceiveRemoteNotification(const boost::json::object& userInfo) {
  svc::Push::shared().handleRemoteNotification(userInfo);
}

void ShellAppDelegate::didReceiveRemoteNotification(
    const boost::json::object& userInfo, std::function<void(svc::PushFetchResult)> completion) {
  MsgCalculate::updateMessageCount(1);
  svc::Push::shared().handleRemoteNotification(userInfo);
  noticationHandleWithUserInfor(userInfo);
  // Nothing was fetched for the notification.
  if (completion) completion(svc::PushFetchResult::NoData);
}

void ShellAppDelegate::willPresentNotification(const svc::PushNotification& notification,
                                               std::function<void(svc::PushOptions)> completion) {
  if (notification.remoteTrigger) {
    MsgCalculate::updateMessageCount(1);
    svc::Push::shared().handleRemoteNotification(notification.userInfo);
  }
  if (completion)
    completion(svc::PushOption::Badge | svc::PushOption::Sound | svc::PushOption::Alert);
}

void ShellAppDelegate::didReceiveNotificationResponse(const svc::PushNotification& notification,
                                                      std::function<void()> completion) {
  if (notification.remoteTrigger) {
    clearBadgeValue();
    svc::Push::shared().handleRemoteNotification(notification.userInfo);
    noticationHandleWithUserInfor(notification.userInfo);
  }
  if (completion) completion();
}

void ShellAppDelegate::noticationHandleWithUserInfor(const boost::json::object& payload) {
  const auto model = QVJPushModel::modelWithPayload(boost::json::value(payload));
  if (!model) return;
  model->applicationState = static_cast<int>(ui::Application::shared().applicationState());
  if (std::dynamic_pointer_cast<QVJPushMessage>(model))
    QVNotify::post(QVNotes::ReloadRankMessageVC, model.get(), model);
  else
    QVNotify::post(QVNotes::PopMarktDetail, model.get(), model);
}
