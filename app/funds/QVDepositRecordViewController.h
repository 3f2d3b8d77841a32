#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

struct QVDeposits;
struct QVWithdraws;

// One page of the records screen: the deposits (20 a page, newest first) or the withdrawals
// (5 a page) in one state, or in all when `type` is 0. Each record is a QVPayRecordCell
// followed by a 10-point separator row. Pull-down reloads page 1, the footer loads the next
// while "x-page" is below "x-total-pages"; only the latest first page counts. Failures show
// the records' texts (the deposit texts on both kinds). A tap opens the order detail, but not
// for a record cancelled (2), a deposit closed (4) or a withdrawal refused (5).
class QVDepositRecordViewController : public QVViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr double kSeparatorHeight = 10;

  QVDepositRecordViewController();
  ~QVDepositRecordViewController() override;

  qint64 recordType() const { return recordType_; }
  // Builds the list and starts the header's refreshing.
  void setRecordType(qint64 recordType);
  qint64 type() const { return type_; }
  void setType(qint64 type) { type_ = type; }

  const std::shared_ptr<QVDeposits>& deposits() const { return deposits_; }
  const std::shared_ptr<QVWithdraws>& withdraws() const { return withdraws_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  int recordCount() const;

  // Asks for page 1 again (the list's own "reloadView"; the base screen's operation of that name
  // makes its placeholder).
  void reloadRecords();
  void refreshRecord();
  void loadMoreRecord();
  // The tap rule of the record row at `row`.
  void openRecordAtRow(int row);
  static void showErrorCode(int status);

  // Overridden from QVViewController:
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Deposits, Withdraws };

  void configView();
  void configRefresh();
  void showDeposits(std::shared_ptr<QVDeposits> page, bool first);
  void showWithdraws(std::shared_ptr<QVWithdraws> page, bool first);
  void pageArrived(bool more);
  std::optional<qint64> statusFilter() const;
  std::shared_ptr<ui::TableViewCell> separatorCell(ui::TableView& tableView);

  QVScreenKit kit_{this};
  qint64 recordType_ = -1;
  qint64 type_ = 0;
  QVPagedList<QVDeposits> depositPages_;
  QVPagedList<QVWithdraws> withdrawPages_;
  std::shared_ptr<QVDeposits> deposits_;
  std::shared_ptr<QVWithdraws> withdraws_;
  std::weak_ptr<ui::TableView> tableView_;
};
