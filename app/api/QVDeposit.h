#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVModel.h"

// How a deposit is paid: the `payment_type` of a deposit and the code of each channel the
// deposit options offer (the options list the channels in code order).
namespace QVPaymentType {
constexpr qint64 Alipay = 0;    // offline: an Alipay remittance the app describes
constexpr qint64 BankCard = 1;  // offline: a bank remittance the app describes
constexpr qint64 WeChat = 2;    // not open; never chosen
constexpr qint64 UnionPay = 3;  // online, through the payment plug-in
}  // namespace QVPaymentType

// The `status` of a deposit.
namespace QVDepositStatus {
constexpr qint64 Unpaid = 1;      // "待支付": the 24-hour window runs
constexpr qint64 Cancelled = 2;   // opens no detail
constexpr qint64 Succeeded = 3;   // "成功": credited
constexpr qint64 Closed = 4;      // opens no detail
constexpr qint64 InProgress = 5;  // "进行中": paid, the credit pending
}  // namespace QVDepositStatus

// One deposit.
struct QVDeposit : QVModel {
  std::optional<qint64> id;
  std::optional<double> rmb_amount;  // yuan, what the client pays
  std::optional<double> amount;      // dollars, without the bonus
  std::optional<double> usd_rate;    // yuan per dollar
  std::optional<qint64> payment_type;
  std::optional<qint64> status;
  std::optional<QString> payment_type_name;
  std::optional<QString> status_name;
  std::optional<QString> account_number;  // the transfer remark of an offline remittance
  std::optional<QString> created_at;      // start of the 24-hour payment window
  std::optional<QString> payment_at;
  std::optional<QString> xcfd_at;  // absent until credited
  std::optional<double> bonus;     // dollars
  bool timeout = false;            // the payment window of an unpaid deposit ran out
  // The client's own: the payment plug-in answered anything but "success". Never read from a
  // body.
  bool DPin_faild = false;
};
BOOST_DESCRIBE_STRUCT(QVDeposit, (QVModel),
                      (id, rmb_amount, amount, usd_rate, payment_type, status, payment_type_name,
                       status_name, account_number, created_at, payment_at, xcfd_at, bonus,
                       timeout))

struct QVDeposits : QVModel {
  std::vector<std::shared_ptr<QVDeposit>> deposits;
};
BOOST_DESCRIBE_STRUCT(QVDeposits, (QVModel), (deposits))

// One deposit: the answer of creating one, and what the deposit flow carries from step to step.
struct QVDepositModel : QVModel {
  std::shared_ptr<QVDeposit> deposit;
};
BOOST_DESCRIBE_STRUCT(QVDepositModel, (QVModel), (deposit))

// The options that open a deposit.
struct QVDepositNew : QVModel {
  std::optional<double> usd_rate;  // yuan per dollar
  // The channels offered, each [title, code as decimal text], in code order.
  std::vector<QStringList> payment_types;
  std::optional<QString> name;          // the verified real name; absent until verified
  std::optional<double> deposit_limit;  // dollars still allowed today
};
BOOST_DESCRIBE_STRUCT(QVDepositNew, (QVModel), (usd_rate, payment_types, name, deposit_limit))

// A deposit's payment-gateway order as the server prepared and signed it. The app interprets
// none of the fields; it hands them to the payment plug-in.
struct DinpayOrder : QVModel {
  QString merchant_code;
  QString interface_version;
  QString sign_type;
  QString notify_url;
  QString order_no;
  QString order_time;
  QString order_amount;
  QString product_name;
  QString product_code;
  QString product_num;
  QString product_desc;
  QString extra_return_param;
  QString sign;
  QString redo_flag;
};
BOOST_DESCRIBE_STRUCT(DinpayOrder, (QVModel),
                      (merchant_code, interface_version, sign_type, notify_url, order_no,
                       order_time, order_amount, product_name, product_code, product_num,
                       product_desc, extra_return_param, sign, redo_flag))

struct DinpayOptions : QVModel {
  std::shared_ptr<DinpayOrder> options;
};
BOOST_DESCRIBE_STRUCT(DinpayOptions, (QVModel), (options))
