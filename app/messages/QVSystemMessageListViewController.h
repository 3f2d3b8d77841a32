#pragma once

#include <memory>
#include <vector>

#include "app/api/QVNotification.h"
#include "app/messages/QVMessagePagedList.h"

namespace ui {
class AlertView;
}

// The system notices (category 0), twenty to a page, newest first as the server lists them,
// which the message centre opens ("系统消息"). It loads when it loads and on reloadView
// (pull-down and the notification-centre pager); the footer loads the next page while a page
// brought 10 or more notices and the paging headers say more remain. Nothing held: "还没有通知
// 哦!". Failures show their status's text. Choosing a notice shows its whole text in the alert
// "系统消息" with "确认", which replaces an alert still shown.
class QVSystemMessageListViewController
    : public QVMessagePagedList<QVNotifications, QVNotificationRecord> {
 public:
  QVSystemMessageListViewController();
  ~QVSystemMessageListViewController() override;

  const std::vector<std::shared_ptr<QVNotificationRecord>>& notificationsArr() const {
    return rows_;
  }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  // Overridden from ui::TableViewDataSource:
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<ui::AlertView> alertView_;
};
