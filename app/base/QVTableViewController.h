#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/table_view.h"

// A QVViewController whose view is a table of the style it was made with, with the screen as
// the table's data source and delegate. By default the table has no sections, rows or cells.
class QVTableViewController : public QVViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  explicit QVTableViewController(ui::TableViewStyle style = ui::TableViewStyle::Plain);

  ui::TableViewStyle style() const { return style_; }
  // The screen's view (loading it when needed).
  std::shared_ptr<ui::TableView> tableView();

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

 protected:
  void loadView() override;

 private:
  ui::TableViewStyle style_;
  // The view hierarchy owns the table.
  std::weak_ptr<ui::TableView> tableView_;
};
