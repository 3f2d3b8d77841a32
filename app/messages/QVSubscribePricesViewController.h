#pragma once

#include <memory>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Label;
}

struct QVNotifications;

// The price-alert notices (category 1), twenty to a page in the server's order, opened by the
// message centre. It starts loading at once; pull-down reloads page 1, the footer loads
// the next page by the paging headers. An empty page 1 empties the list and shows
// "还没有报价提醒哦!". Failures show the status's text (403, 404, 406, 410, 500; others nothing). A
// tap on a notice opens "QVMarketDetialViewController" (the screen table) for the product the alert
// watched.
class QVSubscribePricesViewController : public ui::ViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  QVSubscribePricesViewController();
  ~QVSubscribePricesViewController() override;

  const std::shared_ptr<QVNotifications>& subPrices() const { return subPrices_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::Label> noDataLabel() const { return noDataLabel_.lock(); }

  void loadData();
  void loadMore();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Notices };

  void configView();
  void addRefreshView();
  void showPage(std::shared_ptr<QVNotifications> page, bool first);

  QVScreenKit kit_{this};
  QVPagedList<QVNotifications> list_;
  std::shared_ptr<QVNotifications> subPrices_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<ui::Label> noDataLabel_;
};
