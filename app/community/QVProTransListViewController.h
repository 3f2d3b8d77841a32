#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVPagedList.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/view_controller.h"

struct QVOrder;
struct QVOrders;
struct QVProduct;

// A master's orders in one product ("交易详细记录"), opened from a product row of his page:
// the master's figures in the product, then his orders twenty to a page in the server's order.
//
// - Page 1 loads when the view loads, each further page when the footer is pulled; a page that
//   failed is the one the next pull asks for.
// - The footer shows after a page of 10 or more orders while the paging headers promise more,
//   and hides otherwise.
// - The summary and the spacer under it open "QVMarketDetialViewController" with the product
//   when a product id was given.
// - Ids that are not whole decimal numbers load nothing.
class QVProTransListViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  QVProTransListViewController();
  ~QVProTransListViewController() override;

  void setLiveID(const std::optional<QString>& liveID) { liveID_ = liveID; }
  void setProID(const std::optional<QString>& proID) { proID_ = proID; }
  void setTrans(std::shared_ptr<QVProduct> trans) { trans_ = std::move(trans); }
  const std::shared_ptr<QVProduct>& trans() const { return trans_; }

  const std::vector<std::shared_ptr<QVOrder>>& dataArr() const { return dataArr_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  void loadMoreData();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  enum class Load { Orders };

  void creatTableView();
  void showPage(std::shared_ptr<QVOrders> page, bool first);
  std::shared_ptr<ui::View> columnTitles() const;

  QVScreenKit kit_{this};
  QVPagedList<QVOrders> orders_;
  double scale_ = 1;
  std::optional<QString> liveID_;
  std::optional<QString> proID_;
  std::shared_ptr<QVProduct> trans_;
  std::vector<std::shared_ptr<QVOrder>> dataArr_;
  std::shared_ptr<ui::TableView> tableView_;
};
