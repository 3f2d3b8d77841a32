#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QVConfirmAlert;
class QVScreenKit;
struct QVError;
struct QVOrder;

// The cancel of an order from one of the trading tab's order lists: the confirmation
// "您确定删除此订单吗?" ("确定" / "取消"), then DELETE "/api/v2/orders/cancel" by the order's id
// under the screen's cancel latch with the HUD's progress (no text) while it is out.
//
// - While a cancel of the screen is out, ask() does nothing: no second confirmation, no second
//   request.
// - An order without a positive id is not sent (no "ord_id" 0): `unsendable` runs instead.
// - Success runs `cancelled` with the id; a failure runs `failed` with the status and the
//   server's error record (the progress comes down on every failure).
class QVOrderCancel {
 public:
  struct Blocks {
    std::function<void(qint64 id)> cancelled;
    std::function<void(int status, const std::shared_ptr<QVError>& error)> failed;
    std::function<void()> unsendable;
  };

  QVOrderCancel(QVScreenKit& kit, Blocks blocks);
  ~QVOrderCancel();

  void ask(const std::shared_ptr<QVOrder>& order);
  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  bool isCancelling() const;

 private:
  void send(std::optional<qint64> id);

  QVScreenKit& kit_;
  Blocks blocks_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
};
