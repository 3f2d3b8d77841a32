#pragma once

#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class Label;
}

struct QVUser;
struct QVUsers;

// What the followee list and the fan list share, on the base screen each stands on: the
// signed-in user's people, twenty to a page, in one of three states.
//
// - Loading its first page: neither table nor empty text.
// - Rows: the table with its pull-down header and, while the last page was full (20), its
//   load-more footer. Pull-down asks for page 1 again and replaces the rows; the footer asks for
//   the page after the last that loaded and appends it; an empty page after a full one hides the
//   footer and keeps the rows.
// - Empty: the empty text alone, no table and no refresh controls; a page 1 without users
//   discards the table.
// A failed page changes nothing and is the one the next pull asks for. Without a stored user id
// nothing is sent. A row opens the person's master page.
template <class Base>
class QVFriendListScreen : public Base,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
 public:
  static const QString kReuseIdentifier;

  QVFriendListScreen();
  ~QVFriendListScreen() override;

  const std::vector<std::shared_ptr<QVUser>>& followArr() const { return followArr_; }
  // Null while the list shows no rows.
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  // Null while the list has rows.
  const std::shared_ptr<ui::Label>& hintLabel() const { return hintLabel_; }

  // The pull-down's and the footer's actions.
  void loadNewData();
  void loadMoreData();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 protected:
  enum class Load { People };

  // The request of one page of people.
  virtual void fetch(qint64 userID, qint64 page, qint64 perPage, qint64 offset,
                     QVBaseTool::Success<QVUsers> success, QVBaseTool::Failure failure,
                     QVBaseTool::Completion completion) = 0;
  virtual QString emptyText() const = 0;
  virtual QSizeF hintSize() const = 0;
  virtual std::shared_ptr<ui::TableViewCell> makeCell(const QString& identifier) = 0;
  virtual void fillCell(ui::TableViewCell& cell, const std::shared_ptr<QVUser>& user) = 0;
  // A page arrived, before its people join the rows.
  virtual void willShow(const std::vector<std::shared_ptr<QVUser>>& /*people*/) {}
  // The table was made for the page that just arrived (the followee list refreshes at once).
  virtual void tableWasCreated() {}

  QVScreenKit kit_{this};

 private:
  void showPage(std::shared_ptr<QVUsers> page, bool first);
  void creatTableView();
  void removeTableView();
  void addNofansHint();

  QVPagedList<QVUsers> list_;
  std::vector<std::shared_ptr<QVUser>> followArr_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::Label> hintLabel_;
  bool tableJustCreated_ = false;
};
