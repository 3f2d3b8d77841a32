#pragma once

#include <QStringList>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

// The settings page, titled "设置" by the mine page: "推送设置" and "实盘说明", then "关于阔维",
// then, while someone is signed in, "退出当前账号" in bold app red. The sections follow the
// sign-in at every appearance.
//
// - "推送设置" pushes the push settings for a signed-in user and presents the modal login
//   otherwise; "实盘说明" the document list (the screen table's "QVExplainViewController") and
//   "关于阔维" the about page, each titled as its row.
// - Sign-out sends the logout (with the token) under the HUD's spinner; whatever the answer (a
//   success, an error status, none at all) the session then ends on the device (QVLogin) and the
//   page's stack returns to its root. Only a success shows the answer's `msg`. Taps while the
//   logout is out send nothing.
class QVSettingViewController : public QVViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  QVSettingViewController();
  ~QVSettingViewController() override;

  const QStringList& titleArray() const { return titleArray_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }

  void loginOut();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  static constexpr int kSignOutSection = 2;

  std::shared_ptr<ui::TableViewCell> ordinaryCell(ui::TableView& tableView, const QString& title);
  std::shared_ptr<ui::TableViewCell> signOutCell(ui::TableView& tableView);

  QVScreenKit kit_{this};
  QStringList titleArray_;
  std::weak_ptr<ui::TableView> tableView_;
};
