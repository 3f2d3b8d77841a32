#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace broker {

// The deposit states: 1 unpaid ("待支付"), 5 paid and waiting for the credit ("进行中"),
// 3 credited ("成功"), 2 cancelled ("已取消"), 4 closed ("已关闭").
namespace deposit_state {
constexpr int kUnpaid = 1;
constexpr int kCancelled = 2;
constexpr int kCredited = 3;
constexpr int kClosed = 4;
constexpr int kPaid = 5;
}  // namespace deposit_state

// The withdrawal states: 1 submitted ("待收款"), 4 under review ("审核中"), 3 paid out
// ("成功"), 2 cancelled ("已取消"), 5 refused ("已拒绝").
namespace withdrawal_state {
constexpr int kSubmitted = 1;
constexpr int kCancelled = 2;
constexpr int kPaidOut = 3;
constexpr int kUnderReview = 4;
constexpr int kRefused = 5;
}  // namespace withdrawal_state

// The deposit channels: 0 Alipay and 1 a bank card (offline remittances), 2 WeChat (not
// open), 3 UnionPay online (through the payment gateway).
namespace deposit_channel {
constexpr int kAlipay = 0;
constexpr int kBankCard = 1;
constexpr int kWeChat = 2;
constexpr int kUnionPay = 3;
}  // namespace deposit_channel

struct DemoDeposit {
  long long id = 0;
  long long user_id = 0;
  int payment_type = 0;
  int status = deposit_state::kUnpaid;
  double rmb_amount = 0;       // yuan
  double amount = 0;           // dollars, without the bonus
  double usd_rate = 0;         // yuan per dollar
  double bonus = 0;            // dollars
  std::string payment_no;      // the payer's account of an offline remittance
  std::string account_number;  // the transfer remark: eight digits
  double created_at = 0;       // seconds since the epoch
  std::optional<double> payment_at;
  std::optional<double> xcfd_at;  // credited
  // When a payment at the gateway comes due for its credit; none for a deposit the back office
  // moves by hand (the demo's deposits in progress stay so).
  std::optional<double> creditDue;
};

struct DemoWithdrawal {
  long long id = 0;
  long long user_id = 0;
  int payment_type = 0;  // the receiving bank's code
  int status = withdrawal_state::kSubmitted;
  double amount = 0;  // dollars taken from the balance
  double fee = 0;     // dollars
  double usd_rate = 0;
  double rmb_total_amount = 0;  // (amount − fee) × rate, yuan
  std::string name;             // the verified holder
  std::string no;               // the card number
  double time = 0;
  std::optional<double> xcfd_at;     // reviewed
  std::optional<double> payment_at;  // paid out
};

// One movement of an account's money: kind "入金", "赠金", "出金" or "手续费", state "成功",
// "处理中" or "已取消", signed in dollars.
struct DemoFundTransaction {
  long long id = 0;
  long long user_id = 0;
  std::string kind;
  std::string state;
  double total_sum = 0;
  double time = 0;
  long long deposit_id = 0;     // the deposit it moved money for, or 0
  long long withdrawal_id = 0;  // the withdrawal, or 0
};

// The funds of every account: deposits, withdrawals and the transactions they made, and the
// funds desk's terms.
struct FundsBook {
  std::vector<DemoDeposit> deposits;
  std::vector<DemoWithdrawal> withdrawals;
  std::vector<DemoFundTransaction> transactions;
  long long nextId = 1;
  double depositRate = 6.5;   // yuan per dollar paid in
  double withdrawRate = 6.8;  // yuan per dollar paid out
  double dailyLimit = 1000;   // dollars one account may deposit a day
  double creditDelay = 10;    // seconds from a payment to its credit
  // The key that signs the payment gateway's orders, made at start; never logged.
  std::string gatewayKey;
  // The banks a withdrawal can be paid to: name and code.
  std::vector<std::pair<std::string, int>> banks;
};

}  // namespace broker
