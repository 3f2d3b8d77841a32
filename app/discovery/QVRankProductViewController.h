#pragma once

#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class Label;
}

struct QVProduct;
struct QVProducts;

// One list of the product rankings: the gainers (rank type 0, "order" desc) or the losers
// (1, asc). reloadData() starts the pull-down, which asks for the list. A failure keeps what
// the list shows; an empty result drops the table for good and shows "暂时没有数据!" (later
// reloads ask for nothing). A tap opens the product detail on the pager's navigation stack.
class QVRankProductViewController : public QVViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 75;
  static constexpr double kHeaderHeight = 39;

  ~QVRankProductViewController() override;

  long rankType() const { return rankType_; }
  // Stores the type and builds the table.
  void setRankType(long rankType);
  std::shared_ptr<ui::ViewController> parentController() const { return parentController_.lock(); }
  void setParentController(std::weak_ptr<ui::ViewController> parent) {
    parentController_ = std::move(parent);
  }

  double scale() const { return scale_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<QVProduct>>& productArray() const { return productArray_; }
  const std::shared_ptr<ui::Label>& hintLabel() const { return hintLabel_; }

  // Starts the pull-down refresh; a list without a table does nothing.
  void reloadData();
  void refreshView();
  void getData();

  // Overridden from QVViewController:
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

 private:
  enum class Load { Ranking };

  void creatTableView();
  void addRefreshView();
  void addNofansHint();
  void showProducts(const std::shared_ptr<QVProducts>& result);

  QVScreenKit kit_{this};
  long rankType_ = 0;
  std::weak_ptr<ui::ViewController> parentController_;
  double scale_ = 1;
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::shared_ptr<QVProduct>> productArray_;
  std::shared_ptr<ui::Label> hintLabel_;
};
