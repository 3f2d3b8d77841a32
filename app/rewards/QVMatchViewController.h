#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

struct QVMatchGroups;
struct QVTradingCompetitions;

// The competition list "比赛活动": every competition in one request (page 1, "per_page" 1000000,
// "offset" 0, no token), grouped by state under "未开始", "进行中" and "已结束". The pull-down
// header starts once when the page loads and every pull loads the whole list again (only the
// latest answer applies); a failure keeps what was shown. A row opens its competition's ranking.
class QVMatchViewController : public QVViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  static constexpr qint64 kWholeList = 1000000;

  QVMatchViewController();
  ~QVMatchViewController() override;

  void loadData();

  const std::shared_ptr<QVMatchGroups>& groups() const { return groups_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { List };

  void showList(const QVTradingCompetitions& list);

  QVScreenKit kit_{this};
  std::shared_ptr<QVMatchGroups> groups_;
  std::weak_ptr<ui::TableView> tableView_;
};
