#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/community/QVFollowAction.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVUser;
struct QVUsers;

// One list of the masters screen: the masters of rank type 0 (the month's profit) or 1 (the
// overall win rate), one page of 30, each row a QVMasterCell under a 10-point spacer.
//
// - It starts loading as soon as its table exists (the pull-down header begins at once), and
//   again on reloadData() and on every pull-down; only the newest load applies, replacing the
//   rows whole; a failed one leaves them.
// - A row opens the master's page titled with his name. Its button follows him after sign-in;
//   the answer restyles the row that shows him then, if any.
class QVRankTableViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  QVRankTableViewController(int rankType, std::weak_ptr<ui::ViewController> parentController,
                            std::function<void()> reloadBlock);
  ~QVRankTableViewController() override;

  int rankType() const { return rankType_; }
  double scale() const { return scale_; }
  const std::shared_ptr<QVUsers>& rankLists() const { return rankLists_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // The screen name this list is logged under when it is shown.
  QString screenName() const;

  // Begins the pull-down refresh, which loads the list.
  void reloadData();
  void getData();
  void followMasterWithUserID(const std::shared_ptr<QVUser>& master);

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Ranks };

  void refreshView();
  std::shared_ptr<QVUser> masterAtRow(int row) const;
  void followDidChange(QVUser& master);

  QVScreenKit kit_{this};
  QVFollowAction follows_{kit_, *this};
  int rankType_;
  double scale_;
  std::weak_ptr<ui::ViewController> parentController_;
  std::function<void()> reloadBlock_;
  std::shared_ptr<QVUsers> rankLists_;
  std::shared_ptr<ui::TableView> tableView_;
};
