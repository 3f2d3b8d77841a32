/*
 * Carries deposits and withdrawals from request to settlement by changing records in the store. A
 * deposit starts unpaid, becomes paid when a signed gateway form checks out, and is credited by
 * the first settleDeposits call at or after its due time. A withdrawal is debited when created and
 * given back if cancelled or refused. The back-office moves shift a record between states and undo
 * or redo the money to match. Deposits, withdrawals and transactions draw ids from one counter,
 * and a transaction names its record by that id, with zero for the kind it does not belong to.
 */
#include "tools/broker/funds.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "tools/broker/accounts.h"
#include "tools/broker/json_text.h"
#include "tools/broker/records_json.h"
#include "tools/broker/store.h"

namespace broker::funds {
namespace {

// In seconds, the unit of store.now() and of the created_at stamps it is added to.
constexpr double kWindowSeconds = 24 * 3600;
// These limits are in dollars. The refusal texts in createDeposit and createWithdrawal spell out
// the same numbers, so both have to change together.
constexpr double kSmallestDeposit = 10;
constexpr double kLargestDeposit = 1000;
constexpr double kSmallestWithdrawal = 100;

// An unknown code gives an empty text rather than an error, so a record with an odd code can still
// be listed.
const char* channelName(int type) {
  switch (type) {
    case deposit_channel::kAlipay:
      return "支付宝";
    case deposit_channel::kBankCard:
      return "银行卡";
    case deposit_channel::kWeChat:
      return "微信支付";
    case deposit_channel::kUnionPay:
      return "银联在线";
    default:
      return "";
  }
}

const char* depositStateName(int status) {
  switch (status) {
    case deposit_state::kUnpaid:
      return "待支付";
    case deposit_state::kPaid:
      return "进行中";
    case deposit_state::kCredited:
      return "成功";
    case deposit_state::kCancelled:
      return "已取消";
    case deposit_state::kClosed:
      return "已关闭";
    default:
      return "";
  }
}

const char* withdrawalStateName(int status) {
  switch (status) {
    case withdrawal_state::kSubmitted:
      return "待收款";
    case withdrawal_state::kUnderReview:
      return "审核中";
    case withdrawal_state::kPaidOut:
      return "成功";
    case withdrawal_state::kCancelled:
      return "已取消";
    case withdrawal_state::kRefused:
      return "已拒绝";
    default:
      return "";
  }
}

// Down to the cent, as the desk cuts bonuses.
double cutToCent(double value) {
  // The small addend rescues products that land just under a whole cent: 0.29 * 100 comes out as
  // 28.999999999999996 in doubles, which floor alone would cut to 28.
  return std::floor(value * 100 + 1e-9) / 100;
}

// The tiers are tested from the top, and the rate of the tier reached applies to the whole sum:
// 199.99 dollars earn 99.995, cut to 99.99, while 200 dollars earn 150.
double bonusFor(double dollars) {
  if (dollars >= 500) return cutToCent(dollars);
  if (dollars >= 200) return cutToCent(dollars * 0.75);
  if (dollars >= 100) return cutToCent(dollars * 0.5);
  return 0;
}

// A flat fee per tier, not a percentage: 199.99 costs 5, 200 costs 10 and 500 costs 25. The last
// tier needs no lower bound because createWithdrawal has already refused anything under 100.
double feeFor(double dollars) {
  if (dollars >= 500) return 25;
  if (dollars >= 200) return 10;
  return 5;
}

// Local midnight before `seconds`.
double startOfDay(double seconds) {
  // localtime_r splits the time in the machine's own zone and mktime joins it again in the same
  // zone, so the day turns at the server's local midnight, not at UTC's.
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  return static_cast<double>(std::mktime(&local));
}

// No identity on the account means not verified. Both create functions refuse on an empty result,
// while the option lists merely leave the name out.
std::optional<std::string> verifiedName(const SignIn& signIn) {
  if (!signIn.account.identity) return std::nullopt;
  return signIn.account.identity->name;
}

// The pointer leads to the stored record itself, so callers change the deposit in place; null when
// no deposit has the id.
DemoDeposit* findDeposit(Store& store, long long id) {
  for (DemoDeposit& deposit : store.funds.deposits)
    if (deposit.id == id) return &deposit;
  return nullptr;
}

DemoWithdrawal* findWithdrawal(Store& store, long long id) {
  for (DemoWithdrawal& withdrawal : store.funds.withdrawals)
    if (withdrawal.id == id) return &withdrawal;
  return nullptr;
}

// The sum is signed: money coming in is positive, a withdrawal and its fee are negative. Callers
// pass zero for whichever of the two ids does not apply.
void addTransaction(Store& store, long long userId, const char* kind, const char* state, double sum,
                    long long depositId, long long withdrawalId) {
  store.funds.transactions.push_back(DemoFundTransaction{store.funds.nextId++, userId, kind, state,
                                                         roundTo(sum, 2), store.now(), depositId,
                                                         withdrawalId});
}

// Puts every transaction of the deposit or withdrawal in `state`.
void settleTransactions(Store& store, long long depositId, long long withdrawalId,
                        const char* state) {
  for (DemoFundTransaction& transaction : store.funds.transactions) {
    // Zero means "not this kind". Without the test for it, settling a withdrawal, which passes
    // deposit id 0, would also match the transactions of all other withdrawals.
    if ((depositId && transaction.deposit_id == depositId) ||
        (withdrawalId && transaction.withdrawal_id == withdrawalId))
      transaction.state = state;
  }
}

bool hasTransaction(const Store& store, long long depositId) {
  return std::any_of(store.funds.transactions.begin(), store.funds.transactions.end(),
                     [&](const DemoFundTransaction& t) { return t.deposit_id == depositId; });
}

// Stamps the payment and makes sure the deposit has its transaction. One that was paid before,
// then moved back and paid again keeps its first transaction instead of gaining a second.
void markPaid(Store& store, DemoDeposit& deposit) {
  deposit.status = deposit_state::kPaid;
  deposit.payment_at = store.now();
  if (!hasTransaction(store, deposit.id))
    addTransaction(store, deposit.user_id, "入金", "处理中", deposit.amount, deposit.id, 0);
}

void credit(Store& store, DemoDeposit& deposit) {
  // Crediting a second time would add the dollars and the bonus again.
  if (deposit.status == deposit_state::kCredited) return;
  // A deposit the back office credits straight from unpaid has no payment stamp yet. markPaid
  // supplies it along with the pending transaction that is completed below, and the paid status it
  // sets is overwritten at once.
  if (!deposit.payment_at) markPaid(store, deposit);
  deposit.creditDue.reset();
  deposit.status = deposit_state::kCredited;
  deposit.xcfd_at = store.now();
  settleTransactions(store, deposit.id, 0, "成功");
  // Deposits under 100 dollars carry no bonus, so they get no bonus transaction of zero.
  if (deposit.bonus > 0)
    addTransaction(store, deposit.user_id, "赠金", "成功", deposit.bonus, deposit.id, 0);
  if (const auto signIn = store.signInOfUser(deposit.user_id))
    signIn->account.converted_value = roundTo(signIn->account.converted_value + deposit.bonus, 2);
  creditAccount(store, deposit.user_id, deposit.amount);
}

// Takes a credit back: the back office moved a credited deposit to another state.
void uncredit(Store& store, DemoDeposit& deposit) {
  // The bonus is taken back only down to zero: with 30 left in converted_value and a bonus of 50,
  // the result is 0, not -20. Status and transactions are left to moveDeposit.
  if (const auto signIn = store.signInOfUser(deposit.user_id))
    signIn->account.converted_value =
        roundTo(std::max(0.0, signIn->account.converted_value - deposit.bonus), 2);
  deposit.xcfd_at.reset();
  debitAccount(store, deposit.user_id, deposit.amount);
}

// Gives an empty string when the HMAC call fails.
std::string hmacBase64(const std::string& key, const std::string& message) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
            &length))
    return {};
  // Base64 turns each started group of three bytes into four characters: the 32 bytes of SHA-256
  // need 4 * ((32 + 2) / 3) = 44. EVP_EncodeBlock also writes a closing zero byte, which falls on
  // the string's own terminator, and leaves it out of the count it returns.
  std::string encoded(4 * ((length + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                      digest.data(), static_cast<int>(length));
  encoded.resize(static_cast<std::size_t>(std::max(written, 0)));
  return encoded;
}

// Pads the id to at least eight digits, so 42 becomes QVD00000042. Longer ids keep all their
// digits, so two deposits never share a number, and payAtGateway finds the deposit by building
// this text again.
std::string orderNumber(const DemoDeposit& deposit) {
  char text[32];
  std::snprintf(text, sizeof text, "QVD%08lld", deposit.id);
  return text;
}

// The deposit's yuan as the gateway reads them: the plain decimal number.
std::string yuanText(double yuan) {
  return jsonText(boost::json::value(yuan));
}

// The unsigned order. The map keeps the names sorted, which gatewaySignature relies on;
// gatewayOrder adds the signature afterwards.
std::map<std::string, std::string> orderFields(const Store& store, const DemoDeposit& deposit) {
  return {
      {"merchant_code", "1111110166"},
      {"interface_version", "V3.0"},
      {"sign_type", "HMAC-SHA256"},
      {"notify_url", store.absoluteUrl("/gateway/notify")},
      {"order_no", orderNumber(deposit)},
      {"order_time", timeText(deposit.created_at, StampForm::LocalTime)},
      {"order_amount", yuanText(deposit.rmb_amount)},
      {"product_name", "账户充值"},
      {"product_code", "deposit"},
      {"product_num", "1"},
      {"product_desc", "充值" + jsonText(boost::json::value(deposit.amount)) + "美元"},
      {"extra_return_param", std::to_string(deposit.id)},
      {"redo_flag", "1"},
  };
}

Outcome refused(int status, std::string error) {
  Outcome outcome;
  outcome.status = status;
  outcome.error = std::move(error);
  return outcome;
}

// The account's own deposit that is still unpaid and open: 404 or 410 otherwise.
Outcome openDeposit(Store& store, const SignIn& signIn, long long id, DemoDeposit*& found) {
  // `found` is set before the checks and may be null or another user's deposit after a refusal, so
  // callers must look at the status first.
  found = findDeposit(store, id);
  // Someone else's deposit gets the same answer as a missing one, so the reply does not reveal
  // that the id exists.
  if (!found || found->user_id != signIn.user.id) return refused(404, "订单不存在");
  if (found->status != deposit_state::kUnpaid || isTimedOut(store, *found))
    return refused(410, "订单已失效");
  return Outcome();
}

}  // namespace

bool isTimedOut(const Store& store, const DemoDeposit& deposit) {
  // Worked out on each call and not written to the record, whose status stays unpaid. The end is
  // exclusive: exactly 86400 seconds after creation the deposit has timed out.
  return deposit.status == deposit_state::kUnpaid &&
         store.now() >= deposit.created_at + kWindowSeconds;
}

// --- Deposits

boost::json::object depositOptions(const Store& store, const SignIn& signIn) {
  const double dayStart = startOfDay(store.now());
  double used = 0;
  // Cancelled and closed deposits free their share of the day's limit again; an unpaid one holds
  // its share from the moment it is created.
  for (const DemoDeposit& deposit : store.funds.deposits) {
    if (deposit.user_id != signIn.user.id || deposit.created_at < dayStart) continue;
    if (deposit.status == deposit_state::kUnpaid || deposit.status == deposit_state::kPaid ||
        deposit.status == deposit_state::kCredited)
      used += deposit.amount;
  }
  boost::json::array types;
  for (int code : {deposit_channel::kAlipay, deposit_channel::kBankCard, deposit_channel::kWeChat,
                   deposit_channel::kUnionPay})
    types.push_back(boost::json::array{channelName(code), code});
  boost::json::object options{{"usd_rate", store.funds.depositRate},
                              {"payment_types", std::move(types)},
                              {"deposit_limit", roundTo(store.funds.dailyLimit - used, 2)}};
  if (const auto name = verifiedName(signIn)) options["name"] = *name;
  return options;
}

Outcome createDeposit(Store& store, const SignIn& signIn, std::optional<long long> type,
                      std::optional<double> yuan, const std::optional<std::string>& payerAccount) {
  if (!verifiedName(signIn)) return refused(403, "请先完成实名认证");
  // depositOptions lists WeChat as well, but no deposit is created for it.
  if (!type || (*type != deposit_channel::kAlipay && *type != deposit_channel::kBankCard &&
                *type != deposit_channel::kUnionPay))
    return refused(422, "不支持的充值方式");
  // Only the online channel does without the payer's account.
  if (*type != deposit_channel::kUnionPay && (!payerAccount || payerAccount->empty()))
    return refused(422, "请填写汇款账号");
  // The finite test matters because NaN compares false with everything and would slip through the
  // range and limit checks below.
  if (!yuan || !std::isfinite(*yuan) || *yuan <= 0) return refused(422, "充值金额不正确");
  // Converted and rounded before the limits are applied, so the figure checked is the one stored.
  // At a rate of 7, 700 yuan make 100.00 dollars and, further down, a bonus of 50.00.
  const double dollars = roundTo(*yuan / store.funds.depositRate, 2);
  if (dollars < kSmallestDeposit || dollars > kLargestDeposit)
    return refused(422, "充值金额须在10至1000美元之间");
  // Reads the remainder from the same options the client is shown, so the limit on display and the
  // limit enforced cannot drift apart.
  const double left = depositOptions(store, signIn).at("deposit_limit").to_number<double>();
  if (dollars > left) return refused(422, "今日充值限额不足");

  DemoDeposit deposit;
  deposit.id = store.funds.nextId++;
  deposit.user_id = signIn.user.id;
  deposit.payment_type = static_cast<int>(*type);
  deposit.rmb_amount = *yuan;
  deposit.amount = dollars;
  // Rate and bonus are copied into the record, so a later change of the desk's rate leaves this
  // deposit as it was agreed.
  deposit.usd_rate = store.funds.depositRate;
  deposit.bonus = bonusFor(dollars);
  deposit.payment_no = payerAccount.value_or(std::string());
  char remark[16];
  // Deposit 42 gets 20480042. The remainder keeps the number bounded, and ids less than 80000000
  // apart still get different ones.
  std::snprintf(remark, sizeof remark, "%08lld", 20480000 + deposit.id % 80000000);
  deposit.account_number = remark;
  deposit.created_at = store.now();
  store.funds.deposits.push_back(deposit);
  Outcome outcome;
  outcome.status = 201;
  // Points at the stored copy, not at the local record that ends with this function.
  outcome.deposit = &store.funds.deposits.back();
  return outcome;
}

Outcome cancelDeposit(Store& store, const SignIn& signIn, long long id) {
  DemoDeposit* deposit = nullptr;
  Outcome outcome = openDeposit(store, signIn, id, deposit);
  if (outcome.status != 200) return outcome;
  // Nothing else needs undoing: an unpaid deposit has no money in the balance, and its
  // transactions, if it was ever paid, were marked cancelled when it was moved back.
  deposit->status = deposit_state::kCancelled;
  outcome.deposit = deposit;
  return outcome;
}

Outcome gatewayOrder(Store& store, const SignIn& signIn, long long id, boost::json::object& order) {
  DemoDeposit* deposit = nullptr;
  Outcome outcome = openDeposit(store, signIn, id, deposit);
  if (outcome.status != 200) return outcome;
  // Offline deposits have no gateway order, so they answer as if there were none.
  if (deposit->payment_type != deposit_channel::kUnionPay) return refused(404, "订单不存在");
  auto fields = orderFields(store, *deposit);
  // Signed once all other fields are in place, since a field added or changed later would no
  // longer match the signature.
  fields["sign"] = gatewaySignature(store.funds.gatewayKey, fields);
  for (const auto& [name, value] : fields)
    order[name] = value;
  outcome.deposit = deposit;
  return outcome;
}

Outcome payAtGateway(Store& store, const std::map<std::string, std::string>& form) {
  std::map<std::string, std::string> fields = form;
  // Must come before the signature check, because the order was signed with its plain order
  // number. One layer only: in the signature "%2B" has to end as "+", and a second pass would turn
  // that into a blank.
  for (const char* escaped : {"order_no", "sign"}) {
    if (const auto found = fields.find(escaped); found != fields.end())
      found->second = unescapeOnce(found->second);
  }
  const auto sign = fields.find("sign");
  // Checked before the order is looked up, so a form with a wrong signature gets this answer
  // whatever order it names.
  if (sign == fields.end() || sign->second != gatewaySignature(store.funds.gatewayKey, fields))
    return refused(422, "签名错误");
  DemoDeposit* deposit = nullptr;
  // A form without an order number reads as an empty text here, which matches nothing since order
  // numbers start with QVD. The lookup also inserts that empty field, so it has to stay after the
  // signature has been computed.
  for (DemoDeposit& candidate : store.funds.deposits)
    if (orderNumber(candidate) == fields["order_no"]) deposit = &candidate;
  if (!deposit || deposit->payment_type != deposit_channel::kUnionPay)
    return refused(422, "订单不存在");
  // Compared as text, with yuanText on this side just as in orderFields, so the amount must come
  // back written exactly as it was sent.
  if (fields["order_amount"] != yuanText(deposit->rmb_amount)) return refused(422, "金额不符");
  if (deposit->status != deposit_state::kUnpaid || isTimedOut(store, *deposit))
    return refused(422, "订单已失效");
  markPaid(store, *deposit);
  // The money does not move yet; this only sets the moment from which settleDeposits may credit
  // it.
  deposit->creditDue = store.now() + store.funds.creditDelay;
  Outcome outcome;
  outcome.deposit = deposit;
  return outcome;
}

void settleDeposits(Store& store) {
  const double now = store.now();
  for (DemoDeposit& deposit : store.funds.deposits) {
    // A deposit the back office moved to paid has no due time, so it waits here until it is moved
    // to credited by hand.
    if (deposit.status == deposit_state::kPaid && deposit.creditDue && now >= *deposit.creditDue)
      credit(store, deposit);
  }
}

boost::json::object depositJson(const Store& store, const DemoDeposit& deposit) {
  boost::json::object record{
      {"id", deposit.id},
      {"rmb_amount", deposit.rmb_amount},
      {"amount", deposit.amount},
      {"usd_rate", deposit.usd_rate},
      {"payment_type", deposit.payment_type},
      {"status", deposit.status},
      {"payment_type_name", channelName(deposit.payment_type)},
      {"status_name", depositStateName(deposit.status)},
      {"account_number", deposit.account_number},
      {"created_at", timeText(deposit.created_at, StampForm::ServiceStamp)},
      {"bonus", deposit.bonus},
      {"timeout", isTimedOut(store, deposit)},
  };
  // The two stamps appear only once they are set, so a missing key means the step has not
  // happened.
  if (deposit.payment_at)
    record["payment_at"] = timeText(*deposit.payment_at, StampForm::ServiceStamp);
  if (deposit.xcfd_at) record["xcfd_at"] = timeText(*deposit.xcfd_at, StampForm::ServiceStamp);
  return record;
}

// --- Withdrawals

boost::json::object withdrawalOptions(const Store& store, const SignIn& signIn) {
  const AccountFigures figures = accountFigures(store, signIn.account.book);
  boost::json::array banks;
  for (const auto& [name, code] : store.funds.banks)
    banks.push_back(boost::json::array{name, code});
  boost::json::object options{
      {"usd_rate", store.funds.withdrawRate},
      {"payment_types", std::move(banks)},
      {"free_money", roundTo(figures.account_value - figures.used_margin, 2)}};
  if (const auto name = verifiedName(signIn)) options["name"] = *name;
  return options;
}

Outcome createWithdrawal(Store& store, const SignIn& signIn, std::optional<long long> bank,
                         const std::optional<std::string>& card, std::optional<double> amount) {
  const auto name = verifiedName(signIn);
  if (!name) return refused(403, "请先完成实名认证");
  // A missing bank matches no entry, so it is refused like an unknown one.
  const auto known = std::find_if(store.funds.banks.begin(), store.funds.banks.end(),
                                  [&](const auto& entry) { return bank && entry.second == *bank; });
  if (known == store.funds.banks.end()) return refused(422, "不支持的收款银行");
  const bool digits =
      card && std::all_of(card->begin(), card->end(), [](char c) { return c >= '0' && c <= '9'; });
  // The digit test is also true for an empty card, which the length test then refuses. A missing
  // card stops at the first condition, before its size is read.
  if (!digits || (card->size() != 16 && card->size() != 19)) return refused(422, "银行卡号不正确");
  const AccountFigures figures = accountFigures(store, signIn.account.book);
  const double free = roundTo(figures.account_value - figures.used_margin, 2);
  // As with deposits, NaN has to be caught here because it would pass both comparisons.
  if (!amount || !std::isfinite(*amount) || *amount < kSmallestWithdrawal)
    return refused(422, "最小取款金额为100美元");
  if (*amount > free) return refused(422, "取款金额超过可用资金");

  DemoWithdrawal withdrawal;
  withdrawal.id = store.funds.nextId++;
  withdrawal.user_id = signIn.user.id;
  withdrawal.payment_type = known->second;
  withdrawal.amount = roundTo(*amount, 2);
  withdrawal.fee = feeFor(*amount);
  withdrawal.usd_rate = store.funds.withdrawRate;
  // The fee comes off before the conversion: 300 dollars less 10, at a rate of 7, pay out 2030
  // yuan.
  withdrawal.rmb_total_amount =
      roundTo((withdrawal.amount - withdrawal.fee) * withdrawal.usd_rate, 2);
  withdrawal.name = *name;
  withdrawal.no = *card;
  withdrawal.time = store.now();
  store.funds.withdrawals.push_back(withdrawal);
  // The two transactions together make up the whole amount, -290 and -10 for a withdrawal of 300,
  // and match the single debit of 300 that follows.
  addTransaction(store, signIn.user.id, "出金", "处理中", -(withdrawal.amount - withdrawal.fee), 0,
                 withdrawal.id);
  addTransaction(store, signIn.user.id, "手续费", "处理中", -withdrawal.fee, 0, withdrawal.id);
  debitAccount(store, signIn.user.id, withdrawal.amount);
  Outcome outcome;
  outcome.status = 201;
  outcome.withdrawal = &store.funds.withdrawals.back();
  return outcome;
}

Outcome cancelWithdrawal(Store& store, const SignIn& signIn, long long id) {
  DemoWithdrawal* withdrawal = findWithdrawal(store, id);
  if (!withdrawal || withdrawal->user_id != signIn.user.id) return refused(404, "订单不存在");
  // Only a withdrawal nobody has acted on can be cancelled by its owner; from the review on, the
  // back office alone moves it.
  if (withdrawal->status != withdrawal_state::kSubmitted) return refused(410, "订单已失效");
  // Going through the back-office move gives the money back, marks the transactions and publishes
  // the account in one place. It adds no withdrawal, so the pointer found above is still good.
  moveWithdrawal(store, id, withdrawal_state::kCancelled);
  Outcome outcome;
  outcome.withdrawal = withdrawal;
  return outcome;
}

boost::json::object withdrawalJson(const Store& store, const DemoWithdrawal& withdrawal) {
  // Stays empty when the bank's code is no longer on the list.
  std::string bankName;
  for (const auto& [name, code] : store.funds.banks)
    if (code == withdrawal.payment_type) bankName = name;
  boost::json::object record{
      {"id", withdrawal.id},
      {"amount", withdrawal.amount},
      {"rmb_total_amount", withdrawal.rmb_total_amount},
      {"name", withdrawal.name},
      {"no", withdrawal.no},
      {"payment_type", withdrawal.payment_type},
      {"payment_type_name", bankName},
      {"status", withdrawal.status},
      {"status_name", withdrawalStateName(withdrawal.status)},
      {"usd_rate", withdrawal.usd_rate},
      {"fee", withdrawal.fee},
      {"time", timeText(withdrawal.time, StampForm::ServiceStamp)},
  };
  if (withdrawal.xcfd_at)
    record["xcfd_at"] = timeText(*withdrawal.xcfd_at, StampForm::ServiceStamp);
  if (withdrawal.payment_at)
    record["payment_at"] = timeText(*withdrawal.payment_at, StampForm::ServiceStamp);
  return record;
}

boost::json::object transactionJson(const Store&, const DemoFundTransaction& transaction) {
  // Each transaction belongs to either a deposit or a withdrawal. As both take ids from one
  // counter, the single number still tells them apart.
  const long long source =
      transaction.deposit_id ? transaction.deposit_id : transaction.withdrawal_id;
  return {{"id", transaction.id},
          {"xcfd_id", source},
          {"total_sum", transaction.total_sum},
          {"asset", "USD"},
          {"transaction_type_name", transaction.kind},
          {"status_name", transaction.state},
          {"time", timeText(transaction.time, StampForm::ServiceStamp)},
          {"remark", ""}};
}

// --- The back office

bool moveDeposit(Store& store, long long id, int status) {
  DemoDeposit* deposit = findDeposit(store, id);
  if (!deposit || status < deposit_state::kUnpaid || status > deposit_state::kPaid) return false;
  // Moving to the present state succeeds without new stamps, money or publishing.
  if (deposit->status == status) return true;
  const bool wasCredited = deposit->status == deposit_state::kCredited;
  switch (status) {
    case deposit_state::kPaid:
      // The credit has to be undone while the old state is still known; markPaid then sets the new
      // one.
      if (wasCredited) uncredit(store, *deposit);
      markPaid(store, *deposit);
      // markPaid adds a transaction only when there is none, so those from an earlier round are
      // set back to pending here.
      settleTransactions(store, deposit->id, 0, "处理中");
      break;
    case deposit_state::kCredited:
      credit(store, *deposit);
      break;
    default:
      // Covers unpaid, cancelled and closed alike: none of them leaves money in the balance.
      if (wasCredited) uncredit(store, *deposit);
      deposit->status = status;
      // A due time left behind would let settleDeposits credit the deposit by itself if it were
      // later moved to paid again.
      deposit->creditDue.reset();
      settleTransactions(store, deposit->id, 0, "已取消");
      break;
  }
  publishAccount(store, deposit->user_id);
  return true;
}

bool moveWithdrawal(Store& store, long long id, int status) {
  DemoWithdrawal* withdrawal = findWithdrawal(store, id);
  if (!withdrawal || status < withdrawal_state::kSubmitted || status > withdrawal_state::kRefused)
    return false;
  // Held means the amount is out of the balance, which is so in every state but cancelled and
  // refused. This must be read before the status is overwritten.
  const bool heldBefore = withdrawal->status != withdrawal_state::kCancelled &&
                          withdrawal->status != withdrawal_state::kRefused;
  const bool heldAfter =
      status != withdrawal_state::kCancelled && status != withdrawal_state::kRefused;
  withdrawal->status = status;
  if (status == withdrawal_state::kUnderReview || status == withdrawal_state::kPaidOut) {
    // Keeps the first stamp, so going from review to paid out does not shift it.
    if (!withdrawal->xcfd_at) withdrawal->xcfd_at = store.now();
  }
  if (status == withdrawal_state::kPaidOut) withdrawal->payment_at = store.now();
  settleTransactions(store, 0, withdrawal->id,
                     !heldAfter                             ? "已取消"
                     : status == withdrawal_state::kPaidOut ? "成功"
                                                            : "处理中");
  // Money moves only when the held state flips: submitted to refused gives it back, refused to
  // submitted takes it again, and cancelled to refused or a repeated state leaves the balance
  // alone.
  if (heldBefore && !heldAfter) creditAccount(store, withdrawal->user_id, withdrawal->amount);
  if (!heldBefore && heldAfter) debitAccount(store, withdrawal->user_id, withdrawal->amount);
  publishAccount(store, withdrawal->user_id);
  return true;
}

// --- The gateway's signature

std::string gatewaySignature(const std::string& key,
                             const std::map<std::string, std::string>& fields) {
  std::string message;
  // The map yields names in sorted order, so fields b=2 and a=1 give "a=1&b=2" however they were
  // inserted. Empty values still count, as "name=".
  for (const auto& [name, value] : fields) {
    if (name == "sign" || name == "sign_type") continue;
    if (!message.empty()) message += '&';
    message += name + '=' + value;
  }
  return hmacBase64(key, message);
}

std::string unescapeOnce(const std::string& text) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      // Only a percent sign with two hex digits after it is decoded; a cut-off "%2" or a "%zz"
      // stays as it is.
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
               hex(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a plus sign. The result is not read again, so that plus does
      // not become a blank, and "%252B" ends as "%2B".
      plain += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace broker::funds
