#pragma once

#include <memory>
#include <vector>

#include "app/core/QVScreenKit.h"
#include "app/trading/QVTradingListPage.h"

class QVOrderCancel;
struct QVOrder;

// Page 1 of the trading tab, "委托": the account's working orders (GET
// "/api/v2/orders/active_orders") as QVTransTrustCell rows under "品种", "数量/委托价", "状态".
//
// - Loading starts the pull-down; a refresh fetches now and once more 3 s later. Only the
//   answer to the latest fetch is applied (a slow earlier answer is dropped); the header stops
//   when the fetch that is still wanted returns. A failed fetch keeps the list.
// - A row's delete button asks "您确定删除此订单吗?"; "确定" cancels the order by its id
//   (QVOrderCancel). Success shows "已提交!" and removes the row of the order with that id (the
//   list is fetched again when it no longer holds it); a failure shows 403 "访问被禁止", 404
//   "该订单不存在", 500 "服务器错误" or, for other statuses, the server's error text.
class QVEntrustViewController : public QVTradingListPage {
 public:
  QVEntrustViewController();
  ~QVEntrustViewController() override;

  void getActiveOrders();
  const std::vector<std::shared_ptr<QVOrder>>& delegateOrderArr() const { return orders_; }
  const QVOrderCancel& orderCancel() const { return *cancel_; }

  // Overridden from QVTradingListPage:
  void refreshView() override;
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

 private:
  enum class Load { Active };

  void removeCancelled(qint64 id);

  QVScreenKit kit_{this};
  std::vector<std::shared_ptr<QVOrder>> orders_;
  std::unique_ptr<QVOrderCancel> cancel_;
};
