// The funds endpoints: deposits, their payment at the gateway, withdrawals and the account's
// fund transactions (funds.h holds the rules). Each answers the token's account, and settles
// the deposits whose credit has come due first.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <map>
#include <vector>

#include "tools/broker/funds.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// Puts HTTP around the funds functions, which decide on amounts, states and refusals. A signed-in
// handler first resolves the token to its account, then reads the parameters, calls the matching
// function and turns the outcome into JSON. An outcome without its deposit or withdrawal is a
// refusal, and its status and error text are passed on here. The signed-in deposit handlers and
// the transaction list call settleDeposits before they read or change anything, so their answers
// reflect credits already due. The gateway's payment request is the exception, with no sign-in and
// its own reply format.
Answer refusal(const funds::Outcome& outcome) {
  return Answer::error(outcome.status, outcome.error);
}

// The account's records that pass `keep`, newest first, as one page under `key`.
template <class Record, class Json>
Answer newestFirst(const ReceivedRequest& request, const char* key,
                   const std::vector<Record>& records,
                   const std::function<bool(const Record&)>& keep, const Json& json) {
  // Holds pointers into the store's vector, so nothing may add to or remove from that vector until
  // the page is built. Walking backwards gives newest first as long as new records are appended at
  // the end.
  std::vector<const Record*> kept;
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if (keep(*it)) kept.push_back(&*it);
  // The total passed is that of the kept records, so page counts never include other accounts'
  // records; the JSON is made only for the window served.
  return pagedList(request, key, kept.size(), [&](PageWindow window) {
    boost::json::array page;
    for (std::size_t i = window.first; i < window.end; ++i)
      page.push_back(json(*kept[i]));
    return page;
  });
}

}  // namespace

// --- Deposits

Answer depositsNew(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  // Comes after the sign-in check, so a request without a valid sign-in changes nothing.
  funds::settleDeposits(store);
  return Answer::json(200, funds::depositOptions(store, *signIn));
}

Answer depositsCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  funds::settleDeposits(store);
  // The parameters go on as optionals, leaving it to createDeposit to answer for a missing one.
  const auto created =
      funds::createDeposit(store, *signIn, paramInt(request, "payment_type"),
                           paramDouble(request, "rmb_amount"), paramText(request, "payment_no"));
  if (!created.deposit) return refusal(created);
  return Answer::json(
      201, boost::json::object{{"deposit", funds::depositJson(store, *created.deposit)}});
}

Answer depositsList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  funds::settleDeposits(store);
  const long long user = signIn->user.id;
  // An absent filter lists every status; the test on the user applies in both cases.
  const auto status = paramInt(request, "q[status_eq]");
  return newestFirst<DemoDeposit>(
      request, "deposits", store.funds.deposits,
      [&](const DemoDeposit& d) { return d.user_id == user && (!status || d.status == *status); },
      [&](const DemoDeposit& d) { return funds::depositJson(store, d); });
}

Answer depositsDelete(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  funds::settleDeposits(store);
  const auto id = pathInt(params, "id");
  // Without a usable id there is nothing to look up, so the answer is a 404 saying that the order
  // does not exist.
  if (!id) return Answer::error(404, "订单不存在");
  // The sign-in goes along with the id, so that cancelDeposit can tell whose deposit is meant.
  const auto cancelled = funds::cancelDeposit(store, *signIn, *id);
  if (!cancelled.deposit) return refusal(cancelled);
  return Answer::json(200, boost::json::object{});
}

Answer depositsDinpayOptions(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  funds::settleDeposits(store);
  const auto id = paramInt(request, "id");
  if (!id) return Answer::error(404, "订单不存在");
  // gatewayOrder fills this through its last argument; it is sent only when the outcome carries a
  // deposit.
  boost::json::object order;
  const auto found = funds::gatewayOrder(store, *signIn, *id, order);
  if (!found.deposit) return refusal(found);
  return Answer::json(200, boost::json::object{{"options", std::move(order)}});
}

// The payment plug-in's own request: no token, the order's signature vouches for it.
Answer gatewayPay(const ReceivedRequest& request, const PathParams&, Store& store) {
  // The copy into a map puts the fields in name order and leaves one value per name, whatever
  // order the plug-in sent them in.
  std::map<std::string, std::string> form(request.form.begin(), request.form.end());
  // No account is passed, so payAtGateway has only the form to find and check the order by. A
  // refusal is answered with 422 and a "fail" result, whatever status the outcome holds.
  const auto paid = funds::payAtGateway(store, form);
  if (!paid.deposit)
    return Answer::json(422, boost::json::object{{"result", "fail"}, {"error", paid.error}});
  return Answer::json(200, boost::json::object{{"result", "success"}});
}

// --- Withdrawals

Answer withdrawsNew(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  return Answer::json(200, funds::withdrawalOptions(store, *signIn));
}

Answer withdrawsCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  // The same pattern as for deposits: optionals go in, and a missing withdrawal in the outcome
  // means a refusal.
  const auto created =
      funds::createWithdrawal(store, *signIn, paramInt(request, "payment_type"),
                              paramText(request, "no"), paramDouble(request, "amount"));
  if (!created.withdrawal) return refusal(created);
  return Answer::json(
      201, boost::json::object{{"withdraw", funds::withdrawalJson(store, *created.withdrawal)}});
}

Answer withdrawsList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const long long user = signIn->user.id;
  // Uses the same query name as the deposit list, but it is compared with the withdrawal's own
  // status.
  const auto status = paramInt(request, "q[status_eq]");
  return newestFirst<DemoWithdrawal>(
      request, "withdraws", store.funds.withdrawals,
      [&](const DemoWithdrawal& w) {
        return w.user_id == user && (!status || w.status == *status);
      },
      [&](const DemoWithdrawal& w) { return funds::withdrawalJson(store, w); });
}

Answer withdrawsDelete(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto id = pathInt(params, "id");
  if (!id) return Answer::error(404, "订单不存在");
  // Success is answered with an empty object, as for a cancelled deposit.
  const auto cancelled = funds::cancelWithdrawal(store, *signIn, *id);
  if (!cancelled.withdrawal) return refusal(cancelled);
  return Answer::json(200, boost::json::object{});
}

// --- The account's fund transactions

Answer accountsTransactions(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  // Settling must come before the list is read, so that whatever it records for credits now due is
  // already in this answer.
  funds::settleDeposits(store);
  const long long user = signIn->user.id;
  return newestFirst<DemoFundTransaction>(
      request, "transactions", store.funds.transactions,
      [&](const DemoFundTransaction& t) { return t.user_id == user; },
      [&](const DemoFundTransaction& t) { return funds::transactionJson(store, t); });
}

}  // namespace broker::records
