#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/net/types.h"
#include "platform/ui/containers/table_view.h"

struct QVWithdraws;

// The stand-alone withdrawal list ("取款记录"), one QVRecordCell per withdrawal, which nothing
// in the app opens (the records screen lists withdrawals). Pull-down asks for page 1 of
// GET "/api/v2/withdraws", the footer for the next by "x-page"; failures show the list's texts.
class QVWithdrawalRecordViewController : public QVViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 70;

  QVWithdrawalRecordViewController();
  ~QVWithdrawalRecordViewController() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  const std::shared_ptr<QVWithdraws>& withdraws() const { return withdraws_; }
  const net::HeaderFields& allHeaderFields() const { return allHeaderFields_; }

  void loadRecordList();
  void loadMore();
  static void showErrorCode(int status);

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

 private:
  enum class Load { Withdraws };

  // The view's bounds less what the navigation bar covers of them.
  QRectF listFrame();

  QVScreenKit kit_{this};
  QVPagedList<QVWithdraws> pages_;
  std::shared_ptr<QVWithdraws> withdraws_;
  net::HeaderFields allHeaderFields_;
  std::weak_ptr<ui::TableView> tableView_;
};
