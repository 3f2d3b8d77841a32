/*
 * Lists the working orders and lets the user cancel them. Fetches go through kit_ and replace
 * orders_ as a whole, after which the table reads its row count and cells from that vector. A
 * cell's delete button hands its order to cancel_, whose blocks report back here to remove the
 * row, show an error or fetch again. orders_ and the table must change together, on the same turn.
 */
#include "app/trading/QVEntrustViewController.h"

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/core/QVHUD.h"
#include "app/core/QVModel.h"
#include "app/trading/QVOrderCancel.h"
#include "app/trading/QVTradingErrors.h"
#include "app/trading/QVTransTrustCell.h"
#include "platform/runtime/dispatch.h"

QVEntrustViewController::QVEntrustViewController()
    : QVTradingListPage(
          {QStringLiteral("品种"), QStringLiteral("数量/委托价"), QStringLiteral("状态")}) {
  // The blocks may capture the bare page pointer because the page owns cancel_. kit_ is declared
  // before cancel_, so it is built earlier and destroyed later.
  cancel_ = std::make_unique<QVOrderCancel>(
      kit_, QVOrderCancel::Blocks{[this](qint64 id) {
                                    QVHUD::showSuccessWithStatus(QStringLiteral("已提交!"));
                                    removeCancelled(id);
                                  },
                                  [](int status, const std::shared_ptr<QVError>& error) {
                                    QVTradingErrors::showErrorCode(
                                        status, error && error->error ? *error->error : QString());
                                  },
                                  [this] { getActiveOrders(); }});
}

// Defined here because the header only forward-declares QVOrderCancel, and unique_ptr needs the
// complete type to delete it.
QVEntrustViewController::~QVEntrustViewController() = default;

void QVEntrustViewController::viewDidLoad() {
  QVTradingListPage::viewDidLoad();
  beginRefreshing();
}

void QVEntrustViewController::refreshView() {
  getActiveOrders();
  // The second look keeps the page until it has run.
  rt::dispatch::after(3, [self = shared_from_this()] {
    std::static_pointer_cast<QVEntrustViewController>(self)->getActiveOrders();
  });
}

void QVEntrustViewController::getActiveOrders() {
  kit_.request(Load::Active)
      .send(
          QVOrderTool::ordersActiveOrdersWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVOrders> result) {
            // An answer without a result empties the list, unlike a failure, which never reaches
            // this block.
            orders_ = result ? result->orders : std::vector<std::shared_ptr<QVOrder>>();
            tableView()->reloadData();
          },
          nullptr, [this] { endRefreshing(); });
}

void QVEntrustViewController::removeCancelled(qint64 id) {
  // Searches by id because a fetch may have moved the order since the question was asked. With ids
  // 7, 8 and 9, cancelling 8 erases index 1 and then deletes table row 1.
  for (std::size_t row = 0; row < orders_.size(); ++row) {
    if (orders_[row] && orders_[row]->id == id) {
      // The vector shrinks first, so the table finds the new row count when it handles the
      // deletion.
      orders_.erase(orders_.begin() + static_cast<std::ptrdiff_t>(row));
      tableView()->deleteRowsAtIndexPaths({ui::IndexPath{0, static_cast<int>(row)}},
                                          ui::TableViewRowAnimation::Automatic);
      return;
    }
  }
  getActiveOrders();
}

int QVEntrustViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(orders_.size());
}

std::shared_ptr<ui::TableViewCell> QVEntrustViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVTransTrustCell::cellWithTableView(tableView);
  // A row beyond the list gives a null order instead of an out-of-range read.
  const auto order = path.row < static_cast<int>(orders_.size()) ? orders_[path.row] : nullptr;
  cell->fillCellWithOrder(order);
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // Replaces the block a reused cell still carries from its former order. It holds the order
  // itself, not the row, which can shift; the page is held weakly so that the cell does not keep
  // it alive.
  cell->setDelectOrderBlock([weak, order] {
    if (const auto page = std::static_pointer_cast<QVEntrustViewController>(weak.lock()))
      page->cancel_->ask(order);
  });
  return cell;
}
