/*
 * Shows the order list, fetching it whole each time, and makes the row of a just-changed order
 * blink once. Refreshing, the order notification and a successful cancellation all lead to
 * getAllOrders, whose answer passes through applyOrders to a table reload. order_ carries the
 * changed order from the notification to that answer, and blinkIndex_ carries its row on to
 * cellForRowAtIndexPath, which resets both.
 */
#include "app/trading/QVTradeViewController.h"

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/trading/QVHistoryOrderCell.h"
#include "app/trading/QVOrderCancel.h"
#include "platform/runtime/dispatch.h"

QVTradeViewController::QVTradeViewController()
    : QVTradingListPage(
          {QStringLiteral("品种"), QStringLiteral("数量/价格"), QStringLiteral("成交量/成交价")}) {
  cancel_ = std::make_unique<QVOrderCancel>(
      kit_, QVOrderCancel::Blocks{[this](qint64) {
                                    QVHUD::showSuccessWithStatus(QStringLiteral("订单取消成功!"));
                                    getAllOrders();
                                  },
                                  [](int, const std::shared_ptr<QVError>& error) {
                                    // An error without text shows no message here.
                                    if (error && error->error && !error->error->isEmpty())
                                      QVHUD::showErrorWithStatus(*error->error);
                                  },
                                  [this] { getAllOrders(); }});
}

QVTradeViewController::~QVTradeViewController() = default;

void QVTradeViewController::viewDidLoad() {
  QVTradingListPage::viewDidLoad();
  blinkIndex_ = kNoBlink;
  QVBind::notification(QVNotes::OrderReload, this, &QVTradeViewController::reloadOrderState);
}

void QVTradeViewController::refreshView() {
  getAllOrders();
}

void QVTradeViewController::reloadOrderState(const std::shared_ptr<QVOrder>& order) {
  // Kept before the fetch starts, because applyOrders looks for it in the answer. A null order, or
  // one without an id, only refreshes the list.
  order_ = order;
  getAllOrders();
}

void QVTradeViewController::getAllOrders() {
  kit_.request(Load::All).send(
      QVOrderTool::ordersWithSuccess,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVOrders> result) {
        // A null result counts as an empty list, so the table is emptied.
        applyOrders(result ? result->orders : std::vector<std::shared_ptr<QVOrder>>());
      },
      nullptr, [this] { endRefreshing(); });
}

void QVTradeViewController::applyOrders(std::vector<std::shared_ptr<QVOrder>> orders) {
  orders_ = std::move(orders);
  if (order_ && order_->id) {
    for (std::size_t index = 0; index < orders_.size(); ++index) {
      // With fetched ids 7, 8, 9 and a changed order 8, row 1 is marked and shows the notified
      // order in place of the fetched copy. If the id is absent, order_ stays and is looked for
      // again in the next answer.
      if (orders_[index] && orders_[index]->id == order_->id) {
        blinkIndex_ = static_cast<long long>(index);
        orders_[index] = order_;
        break;
      }
    }
  }
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The reload is queued on the main thread, and the page may be gone by the time it runs, hence
  // the weak pointer.
  rt::dispatch::main([weak] {
    if (const auto page = std::static_pointer_cast<QVTradeViewController>(weak.lock()))
      page->tableView()->reloadData();
  });
}

int QVTradeViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(orders_.size());
}

std::shared_ptr<ui::TableViewCell> QVTradeViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVHistoryOrderCell::cellWithTableView(tableView);
  // The mark is used up by the first cell built for that row, so scrolling back to it doesn't
  // blink again. A row out of view keeps its mark until its cell is built.
  if (path.row == blinkIndex_) {
    cell->setIsBlink(true);
    blinkIndex_ = kNoBlink;
    order_.reset();
  }
  // orders_ is replaced before the queued reload runs, so the table may still ask for a row beyond
  // a shorter list; such a cell is filled with a null order.
  const auto order = path.row < static_cast<int>(orders_.size()) ? orders_[path.row] : nullptr;
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Captures the order itself and not the row, so a list refreshed in the meantime can't turn the
  // cancellation to another order.
  cell->setDelectOrderBlock([weak, order] {
    if (const auto page = std::static_pointer_cast<QVTradeViewController>(weak.lock()))
      page->cancel_->ask(order);
  });
  cell->fillCellWithOrder(order);
  return cell;
}
