#pragma once

#include <boost/json/fwd.hpp>
#include <map>
#include <optional>
#include <string>

#include "tools/broker/funds_records.h"

namespace broker {

class Store;
struct SignIn;

// The money an account moves in and out, as the funds routes (routes_funds.cpp) and the
// payment gateway serve it. Every change of a balance goes through the position book's credit
// and debit and rewrites "accounts/<uid>" at once.
//
// - A deposit is asked for in yuan: its dollars are yuan ÷ the desk's rate to the cent, its
//   bonus by tier (the full amount from 500 dollars, three quarters from 200, half from 100,
//   nothing below) cut to the cent. It is refused (422) for WeChat or an unknown channel, an
//   offline one without the payer's account, dollars outside 10 to 1000 or over what the day
//   leaves (the daily limit less the day's unpaid, paid and credited deposits); 403 while the
//   account holder is not verified.
// - An unpaid deposit stays open 24 hours from its creation; past them it reads as timed out,
//   can no longer be cancelled (410) or paid.
// - Paid online at the gateway, a deposit is "进行中" (a "入金" transaction "处理中"); once the
//   credit delay has passed on the store's clock, at the next price step or funds request, it
//   is credited: "成功", the dollars into the balance, the bonus into `converted_value`, and
//   "入金" and "赠金" transactions "成功".
// - A withdrawal takes its dollars from the balance at once ("出金" less the fee and
//   "手续费", "处理中"); a cancel or a refusal gives them back ("已取消"), a pay-out completes
//   them ("成功"). It is refused (422) for an unknown bank, a card not of 16 or 19 digits, an
//   amount under 100 or over the free money (account value less used margin); 403 unverified.
namespace funds {

// What a change of the funds answers: a status and, on a refusal, the Chinese text.
struct Outcome {
  int status = 200;
  std::string error;
  const DemoDeposit* deposit = nullptr;
  const DemoWithdrawal* withdrawal = nullptr;
};

// --- Deposits.
boost::json::object depositOptions(const Store& store, const SignIn& signIn);
Outcome createDeposit(Store& store, const SignIn& signIn, std::optional<long long> type,
                      std::optional<double> yuan, const std::optional<std::string>& payerAccount);
// 200, or 404 for a deposit the account does not have, or 410 for one no longer unpaid and open.
Outcome cancelDeposit(Store& store, const SignIn& signIn, long long id);
// The gateway order of an unpaid, open online deposit: 404 or 410 as for a cancel.
Outcome gatewayOrder(Store& store, const SignIn& signIn, long long id, boost::json::object& order);
// A payment the gateway received: its form as the plug-in sent it, with the escaping the app
// put on the order number and the signature still on them. 200 once the signature, the amount
// and an unpaid open online deposit check out; else 422 with the reason.
Outcome payAtGateway(Store& store, const std::map<std::string, std::string>& form);
// Credits the paid deposits whose delay has passed.
void settleDeposits(Store& store);
boost::json::object depositJson(const Store& store, const DemoDeposit& deposit);
bool isTimedOut(const Store& store, const DemoDeposit& deposit);

// --- Withdrawals.
boost::json::object withdrawalOptions(const Store& store, const SignIn& signIn);
Outcome createWithdrawal(Store& store, const SignIn& signIn, std::optional<long long> bank,
                         const std::optional<std::string>& card, std::optional<double> amount);
Outcome cancelWithdrawal(Store& store, const SignIn& signIn, long long id);
boost::json::object withdrawalJson(const Store& store, const DemoWithdrawal& withdrawal);

boost::json::object transactionJson(const Store& store, const DemoFundTransaction& transaction);

// --- Moving a record to any state, as the service's back office does (tests and the demo):
// stamps and money follow, the account node is rewritten. False for an unknown record or state.
bool moveDeposit(Store& store, long long id, int status);
bool moveWithdrawal(Store& store, long long id, int status);

// The signature of a gateway order: HMAC-SHA256 under `key` of every field but "sign" and
// "sign_type", as "name=value" sorted by name and joined with "&", in standard Base64 (so it
// may hold "+", "/" and "=").
std::string gatewaySignature(const std::string& key,
                             const std::map<std::string, std::string>& fields);
// A form value with one layer of URL escaping undone: "%XX" becomes its byte and "+" a blank.
std::string unescapeOnce(const std::string& text);

}  // namespace funds
}  // namespace broker
