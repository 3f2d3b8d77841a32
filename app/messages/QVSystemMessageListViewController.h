#pragma once

#include <memory>
#include <vector>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/messages/QVMessageLists.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class AlertView;
}

struct QVNotificationRecord;
struct QVNotifications;

// The system notices (category 0), twenty to a page, newest first as the server lists them,
// which the message centre opens ("系统消息"). It loads when it loads and on reloadView
// (pull-down and the notification-centre pager); the footer loads the next page while a page
// brought 10 or more notices and the paging headers say more remain. Nothing held: "还没有通知
// 哦!". Failures show their status's text. Choosing a notice shows its whole text in the alert
// "系统消息" with "确认", which replaces an alert still shown.
class QVSystemMessageListViewController : public ui::ViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
 public:
  QVSystemMessageListViewController();
  ~QVSystemMessageListViewController() override;

  void reloadView();
  void loadNewData();
  void loadMoreData();

  const std::vector<std::shared_ptr<QVNotificationRecord>>& notificationsArr() const {
    return notices_;
  }
  std::shared_ptr<ui::TableView> tableView() const { return views_.table; }
  std::shared_ptr<ui::Label> noDataLabel() const { return views_.noData; }
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Notices };

  QVScreenKit kit_{this};
  QVPagedList<QVNotifications> list_;
  std::vector<std::shared_ptr<QVNotificationRecord>> notices_;
  QVMessageLists::Views views_;
  std::shared_ptr<ui::AlertView> alertView_;
};
