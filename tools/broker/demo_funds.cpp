/*
 * Makes the demo user's payment history, with times counted back from now. addDeposit and
 * addWithdrawal each append one record and the transactions its status calls for, tied to it by
 * its id. Deposits and withdrawals are each added from oldest to newest. The order of the calls
 * matters, because records and transactions draw their ids from the book's one counter.
 */
#include "tools/broker/demo_funds.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/broker/random_token.h"

namespace broker {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

// The whole amount from 500 dollars, three quarters from 200, half from 100, nothing below.
// Fractions of a cent are dropped: 307.69 gives 23076.75 cents, so 230.76.
double bonusOf(double dollars) {
  if (dollars >= 500) return dollars;
  if (dollars >= 200) return std::floor(dollars * 75) / 100;
  if (dollars >= 100) return std::floor(dollars * 50) / 100;
  return 0;
}

std::string remarkOf(long long id) {
  char text[16];
  // Adding the id to a fixed base gives each deposit its own eight digits: id 7 becomes 20480007.
  std::snprintf(text, sizeof text, "%08lld", 20480000 + id);
  return text;
}

}  // namespace

FundsBook demoFunds(long long userId, double now) {
  FundsBook book;
  book.gatewayKey = randomHex(32);
  book.banks = {{"中国工商银行", 1},
                {"中国建设银行", 2},
                {"中国农业银行", 3},
                {"中国银行", 4},
                {"招商银行", 5}};

  // Oldest first, as they were made; the lists answer newest first.
  const double yuan[] = {650, 1300, 3255, 6500, 1000, 2000, 800, 5000};
  const auto addDeposit = [&](int type, int status, double age, double rmb) {
    DemoDeposit deposit;
    deposit.id = book.nextId++;
    deposit.user_id = userId;
    deposit.payment_type = type;
    deposit.status = status;
    deposit.rmb_amount = rmb;
    deposit.usd_rate = book.depositRate;
    // Rounded to whole cents before the bonus is worked out from it: at 6.5 yuan a dollar, 2000
    // yuan is 307.69 dollars.
    deposit.amount = std::round(rmb / book.depositRate * 100) / 100;
    deposit.bonus = bonusOf(deposit.amount);
    deposit.account_number = remarkOf(deposit.id);
    deposit.payment_no = type == 0 ? "13800138000" : "6222021234567890";
    deposit.created_at = now - age;
    // The times must be set before the record is copied into the book, and the transactions below
    // read them without a check. Status 3 gets both, status 5 only the payment time.
    if (status == 5 || status == 3) deposit.payment_at = deposit.created_at + 600;
    if (status == 3) deposit.xcfd_at = deposit.created_at + 1800;
    book.deposits.push_back(deposit);
    if (status == 5)
      book.transactions.push_back({book.nextId++, userId, "入金", "处理中", deposit.amount,
                                   *deposit.payment_at, deposit.id, 0});
    // A credited deposit writes two entries, the money and its bonus, both at the time of
    // crediting.
    if (status == 3) {
      book.transactions.push_back(
          {book.nextId++, userId, "入金", "成功", deposit.amount, *deposit.xcfd_at, deposit.id, 0});
      book.transactions.push_back(
          {book.nextId++, userId, "赠金", "成功", deposit.bonus, *deposit.xcfd_at, deposit.id, 0});
    }
  };
  const auto addWithdrawal = [&](int bank, int status, double age, double dollars) {
    DemoWithdrawal withdrawal;
    withdrawal.id = book.nextId++;
    withdrawal.user_id = userId;
    withdrawal.payment_type = bank;
    withdrawal.status = status;
    withdrawal.amount = dollars;
    withdrawal.fee = dollars >= 500 ? 25 : dollars >= 200 ? 10 : 5;
    withdrawal.usd_rate = book.withdrawRate;
    // The fee comes off before the conversion: 120 dollars less 5, at 6.8, pays 782 yuan.
    withdrawal.rmb_total_amount =
        std::round((dollars - withdrawal.fee) * book.withdrawRate * 100) / 100;
    withdrawal.name = "张三";
    withdrawal.no = bank % 2 ? "6222021234567890" : "6222021234567890123";
    withdrawal.time = now - age;
    if (status == 4 || status == 3) withdrawal.xcfd_at = withdrawal.time + 2 * kHour;
    if (status == 3) withdrawal.payment_at = withdrawal.time + kDay;
    book.withdrawals.push_back(withdrawal);
    // Statuses 1 and 4 both fall through to the last text, still in progress.
    const char* state = status == 3 ? "成功" : (status == 2 || status == 5) ? "已取消" : "处理中";
    // The withdrawal is split into the net sum and the fee, which add up to the full amount: 120
    // dollars gives -115 here and -5 below. Cancelled ones are written too, told apart by their
    // state text.
    book.transactions.push_back({book.nextId++, userId, "出金", state, -(dollars - withdrawal.fee),
                                 withdrawal.time, 0, withdrawal.id});
    book.transactions.push_back({book.nextId++, userId, "手续费", state, -withdrawal.fee,
                                 withdrawal.time, 0, withdrawal.id});
  };

  // Forty older deposits, one every ~22 hours back from two days ago: 8 credited, 3 paid and
  // waiting, the rest cancelled or closed, over the four channels.
  for (int i = 39; i >= 0; --i) {
    const double age = 2 * kDay + i * 22 * kHour;
    const int type = i % 4;
    // Later lines override earlier ones: odd i starts as 2 and even as 4, multiples of 5 become 3,
    // and three chosen values become 5. None of those three is a multiple of 5, so the eight
    // credited ones stay.
    int status = i % 2 ? 2 : 4;
    if (i % 5 == 0) status = 3;
    if (i == 3 || i == 11 || i == 17) status = 5;
    // Paid deposits use just types 1 and 3; the others go through all four in turn.
    addDeposit(status == 3 || status == 5 ? (i % 2 ? 1 : 3) : type, status, age, yuan[i % 8]);
  }
  // Thirteen withdrawals over every state.
  const int withdrawalStates[] = {3, 3, 2, 5, 3, 4, 3, 2, 4, 1, 4, 1, 1};
  // Ages fall from 390 to 30 hours and amounts rise from 120 to 660 dollars, so all three fee
  // steps occur.
  for (int i = 0; i < 13; ++i)
    addWithdrawal(1 + i % 5, withdrawalStates[i], (13 - i) * 30 * kHour, 120 + i * 45);
  // Five unpaid deposits of the last day and a half: one past its 24 hours, the newest a minute
  // old.
  addDeposit(0, 1, 30 * kHour, 1300);
  // Status 1 sets no payment time and writes no transaction, so the unpaid deposits leave the list
  // of transactions as it is.
  addDeposit(2, 1, 8 * kHour, 650);
  addDeposit(1, 1, 5 * kHour, 1000);
  addDeposit(0, 1, 2 * kHour, 650);
  addDeposit(3, 1, 60, 1000);
  return book;
}

}  // namespace broker
