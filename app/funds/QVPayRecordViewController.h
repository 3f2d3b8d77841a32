#pragma once

#include <memory>
#include <vector>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "app/trading/QVTradingTabPage.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVAccountTransaction;
struct QVAccountTransactions;

// The trading tab's page "资金": the account's fund transactions under "金额", "类型" and
// "状态", twenty a page. It loads page 1 when its view loads and whenever the tab shows it
// again; the footer loads the next page, and a page of fewer than twenty rows is the last (the
// paging headers are not read). A page moves on only once it loaded; a failure shows
// "请求失败!" and keeps the rows.
class QVPayRecordViewController : public ui::ViewController,
                                  public QVTradingTabPage,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr qint64 kPerPage = 20;
  static constexpr double kHeaderHeight = 39;

  QVPayRecordViewController();
  ~QVPayRecordViewController() override;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<QVAccountTransaction>>& rows() const { return rows_; }

  void refresh();
  void loadMore();

  // Overridden from QVTradingTabPage:
  void beginRefreshing() override;

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;

 private:
  enum class Load { Transactions };

  void showPage(std::shared_ptr<QVAccountTransactions> page, bool first);

  QVScreenKit kit_{this};
  QVPagedList<QVAccountTransactions> pages_;
  std::vector<std::shared_ptr<QVAccountTransaction>> rows_;
  std::shared_ptr<ui::TableView> tableView_;
};
