#pragma once

#include <memory>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class TextField;
}

// A bare change-password form: a white table of three 44-point rows, each a secure field
// ("输入旧密码", "输入新密码，至少六位", "再次输入新密码"), the first two with a hairline. It has
// no title, button, check or request, and nothing opens it; alertPassword does nothing.
class QVAlertPasswordViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
 public:
  static constexpr int kRows = 3;
  static constexpr double kRowHeight = 44;

  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::TextField> initialTextField() const { return initialTextField_; }
  std::shared_ptr<ui::TextField> newTextField() const { return newTextField_; }
  std::shared_ptr<ui::TextField> affirmTextField() const { return affirmTextField_; }

  void alertPassword() {}

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  void addTableView();

  std::weak_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::TextField> initialTextField_;
  std::shared_ptr<ui::TextField> newTextField_;
  std::shared_ptr<ui::TextField> affirmTextField_;
};
