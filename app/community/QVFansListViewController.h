#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/community/QVFriendListScreen.h"

// The people who follow the signed-in user (QVFriendListScreen). It asks for page 1 when it
// loads and otherwise only on pull-down and load-more.
class QVFansListViewController : public QVFriendListScreen<QVViewController> {
 public:
  QVFansListViewController();
  ~QVFansListViewController() override;

  void reloadFansList() { loadNewData(); }
  void loadMoreFansList() { loadMoreData(); }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  // Overridden from QVFriendListScreen:
  void fetch(qint64 userID, qint64 page, qint64 perPage, qint64 offset,
             QVBaseTool::Success<QVUsers> success, QVBaseTool::Failure failure,
             QVBaseTool::Completion completion) override;
  QString emptyText() const override;
  QSizeF hintSize() const override;
  std::shared_ptr<ui::TableViewCell> makeCell(const QString& identifier) override;
  void fillCell(ui::TableViewCell& cell, const std::shared_ptr<QVUser>& user) override;
};
