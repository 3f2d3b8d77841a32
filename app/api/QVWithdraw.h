#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVModel.h"

// The `status` of a withdrawal.
namespace QVWithdrawStatus {
constexpr qint64 Submitted = 1;    // "待收款": the only state that can be cancelled
constexpr qint64 Cancelled = 2;    // opens no detail
constexpr qint64 Succeeded = 3;    // "成功"
constexpr qint64 UnderReview = 4;  // "审核中"
constexpr qint64 Refused = 5;      // opens no detail
}  // namespace QVWithdrawStatus

// One withdrawal.
struct QVWithdraw : QVModel {
  std::optional<qint64> id;
  std::optional<double> amount;            // dollars asked for
  std::optional<double> rmb_total_amount;  // yuan, what the lists show
  std::optional<QString> name;
  std::optional<QString> no;           // the receiving card number
  std::optional<qint64> payment_type;  // the receiving bank's code
  std::optional<QString> payment_type_name;
  std::optional<qint64> status;
  std::optional<QString> status_name;
  std::optional<double> usd_rate;     // yuan per dollar
  std::optional<double> fee;          // dollars
  std::optional<QString> time;        // created
  std::optional<QString> payment_at;  // paid out; absent until then
  std::optional<QString> xcfd_at;     // reviewed; absent until then
};
BOOST_DESCRIBE_STRUCT(QVWithdraw, (QVModel),
                      (id, amount, rmb_total_amount, name, no, payment_type, payment_type_name,
                       status, status_name, usd_rate, fee, time, payment_at, xcfd_at))

struct QVWithdraws : QVModel {
  std::vector<std::shared_ptr<QVWithdraw>> withdraws;
};
BOOST_DESCRIBE_STRUCT(QVWithdraws, (QVModel), (withdraws))

// The answer of creating a withdrawal.
struct QVWithdrawModel : QVModel {
  std::shared_ptr<QVWithdraw> withdraw;
};
BOOST_DESCRIBE_STRUCT(QVWithdrawModel, (QVModel), (withdraw))

// The options of the withdrawal form.
struct QVWithdrawNew : QVModel {
  std::optional<double> usd_rate;  // yuan per dollar of the arrival estimate
  // The banks a withdrawal can be paid to, each [name, code as decimal text].
  std::vector<QStringList> payment_types;
  std::optional<double> free_money;  // dollars that can be withdrawn
  std::optional<QString> name;       // the verified real name; absent until verified
};
BOOST_DESCRIBE_STRUCT(QVWithdrawNew, (QVModel), (usd_rate, payment_types, free_money, name))
