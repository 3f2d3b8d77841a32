#pragma once

#include <memory>

#include "app/base/QVBaseViewController.h"
#include "app/community/QVFollowAction.h"
#include "app/community/QVFriendListScreen.h"

// The people the signed-in user follows (QVFriendListScreen), also opened alone as "我的关注".
// Every row starts followed; its icon unfollows and follows again without a sign-in test, and
// the row stays until a refresh no longer brings it. The list asks for page 1 again as soon as
// its table is made and each time it is about to appear while the table exists.
class QVFollowListViewController : public QVFriendListScreen<QVBaseViewController> {
 public:
  QVFollowListViewController();
  ~QVFollowListViewController() override;

  void followMasterWithUserID(const std::shared_ptr<QVUser>& user);
  void unfollowMasterWithUserID(const std::shared_ptr<QVUser>& user);

  // Overridden from ui::ViewController:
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
  void willShow(const std::vector<std::shared_ptr<QVUser>>& people) override;
  void tableWasCreated() override;

 private:
  void refreshTable();
  void followDidChange(QVUser& user);

  QVFollowAction follows_{kit_, *this};
};
