#pragma once

#include <QStringList>
#include <vector>

#include "app/base/QVTableViewController.h"

// The quote refresh intervals by network kind: "2G/3G/4G" ("不刷新", "5秒", "15秒", "30秒",
// "60秒") and "WIFI" ("不刷新", "5秒"). A plain table; choosing a row does nothing and nothing
// opens the page. Loading it makes white the tint of every navigation bar made afterwards.
class QVRefreshViewController : public QVTableViewController {
 public:
  QVRefreshViewController();
  ~QVRefreshViewController() override;

  const QStringList& sectionArr() const { return sectionArr_; }
  const std::vector<QStringList>& sourceArr() const { return sourceArr_; }

  // Overridden from QVTableViewController:
  void viewDidLoad() override;
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  QString titleForHeaderInSection(ui::TableView& tableView, int section) override;

 private:
  QStringList sectionArr_;
  std::vector<QStringList> sourceArr_;
};
