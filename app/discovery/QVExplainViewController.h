#pragma once

#include <QStringList>
#include <memory>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

// The list of the legal and help documents ("实盘说明", opened from the settings page): three
// 48-point rows, each opening its document on the detail page under its title.
class QVExplainViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 48;
  static constexpr double kHeaderHeight = 10;

  const QStringList& titleArray() const { return titleArray_; }
  const QStringList& urlArr() const { return urlArr_; }
  std::shared_ptr<ui::TableView> tableView();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 protected:
  void loadView() override;

 private:
  QStringList titleArray_;
  QStringList urlArr_;
};
