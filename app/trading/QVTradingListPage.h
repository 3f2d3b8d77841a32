#pragma once

#include <QStringList>
#include <memory>

#include "app/base/QVTableViewController.h"
#include "app/trading/QVTradingTabPage.h"

// The base of the trading tab's list pages: a plain table with a 39-point white column head
// (QVTransactionTableHeadview with the page's three titles and a "#dddddd" line along its
// bottom), an empty footer so no separators show below the last row, rows 59 points high and
// the app's pull-down header, whose action is refreshView().
class QVTradingListPage : public QVTableViewController, public QVTradingTabPage {
 public:
  static constexpr double kRowHeight = 59;
  static constexpr double kHeadHeight = 39;

  // The pull-down header's action.
  virtual void refreshView() = 0;

  // Overridden from QVTradingTabPage:
  void beginRefreshing() override;
  void reloadData() override { refreshView(); }

  // Overridden from QVTableViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource (one section unless a page says otherwise):
  int numberOfSectionsInTableView(ui::TableView& tableView) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 protected:
  explicit QVTradingListPage(QStringList headTitles);
  ~QVTradingListPage() override;

  void endRefreshing();
  bool isRefreshing();

 private:
  std::shared_ptr<ui::View> setUpTableHeadView();

  QStringList headTitles_;
};
