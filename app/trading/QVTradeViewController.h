#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "app/core/QVScreenKit.h"
#include "app/trading/QVTradingListPage.h"

class QVOrderCancel;
struct QVOrder;

// Page 2 of the trading tab, "交易": the account's whole order list (GET "/api/v2/orders") as
// QVHistoryOrderCell rows under "品种", "数量/价格", "成交量/成交价". The tab starts its pull-down.
//
// - An order the feed pushes ("QV_Notification_OrderReload", on screen or not) is held and the
//   list fetched; the first listed order with the same id (compared as integers) is replaced by
//   the pushed record and its row blinks once, the next time it is handed out. An order the
//   fetch does not return stays held for the next fetch; a later push replaces it.
// - Fetches overlap (pushes, pull-downs, cancels): only the answer to the latest one is
//   applied. A failed fetch keeps the list and the held order.
// - A row's delete button asks "您确定删除此订单吗?"; "确定" cancels by id (QVOrderCancel):
//   success shows "订单取消成功!" and fetches again, a failure shows the server's error text.
class QVTradeViewController : public QVTradingListPage {
 public:
  static constexpr long long kNoBlink = std::numeric_limits<long long>::max();

  QVTradeViewController();
  ~QVTradeViewController() override;

  void getAllOrders();
  // The handler of "QV_Notification_OrderReload".
  void reloadOrderState(const std::shared_ptr<QVOrder>& order);

  const std::vector<std::shared_ptr<QVOrder>>& historyOrderArr() const { return orders_; }
  const std::shared_ptr<QVOrder>& order() const { return order_; }
  long long blinkIndex() const { return blinkIndex_; }
  const QVOrderCancel& orderCancel() const { return *cancel_; }

  // Overridden from QVTradingListPage:
  void refreshView() override;
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;

 private:
  enum class Load { All };

  void applyOrders(std::vector<std::shared_ptr<QVOrder>> orders);

  QVScreenKit kit_{this};
  std::vector<std::shared_ptr<QVOrder>> orders_;
  std::shared_ptr<QVOrder> order_;
  long long blinkIndex_ = kNoBlink;
  std::unique_ptr<QVOrderCancel> cancel_;
};
