/*
 * Confirms the cancelling of an order before sending it. ask() reduces the order to a positive id
 * or to nothing and hands that to the confirmation, whose callback runs send(); the outcome leaves
 * through the blocks. The callback holds a raw `this`, so the destructor dismisses the
 * confirmation.
 */
#include "app/trading/QVOrderCancel.h"

#include <limits>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/core/QVModel.h"
#include "app/core/QVScreenKit.h"
#include "app/trading/QVConfirmAlert.h"

QVOrderCancel::QVOrderCancel(QVScreenKit& kit, Blocks blocks)
    : kit_(kit), blocks_(std::move(blocks)), confirmation_(QVConfirmAlert::create()) {}

QVOrderCancel::~QVOrderCancel() {
  confirmation_->dismiss();
}

bool QVOrderCancel::isCancelling() const {
  return kit_.isActing(QVAction::Cancel);
}

void QVOrderCancel::ask(const std::shared_ptr<QVOrder>& order) {
  if (isCancelling()) return;
  std::optional<qint64> id;
  if (order && order->id && *order->id > 0) id = *order->id;
  // The tag is an int while ids have 64 bits: id 3000000000 gets tag 0, yet the callback still
  // sends the full id.
  const int tag = id && *id <= std::numeric_limits<int>::max() ? static_cast<int>(*id) : 0;
  confirmation_->ask(
      QStringLiteral("您确定删除此订单吗?"), [this, id] { send(id); }, tag);
}

void QVOrderCancel::send(std::optional<qint64> id) {
  if (!id) {
    if (blocks_.unsendable) blocks_.unsendable();
    return;
  }
  kit_.request()
      .latch(QVAction::Cancel)
      .progress()
      .send(
          QVOrderTool::ordersCancleWithOrderID, id,
          [this, id](int, const net::HeaderFields&, std::shared_ptr<QVModel>) {
            // The early return above guarantees that `id` holds a value here.
            if (blocks_.cancelled) blocks_.cancelled(*id);
          },
          [this](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) {
            if (blocks_.failed) blocks_.failed(status, error);
          },
          nullptr);
}
