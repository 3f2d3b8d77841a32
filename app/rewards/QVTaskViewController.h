#pragma once

#include <QString>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class QVMarketDetialActivityView;
struct QVTaskData;
struct QVUserBonusTasks;

// The bonus-task page "赠金任务": the banner under the bar, then the tasks in a grouped table,
// "未完成" before "已完成". The list is asked for again every time the page appears (a newer
// load drops the answer of an older one); a spinner covers the table while it loads, and a
// failure puts the reload button over it, whose tap loads again. A tap on a task not done opens
// the screen where it is done (doTaskForSymbol); done tasks open nothing.
class QVTaskViewController : public QVViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  QVTaskViewController();
  ~QVTaskViewController() override;

  void loadData();
  // Opens what the task of `symbol` is done on: "reg" the registration (presented), "login_app"
  // the modal login, "info" the profile editor, "trade" the hot products, "share" the invite
  // share page (pushed); any other symbol nothing.
  void doTaskForSymbol(const QString& symbol);

  const std::shared_ptr<QVTaskData>& tasksData() const { return tasksData_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::ImageView> bannerView() const { return bannerView_.lock(); }
  std::shared_ptr<ui::Button> reloadButton() const { return reloadButton_.lock(); }
  std::shared_ptr<QVMarketDetialActivityView> activityView() const { return activityView_.lock(); }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  double heightForFooterInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Tasks };

  void showTasks(const std::shared_ptr<QVUserBonusTasks>& result);
  void pushScreen(const QString& className, const QString& title);

  QVScreenKit kit_{this};
  std::shared_ptr<QVTaskData> tasksData_;
  std::weak_ptr<ui::ImageView> bannerView_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<QVMarketDetialActivityView> activityView_;
  std::weak_ptr<ui::Button> reloadButton_;
};
