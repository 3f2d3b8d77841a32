#pragma once

#include <QStringList>
#include <memory>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

// The FAQ list ("常见问题", opened from the mine page): account, trading and funds, each row
// with its picture, opening its page on the detail page. The table lies flush with the page.
class QVFAQViewController : public ui::ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 48;

  const QStringList& titleArr() const { return titleArr_; }
  const QStringList& urlArr() const { return urlArr_; }
  const QStringList& imagesArray() const { return imagesArray_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  QStringList titleArr_;
  QStringList urlArr_;
  QStringList imagesArray_;
  std::weak_ptr<ui::TableView> tableView_;
};
