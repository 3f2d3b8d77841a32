/*
 * Drives the client's deposit, withdrawal, account and bank-list calls and checks both what goes
 * out and what comes back. Rows pair a call with the verb, path, fields and token flag its request
 * must have, plus an answer to send back and, for some rows, a check of the mapped record. One
 * test runs the tables against those scripted answers, another runs a filtered copy against the
 * demo broker. The remaining tests cover creations answered without their record and the bank
 * list, which outlives a single call and is therefore reset by the fixture.
 */
#include <boost/json.hpp>

#include "app/api/QVAccountTool.h"
#include "app/api/QVAccountTransaction.h"
#include "app/api/QVBank.h"
#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/api/QVWithdraw.h"
#include "app/api/QVWithdrawTool.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// The list and creation rows share this record. The figures agree with each other: 1000 / 6.5 is
// 153.846, cut to 153.84, and the bonus is half of that. It has no xcfd_at or payment_at key,
// which expectDeposit relies on, so adding either one breaks that check.
const json::object kDeposit{{"id", 42},
                            {"rmb_amount", 1000},
                            {"amount", 153.84},
                            {"usd_rate", 6.5},
                            {"payment_type", 3},
                            {"status", 1},
                            {"payment_type_name", "银联在线"},
                            {"status_name", "待支付"},
                            {"account_number", "20481024"},
                            {"created_at", "2017-06-01T10:00:00+08:00"},
                            {"bonus", 76.92},
                            {"timeout", false}};

// The total follows from the other fields: (250 - 10 fee) * 6.8 = 1632. The card number is a
// string because its 19 digits would not survive a trip through a double.
const json::object kWithdraw{{"id", 57},
                             {"amount", 250},
                             {"rmb_total_amount", 1632},
                             {"no", "6222021234567890123"},
                             {"payment_type", 2},
                             {"payment_type_name", "中国建设银行"},
                             {"status", 1},
                             {"status_name", "待收款"},
                             {"usd_rate", 6.8},
                             {"fee", 10},
                             {"time", "2017-06-01T10:00:00+08:00"}};

// Compares a mapped record with kDeposit, so a change to either has to be made in both. It serves
// the list rows and the online creation row, which shows that a deposit maps the same way inside
// an array and on its own.
void expectDeposit(const QVDeposit& deposit) {
  EXPECT_EQ(deposit.id, 42);
  EXPECT_EQ(deposit.rmb_amount, 1000);
  // The plain number 3 in the record has to arrive as this enum value.
  EXPECT_EQ(deposit.payment_type, QVPaymentType::UnionPay);
  EXPECT_EQ(deposit.account_number, QStringLiteral("20481024"));
  // Tests whether the field is set at all: kDeposit has no such key, so it must stay unset instead
  // of taking a default date.
  EXPECT_FALSE(deposit.xcfd_at) << "not credited yet";
  EXPECT_FALSE(deposit.payment_at);
  EXPECT_FALSE(deposit.DPin_faild) << "the client's own flag starts clear";
}

// Builds the table afresh on each call, so a test may filter or alter its copy without touching
// another test's rows. The values of a row are positional: name, call, verb, path, expected
// fields, whether the token is sent, answer, and an optional check.
std::vector<Row> depositRows() {
  const auto deposits =
      broker::Answer::json(200, json::object{{"deposits", json::array{kDeposit}}});
  // The size is asserted first because a failed ASSERT returns from the lambda, which keeps the
  // index below off an empty list.
  const auto checkList = [](const Probe& p) {
    ASSERT_EQ(p.model<QVDeposits>()->deposits.size(), 1u);
    expectDeposit(*p.model<QVDeposits>()->deposits[0]);
  };
  return {
      {"depositsWithType, all",
       [](Probe& p) {
         // With no status given, q[status_eq] must be missing from the query altogether, while
         // offset is sent even though it is 0. The sort key is added by the method, not by its
         // caller.
         QVDepositTool::depositsWithType(std::nullopt, 1, 20, 0, p.success<QVDeposits>(),
                                         p.failure(), p.completion());
       },
       "GET",
       "/api/v2/deposits",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}, {"q[s]", "created_at desc"}},
       true,
       deposits,
       checkList},
      {"depositsWithType, a given 0",
       [](Probe& p) {
         // Status 0 is a real filter and differs from no status: it must appear as q[status_eq]=0.
         // Testing the value for truth instead of for presence would drop it and list all
         // deposits.
         QVDepositTool::depositsWithType(0, 2, 20, 0, p.success<QVDeposits>(), p.failure(),
                                         p.completion());
       },
       "GET",
       "/api/v2/deposits",
       {{"offset", "0"},
        {"page", "2"},
        {"per_page", "20"},
        {"q[s]", "created_at desc"},
        {"q[status_eq]", "0"}},
       true,
       deposits,
       checkList},
      {"depositsWithPayment_type, online",
       [](Probe& p) {
         // The three absent strings must leave no empty keys in the form, and the amount goes out
         // as "1000" without a decimal part.
         QVDepositTool::depositsWithPayment_type(3, std::nullopt, std::nullopt, std::nullopt,
                                                 1000, p.success<QVDepositModel>(), p.failure(),
                                                 p.completion());
       },
       "POST",
       "/api/v2/deposits",
       {{"payment_type", "3"}, {"rmb_amount", "1000"}},
       true,
       broker::Answer::json(201, json::object{{"deposit", kDeposit}}),
       [](const Probe& p) { expectDeposit(*p.model<QVDepositModel>()->deposit); }},
      {"depositsWithPayment_type, every key",
       [](Probe& p) {
         // Fixes the order of the optional arguments: the first string becomes alipay, the second
         // no and the third payment_no. Payment type 0 is sent like any other value, and 64.5
         // keeps its fraction.
         QVDepositTool::depositsWithPayment_type(
             0, QStringLiteral("a@b.cn"), QStringLiteral("7"), QStringLiteral("13800138000"),
             64.5, p.success<QVDepositModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/deposits",
       {{"alipay", "a@b.cn"},
        {"no", "7"},
        {"payment_no", "13800138000"},
        {"payment_type", "0"},
        {"rmb_amount", "64.5"}},
       true,
       broker::Answer::json(201, json::object{{"deposit", kDeposit}})},
      {"depositsNewWithSuccess without a name",
       [](Probe& p) {
         // The answer has no name key, the case of a user whose identity is not yet known. The
         // other options must still map.
         QVDepositTool::depositsNewWithSuccess(p.success<QVDepositNew>(), p.failure(),
                                               p.completion());
       },
       "GET",
       "/api/v2/deposits/new",
       {},
       true,
       broker::Answer::json(
           200, json::object{{"usd_rate", 6.5},
                             {"deposit_limit", 1000},
                             {"payment_types", json::array{json::array{"支付宝", 0},
                                                           json::array{"银行卡", 1}}}}),
       [](const Probe& p) {
         const auto options = p.model<QVDepositNew>();
         EXPECT_FALSE(options->name) << "the identity screen comes first";
         EXPECT_EQ(options->usd_rate, 6.5);
         ASSERT_EQ(options->payment_types.size(), 2u);
         // The server sends a pair of a label and a number, and the client holds it as two
         // strings, so 1 is expected as "1".
         EXPECT_EQ(options->payment_types[1], (QStringList{QStringLiteral("银行卡"), "1"}));
       }},
      {"depositsDeleteWithID",
       [](Probe& p) {
         // The id is part of the path here, so no fields are expected.
         QVDepositTool::depositsDeleteWithID(42, p.success<QVModel>(), p.failure(),
                                             p.completion());
       },
       "DELETE",
       "/api/v2/deposits/42",
       {},
       true,
       broker::Answer::json(200, json::object{})},
      {"dinPayWithID reaches the tree without its leading slash",
       [](Probe& p) {
         // Unlike the delete above, the id travels as a query field and the path stays fixed.
         QVDepositTool::dinPayWithID(42, p.success<DinpayOptions>(), p.failure(), p.completion());
       },
       "GET",
       "/api/v2/deposits/dinpay_options",
       {{"id", "42"}},
       true,
       broker::Answer::json(200,
                            json::object{{"options", json::object{{"order_no", "QV 订单 1"},
                                                                  {"order_amount", 1000},
                                                                  {"sign", "a+b/c=="}}}}),
       [](const Probe& p) {
         const auto& order = *p.model<DinpayOptions>()->options;
         EXPECT_EQ(order.order_no, QStringLiteral("QV 订单 1"));
         EXPECT_EQ(order.order_amount, QStringLiteral("1000")) << "a number read as its text";
         // The characters +, / and = have a meaning in URLs and forms, so the signature must come
         // through unaltered for later use.
         EXPECT_EQ(order.sign, QStringLiteral("a+b/c=="));
       }},
  };
}

// The same layout as depositRows, for withdrawals. The rows cover a list with and without a
// status, a creation, the options and a delete.
std::vector<Row> withdrawRows() {
  const auto withdraws =
      broker::Answer::json(200, json::object{{"withdraws", json::array{kWithdraw}}});
  return {
      {"withdrawsWithType, all",
       [](Probe& p) {
         // Unlike the deposit list, this request carries no q[s] sort key; the expected fields
         // would show one as a difference.
         QVWithdrawTool::withdrawsWithType(std::nullopt, 1, 5, 0, p.success<QVWithdraws>(),
                                           p.failure(), p.completion());
       },
       "GET",
       "/api/v2/withdraws",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "5"}},
       true,
       withdraws,
       [](const Probe& p) {
         // at() throws on an empty list, so a record that failed to map ends in a reported failure
         // and not in an invalid read.
         const QVWithdraw& withdraw = *p.model<QVWithdraws>()->withdraws.at(0);
         EXPECT_EQ(withdraw.id, 57);
         EXPECT_EQ(withdraw.fee, 10);
         EXPECT_FALSE(withdraw.xcfd_at);
       }},
      {"withdrawsWithType, under review",
       [](Probe& p) {
         // A given status adds q[status_eq] to the same three paging fields. The row has no check
         // of its own because the first row already covers the mapping.
         QVWithdrawTool::withdrawsWithType(4, 1, 5, 0, p.success<QVWithdraws>(), p.failure(),
                                           p.completion());
       },
       "GET",
       "/api/v2/withdraws",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "5"}, {"q[status_eq]", "4"}},
       true,
       withdraws},
      {"withdrawsWithPayment_type",
       [](Probe& p) {
         // The card number is passed and sent as text, so all 19 digits must reach the form
         // unchanged.
         QVWithdrawTool::withdrawsWithPayment_type(2, QStringLiteral("6222021234567890123"), 250,
                                                   p.success<QVWithdrawModel>(), p.failure(),
                                                   p.completion());
       },
       "POST",
       "/api/v2/withdraws",
       {{"amount", "250"}, {"no", "6222021234567890123"}, {"payment_type", "2"}},
       true,
       broker::Answer::json(201, json::object{{"withdraw", kWithdraw}}),
       [](const Probe& p) { EXPECT_EQ(p.model<QVWithdrawModel>()->withdraw->id, 57); }},
      {"withdrawsNewWithSuccess without a name",
       [](Probe& p) {
         // As with the deposit options, a missing name must read as unset, so that callers can
         // tell it from an empty one.
         QVWithdrawTool::withdrawsNewWithSuccess(p.success<QVWithdrawNew>(), p.failure(),
                                                 p.completion());
       },
       "GET",
       "/api/v2/withdraws/new",
       {},
       true,
       broker::Answer::json(200, json::object{{"usd_rate", 6.8}, {"free_money", 120.5}}),
       [](const Probe& p) { EXPECT_FALSE(p.model<QVWithdrawNew>()->name); }},
      {"withdrawsDeleteWithID",
       [](Probe& p) {
         QVWithdrawTool::withdrawsDeleteWithID(57, p.success<QVModel>(), p.failure(),
                                               p.completion());
       },
       "DELETE",
       "/api/v2/withdraws/57",
       {},
       true,
       broker::Answer::json(200, json::object{})},
  };
}

std::vector<Row> accountRows() {
  return {
      {"accountsTransactionsWithPage",
       [](Probe& p) {
         // Page 2 is used so that a page number fixed at 1 would show up in the query.
         QVAccountTool::accountsTransactionsWithPage(2, 20, 0, p.success<QVAccountTransactions>(),
                                                     p.failure(), p.completion());
       },
       "GET",
       "/api/v2/accounts/transactions",
       {{"offset", "0"}, {"page", "2"}, {"per_page", "20"}},
       true,
       broker::Answer::json(
           200,
           json::object{{"transactions", json::array{json::object{{"id", 9},
                                                                  {"total_sum", -12.3},
                                                                  {"asset", "USD"},
                                                                  {"transaction_type_name", "出金"},
                                                                  {"status_name", "成功"}}}}}),
       [](const Probe& p) {
         const auto& transaction = *p.model<QVAccountTransactions>()->transactions.at(0);
         // A negative sum has to keep both its sign and its fraction.
         EXPECT_EQ(transaction.total_sum, -12.3);
         // The scripted transaction has no time key, so the field stays unset.
         EXPECT_FALSE(transaction.time);
       }},
  };
}

// Resets the bank list on both sides of a test. The list is kept between calls once it holds
// banks, so without the first reset a test could see banks left by an earlier one, and without the
// second it could pass its own on to the next.
class FundsToolsTest : public requesttable::RequestTableTest {
 protected:
  FundsToolsTest() { QVBank::resetForTesting(); }
  ~FundsToolsTest() override { QVBank::resetForTesting(); }
};

TEST_F(FundsToolsTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(depositRows());
  runScripted(withdrawRows());
  runScripted(accountRows());
}

// The demo's funds desk answers every call with its record, the creations once the demo user
// is verified (the scripted rows' ids are not the demo's, so the deletes stay scripted).
TEST_F(FundsToolsTest, TheDemoRoutesAnswerEveryListOptionsAndCreation) {
  // Done before the rows run, because the creations among them depend on the identity being in the
  // store.
  server.withStore([](broker::Store& store) {
    store.account.identity = broker::DemoIdentity{"张三", "110101199001011234"};
  });
  std::vector<Row> rows;
  // Copies the rows the demo can answer. Of the seven deposit rows four remain, of the five
  // withdrawal rows four, and the account row stays, which makes nine. The row left out by name
  // asks for 64.5, which at the sample rate of 6.5 is about 9.92 dollars. It is matched by its
  // exact text, so renaming it in depositRows means renaming it here too.
  for (const auto& list : {depositRows(), withdrawRows(), accountRows()})
    for (const Row& row : list)
      if (row.verb != "DELETE" && row.path != "/api/v2/deposits/dinpay_options" &&
          row.name != "depositsWithPayment_type, every key")  // under the desk's 10 dollars
        rows.push_back(row);
  // An empty check is a normal state for a row; several rows in the tables are built without one.
  for (Row& row : rows)
    row.check = nullptr;  // the scripted records' figures
  runAgainstDemo(rows);
}

// Creating a deposit or a withdrawal goes on with the created record: a 201 without it fails.
TEST_F(FundsToolsTest, ACreationAnsweredWithoutItsRecordFails) {
  server.script("POST", "/api/v2/deposits", broker::Answer::json(201, json::object{}));
  // The body does hold a record, but under the deposit key. A withdrawal must look for its own key
  // and not accept whatever record is there.
  server.script("POST", "/api/v2/withdraws",
                broker::Answer::json(201, json::object{{"deposit", kDeposit}}));
  const auto deposit = call([](Probe& p) {
    QVDepositTool::depositsWithPayment_type(1, std::nullopt, std::nullopt, std::nullopt, 100,
                                            p.success<QVDepositModel>(), p.failure(),
                                            p.completion());
  });
  // Comparing the whole sequence also proves that success was not reported alongside the failure.
  EXPECT_EQ(deposit->order, (std::vector<std::string>{"failure", "completion"}));
  // The status is still 201, so the failure comes from the missing record and not from the HTTP
  // result.
  EXPECT_EQ(deposit->status, 201);
  const auto withdraw = call([](Probe& p) {
    QVWithdrawTool::withdrawsWithPayment_type(
        1, QStringLiteral("6222"), 100, p.success<QVWithdrawModel>(), p.failure(), p.completion());
  });
  EXPECT_EQ(withdraw->order, (std::vector<std::string>{"failure", "completion"}));
}

// The steps share one list and depend on their order: an empty offer, then a filled one, then
// another that must be ignored.
TEST_F(FundsToolsTest, TheBankListIsBuiltOnceFromTheFirstOptionsThatOfferBanks) {
  EXPECT_TRUE(QVBank::banksWithArray({}).empty()) << "no banks offered yet";
  // An inner list is a bank's name followed by its code. The second one leaves the code out to
  // reach the branch for short pairs. The result is held by reference so that its address can be
  // compared below.
  const auto& banks = QVBank::banksWithArray(
      {{QStringLiteral("中国工商银行"), QStringLiteral("3")}, {QStringLiteral("招商银行")}});
  ASSERT_EQ(banks.size(), 2u) << "an empty list is built again from the next options";
  EXPECT_EQ(banks[0].name, QStringLiteral("中国工商银行"));
  // The offer carries no separate icon, so the name doubles as the icon key.
  EXPECT_EQ(banks[0].icon, banks[0].name);
  EXPECT_EQ(banks[0].payment_type, QStringLiteral("3"));
  EXPECT_TRUE(banks[1].payment_type.isEmpty()) << "a pair without its code";
  const auto& again = QVBank::banksWithArray({{QStringLiteral("中国银行"), QStringLiteral("4")}});
  // Equal addresses show that the same list came back and not an equal copy. One bank was offered
  // this time, yet the size stays 2.
  EXPECT_EQ(&again, &banks);
  EXPECT_EQ(again.size(), 2u) << "a list that holds banks is kept for the run";
}

}  // namespace
