#pragma once

#include <QStringList>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class Control;
class Switch;
}  // namespace ui

struct QVUserModel;

// The push switches, titled "推送设置" by the settings page: the master "推送开关", then
// "好友私信推送", "好友交易推送" and "报价提醒推送". Each of the three starts from its stored copy
// (QVLoginKeys' switch keys; absent is off), the master on while any of them is.
//
// A switch shows a change only once the service has made it:
// - without the notification permission the HUD says how to allow it, the switch goes back and
//   nothing is sent;
// - otherwise the switch goes back at once and PUT "/api/v2/users/update_switch" asks for all
//   three ("message_switch", "order_switch", "product_switch"; the master's position for all of
//   them when the master was tapped);
// - a success puts the tapped switch in the position asked for (the master also moves the three,
//   one of the three moves the master to "any on") and stores the answer's three switches;
// - a failure shows nothing and changes nothing; a tap while an update is out goes back and sends
//   nothing.
class QVPushSettingViewController : public QVViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  enum SwitchIndex { kTotal = 0, kMessage = 1, kOrder = 2, kProduct = 3 };

  QVPushSettingViewController();
  ~QVPushSettingViewController() override;

  const QStringList& titleArray() const { return titleArray_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  // The switch of a row (SwitchIndex), once the view has loaded.
  const std::shared_ptr<ui::Switch>& switchAt(int index) const;
  bool isUpdating() const { return updating_; }

  void changePushState(ui::Control& sender);

  // Overridden from QVViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

 private:
  std::shared_ptr<ui::Switch> makeSwitch(int index);
  void updateDidSucceed(int tapped, bool requested, const std::shared_ptr<QVUserModel>& result);

  QVScreenKit kit_{this};
  QStringList titleArray_;
  std::shared_ptr<ui::Switch> switches_[4];
  std::weak_ptr<ui::TableView> tableView_;
  bool updating_ = false;
};
