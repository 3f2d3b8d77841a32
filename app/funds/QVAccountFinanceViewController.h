#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/table_view.h"

struct QVPositions;

// The account funds page ("账户资金"): the live figures of the realtime feed's snapshot
// (QVAccountTopCell), rows to the deposit records ("充值记录") and the withdrawal records
// ("取款记录"), and "充值" (the deposit flow); the bar item "取款" opens the withdrawal form
// without a title. Every "QV_Notification_ReloadView" reloads it from the feed's snapshot.
// Appearing links the feed and puts it online; disappearing puts it offline.
class QVAccountFinanceViewController : public QVViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate {
 public:
  QVAccountFinanceViewController();
  ~QVAccountFinanceViewController() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  const std::shared_ptr<QVPositions>& data() const { return data_; }

  void reloadData();
  void gotoRecharge();
  void gotoWithdrawa();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<ui::TableViewCell> recordCell(ui::TableView& tableView, int row);
  std::shared_ptr<ui::TableViewCell> buttonCell(ui::TableView& tableView);

  std::shared_ptr<QVPositions> data_;
  std::weak_ptr<ui::TableView> tableView_;
};
