// The funds endpoints as the funds screens use them: deposits, their payment at the gateway and
// their credit, withdrawals and the fund transactions.
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <cstdio>
#include <map>
#include <string>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/accounts.h"
#include "tools/broker/demo_funds.h"
#include "tools/broker/funds.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::number;
namespace json = boost::json;

// A form value escaped as the HTTP client escapes one (everything but the unreserved bytes).
std::string formEscaped(const std::string& text) {
  // Works byte by byte, so a multi-byte character becomes several escapes. The loop variable is
  // unsigned because `isalnum` is undefined for negative values, which bytes above 7F could be in
  // a plain `char`.
  std::string escaped;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      // Room for "%", two hex digits and the terminating zero: byte 2B becomes "%2B".
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      escaped += code;
    }
  }
  return escaped;
}

// Returns a copy, so the text outlives the parsed answer it came from, often a temporary in the
// same expression.
std::string text(const json::value& value) {
  return std::string(value.as_string());
}

// Helpers for walking a deposit or withdrawal through its states. Money is checked in two places,
// the store's balance and the realtime account node, and the clock moves only when a test calls
// `advance`.
class FundsRoutesTest : public BrokerFixture {
 protected:
  // The demo's funds as made at the fixture's still clock, and the account node written at it.
  FundsRoutesTest() {
    server.withStore([&](broker::Store& store) {
      // The funds have to be replaced before the account is published, so that the node is written
      // from a store that already holds them.
      store.funds = broker::demoFunds(store.user.id, store.now());
      publishAccount(store, demoId);
    });
  }
  // Without an identity on the account, deposits and withdrawals are answered with 403, so tests
  // that create either call this first.
  void verify() {
    server.withStore([](broker::Store& store) {
      store.account.identity = broker::DemoIdentity{"张三", "110101199001011234"};
    });
  }
  void advance(double seconds) {
    now += seconds;
    // The clock captures a copy of `now`, not the fixture. The server's threads therefore never
    // read a member the test is changing, and time stands still until the next call.
    server.withStore([this](broker::Store& store) { store.clock = [t = now] { return t; }; });
  }
  long long createDeposit(const std::string& form) {
    const auto answer = post("/api/v2/deposits", form, demoToken);
    EXPECT_EQ(answer->status, 201) << answer->body;
    // After a refusal the answer has no deposit to read, and 0 tells the caller that none was
    // made.
    if (answer->status != 201) return 0;
    return jsonOf(answer).at("deposit").at("id").as_int64();
  }
  // Reads the deposit anew through the public list each time, so state changes show up. An id that
  // is not listed gives an empty object, on which a caller's `at` throws.
  json::object depositOf(long long id) {
    const auto list = jsonOf(get("/api/v2/deposits?per_page=100", demoToken)).at("deposits");
    for (const auto& deposit : list.as_array())
      if (deposit.at("id").as_int64() == id) return deposit.as_object();
    return {};
  }
  json::object gatewayOrder(long long id) {
    const auto answer = get("/api/v2/deposits/dinpay_options?id=" + std::to_string(id), demoToken);
    EXPECT_EQ(answer->status, 200) << answer->body;
    return jsonOf(answer).at("options").as_object();
  }
  // Posts the order to the gateway as the plug-in sends it: the fields under the gateway's
  // names, `order_no` and `sign` in the escaping the app hands them over with.
  httplib::Result pay(const json::object& order, const std::string& sign) {
    // Escapes every value once more for the form, so `sign` must come in already escaped by the
    // app's rule. A "+" arrives here as "%2B" and travels as "%252B"; reading the form undoes one
    // layer and the gateway the other.
    std::string form;
    for (const auto& field : order) {
      const std::string value = field.key() == "sign" ? sign : text(field.value());
      if (!form.empty()) form += '&';
      form += std::string(field.key()) + '=' + formEscaped(value);
    }
    return post("/gateway/pay", form);
  }
  std::vector<json::object> transactionsOf(long long depositOrWithdrawal) {
    std::vector<json::object> found;
    const auto list =
        jsonOf(get("/api/v2/accounts/transactions?per_page=100", demoToken)).at("transactions");
    for (const auto& transaction : list.as_array())
      if (transaction.at("xcfd_id").as_int64() == depositOrWithdrawal)
        found.push_back(transaction.as_object());
    return found;
  }
  // Reads the figure as the realtime node shows it, to catch a change that reached the store but
  // was not published.
  double nodeValue(const char* key) {
    return number(realtime("accounts/" + std::to_string(demoId)).at(key));
  }

  double now = brokertest::kNow;
};

TEST_F(FundsRoutesTest, EveryAccountRouteWantsAToken) {
  const std::pair<const char*, const char*> routes[] = {
      {"GET", "/api/v2/deposits/new"},
      {"POST", "/api/v2/deposits"},
      {"GET", "/api/v2/deposits"},
      {"DELETE", "/api/v2/deposits/1"},
      {"GET", "/api/v2/deposits/dinpay_options?id=1"},
      {"GET", "/api/v2/withdraws/new"},
      {"POST", "/api/v2/withdraws"},
      {"GET", "/api/v2/withdraws"},
      {"DELETE", "/api/v2/withdraws/1"},
      {"GET", "/api/v2/accounts/transactions"},
  };
  for (const auto& [method, path] : routes) {
    SCOPED_TRACE(path);
    const std::string verb = method;
    // The requests carry a wrong token along with empty forms and arbitrary ids. The answer must
    // still be 401, so the token is judged before anything else in the request.
    const auto answer = verb == "GET"    ? get(path, "wrong")
                        : verb == "POST" ? post(path, "", "wrong")
                                         : del(path, "wrong");
    EXPECT_EQ(answer->status, 401);
  }
}

TEST_F(FundsRoutesTest, ListsArePagedNewestFirstAndFilteredByState) {
  // The three lists behave alike but name things differently: deposits carry their time in
  // `created_at`, the other two in `time`.
  const struct {
    const char* path;
    const char* key;
    const char* stamp;
  } lists[] = {{"/api/v2/deposits", "deposits", "created_at"},
               {"/api/v2/withdraws", "withdraws", "time"},
               {"/api/v2/accounts/transactions", "transactions", "time"}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.path);
    const auto first = get(std::string(list.path) + "?page=1&per_page=5", demoToken);
    ASSERT_EQ(first->status, 200);
    const auto rows = jsonOf(first).at(list.key).as_array();
    ASSERT_EQ(rows.size(), 5u);
    // The stamps are compared as text, which orders them by time because the fields run from year
    // to second.
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_GE(text(rows[i - 1].at(list.stamp)), text(rows[i].at(list.stamp)));
    EXPECT_EQ(first->get_header_value("x-page"), "1");
    const int total = std::stoi(first->get_header_value("x-total"));
    // Adding 4 before dividing by 5 rounds up: 11 rows make 15 / 5 = 3 pages, 10 rows make 14 / 5
    // = 2.
    EXPECT_EQ(first->get_header_value("x-total-pages"), std::to_string((total + 4) / 5));
  }
  const auto unpaid = jsonOf(get("/api/v2/deposits?q[status_eq]=1&per_page=50", demoToken));
  ASSERT_FALSE(unpaid.at("deposits").as_array().empty());
  for (const auto& deposit : unpaid.at("deposits").as_array())
    EXPECT_EQ(deposit.at("status").as_int64(), 1);

  // Another account sees none of them.
  const auto other = signIn("nophone");
  ASSERT_FALSE(other.token.empty());
  EXPECT_TRUE(jsonOf(get("/api/v2/deposits", other.token)).at("deposits").as_array().empty());
}

TEST_F(FundsRoutesTest, OptionsNameTheHolderOnlyOnceVerifiedAndADepositNeedsIt) {
  const auto before = jsonOf(get("/api/v2/deposits/new", demoToken));
  EXPECT_FALSE(before.contains("name"));
  EXPECT_EQ(before.at("payment_types").as_array().size(), 4u);
  // Both forms are sent before `verify`, so the 403 comes from the missing identity.
  EXPECT_EQ(post("/api/v2/deposits", "payment_type=3&rmb_amount=1000", demoToken)->status, 403);
  EXPECT_EQ(
      post("/api/v2/withdraws", "payment_type=1&no=6222021234567890&amount=200", demoToken)->status,
      403);
  verify();
  EXPECT_EQ(text(jsonOf(get("/api/v2/deposits/new", demoToken)).at("name")), "张三");
  EXPECT_EQ(text(jsonOf(get("/api/v2/withdraws/new", demoToken)).at("name")), "张三");
}

TEST_F(FundsRoutesTest, ADepositIsRefusedOutsideItsRules) {
  verify();
  // Amounts are in yuan at 6.5 to the dollar: 50 is about 7.69 dollars and 7000 about 1076.92,
  // just outside the limits of 10 and 1000. The last row is accepted and uses up part of the day's
  // limit, which the check after the loop needs.
  const struct {
    const char* form;
    int status;
  } cases[] = {
      {"payment_type=2&rmb_amount=1000", 422},  // WeChat is not open
      {"payment_type=7&rmb_amount=1000", 422},  // no such channel
      {"payment_type=0&rmb_amount=1000", 422},  // offline without payer
      {"payment_type=3&rmb_amount=50", 422},    // under 10 dollars
      {"payment_type=3&rmb_amount=7000", 422},  // over 1000 dollars
      {"payment_type=3&rmb_amount=nan", 422},   // not a number
      {"payment_type=1&rmb_amount=1000&payment_no=6222021234567890", 201},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(post("/api/v2/deposits", c.form, demoToken)->status, c.status);
  }
  // The day's limit: what today's deposits used is gone from it.
  const double left = number(jsonOf(get("/api/v2/deposits/new", demoToken)).at("deposit_limit"));
  EXPECT_LT(left, 1000);
  // One dollar more than is left, turned into whole yuan. The cast drops the fraction and the
  // added 1 keeps the result above the limit: with 800 left, 801 * 6.5 = 5206.5 becomes 5207,
  // about 801.08 dollars.
  const auto over = std::to_string(static_cast<int>((left + 1) * 6.5) + 1);
  EXPECT_EQ(post("/api/v2/deposits", "payment_type=3&rmb_amount=" + over, demoToken)->status, 422);
}

TEST_F(FundsRoutesTest, AnUnpaidDepositCancelsOnceWithinItsDayAndOnlyForItsAccount) {
  verify();
  const long long id = createDeposit("payment_type=0&rmb_amount=650&payment_no=13800138000");
  const auto created = depositOf(id);
  // 650 / 6.5 = 100 dollars, and the bonus is half of that.
  EXPECT_NEAR(number(created.at("amount")), 100, 1e-9);
  EXPECT_NEAR(number(created.at("bonus")), 50, 1e-9);
  EXPECT_EQ(text(created.at("status_name")), "待支付");
  // Eight characters for a payer number of eleven digits, so the number is not given back whole.
  EXPECT_EQ(text(created.at("account_number")).size(), 8u);

  const auto other = signIn("nophone");
  // Another account gets 404, the same answer as for a deposit that does not exist, and the
  // deposit stays open for its owner to cancel next.
  EXPECT_EQ(del("/api/v2/deposits/" + std::to_string(id), other.token)->status, 404);
  EXPECT_EQ(del("/api/v2/deposits/" + std::to_string(id), demoToken)->status, 200);
  EXPECT_EQ(text(depositOf(id).at("status_name")), "已取消");
  // 410 tells a deposit that can no longer be cancelled from one that was never there, which is
  // 404.
  EXPECT_EQ(del("/api/v2/deposits/" + std::to_string(id), demoToken)->status, 410);
  EXPECT_EQ(del("/api/v2/deposits/999999", demoToken)->status, 404);

  const long long late = createDeposit("payment_type=3&rmb_amount=650");
  // Exactly one day: the limit itself already counts as timed out, both for cancelling and for
  // paying.
  advance(24 * 3600);
  EXPECT_TRUE(depositOf(late).at("timeout").as_bool());
  EXPECT_EQ(del("/api/v2/deposits/" + std::to_string(late), demoToken)->status, 410);
  EXPECT_EQ(get("/api/v2/deposits/dinpay_options?id=" + std::to_string(late), demoToken)->status,
            410);
}

// The gateway takes the order back in the escaping the app hands it over with, checks the
// signature and the amount, marks the deposit paid and credits it after the desk's delay.
TEST_F(FundsRoutesTest, TheGatewayPaysASignedOrderAndTheCreditFollows) {
  verify();
  const long long id = createDeposit("payment_type=3&rmb_amount=1000");
  // A key whose signature of this order holds "+" and "/", which the escaping must carry.
  json::object order = gatewayOrder(id);
  // The signature covers all fields except itself. The map sorts them by name, whatever order the
  // answer lists them in.
  std::map<std::string, std::string> fields;
  for (const auto& field : order)
    if (field.key() != "sign") fields[std::string(field.key())] = text(field.value());
  std::string key;
  // Tries "key-0", "key-1" and so on until the signature contains both characters. It can be
  // computed here because it depends only on the key and the fields.
  for (int n = 0; key.empty(); ++n) {
    const std::string candidate = "key-" + std::to_string(n);
    const std::string sign = broker::funds::gatewaySignature(candidate, fields);
    if (sign.find('+') != std::string::npos && sign.find('/') != std::string::npos) key = candidate;
  }
  server.withStore([&](broker::Store& store) { store.funds.gatewayKey = key; });
  // Fetched again, since the first copy was signed with the old key.
  order = gatewayOrder(id);
  const std::string sign = text(order.at("sign"));
  ASSERT_NE(sign.find('+'), std::string::npos);
  EXPECT_EQ(text(order.at("order_amount")), "1000");
  EXPECT_EQ(text(order.at("merchant_code")), "1111110166");

  std::string appEscaped = sign;  // "+" as "%2B"; "/" and "=" stay
  // Searching on from the same position is enough to make progress, because the inserted "%2B"
  // contains no "+".
  for (std::size_t at = appEscaped.find('+'); at != std::string::npos;
       at = appEscaped.find('+', at))
    appEscaped.replace(at, 1, "%2B");

  // These run before the real payment on purpose: a paid order answers 422 to any signature, and
  // the refusals would then prove nothing. In the second row "%2B" becomes "%252B", and after the
  // gateway's decoding "%2B" is left where "+" should be.
  const struct {
    const char* what;
    std::string sign;
  } refusals[] = {{"sent unescaped: its \"+\" reads as a blank", sign},
                  {"escaped twice", formEscaped(appEscaped)},
                  {"another order's signature", "abc%2Bdef/="}};
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    const auto answer = pay(order, refusal.sign);
    EXPECT_EQ(answer->status, 422);
    EXPECT_EQ(text(jsonOf(answer).at("result")), "fail");
  }
  json::object wrongAmount = order;
  // Keeps the valid signature but changes a signed field, so the signature no longer fits the
  // order.
  wrongAmount["order_amount"] = "10";
  EXPECT_EQ(pay(wrongAmount, appEscaped)->status, 422) << "the amount is signed too";
  EXPECT_EQ(text(depositOf(id).at("status_name")), "待支付");

  // Both figures are taken after the refusals and before the payment, as the baseline for the
  // credit: dollars go to the balance, the bonus to `converted_value`.
  const double balance = balanceOf(demoId);
  const double bonus = nodeValue("converted_value");
  const auto paid = pay(order, appEscaped);
  ASSERT_EQ(paid->status, 200) << paid->body;
  EXPECT_EQ(text(jsonOf(paid).at("result")), "success");
  EXPECT_EQ(pay(order, appEscaped)->status, 422) << "an order pays once";
  const auto paidDeposit = depositOf(id);
  // Paid but not yet credited. There is one transaction in progress now; the bonus gets its own
  // only with the credit.
  EXPECT_EQ(paidDeposit.at("status").as_int64(), 5);
  EXPECT_TRUE(paidDeposit.contains("payment_at"));
  ASSERT_EQ(transactionsOf(id).size(), 1u);
  EXPECT_EQ(text(transactionsOf(id)[0].at("status_name")), "处理中");
  EXPECT_EQ(balanceOf(demoId), balance) << "no credit before the delay";

  // Moves the store's clock past the delay instead of waiting, and the next request already shows
  // the credit.
  advance(10);
  const auto credited = depositOf(id);
  EXPECT_EQ(credited.at("status").as_int64(), 3);
  EXPECT_TRUE(credited.contains("xcfd_at"));
  const double dollars = number(credited.at("amount"));
  // 1000 / 6.5 = 153.846, rounded to cents. The bonus of half that, 76.92, is checked separately
  // below.
  EXPECT_NEAR(dollars, 153.85, 1e-9);
  EXPECT_NEAR(balanceOf(demoId), balance + dollars, 1e-6);
  EXPECT_NEAR(nodeValue("converted_value"), bonus + 76.92, 1e-6);
  const auto moved = transactionsOf(id);
  // One transaction for the deposit and one for the bonus. The loop checks each against its own
  // amount, so neither may hold the sum of both.
  ASSERT_EQ(moved.size(), 2u);
  for (const auto& transaction : moved) {
    EXPECT_EQ(text(transaction.at("status_name")), "成功");
    const std::string kind = text(transaction.at("transaction_type_name"));
    EXPECT_TRUE(kind == "入金" || kind == "赠金") << kind;
    EXPECT_NEAR(number(transaction.at("total_sum")), kind == "入金" ? 153.85 : 76.92, 1e-9);
  }
  // The demo's own deposits in progress wait for the back office, not for the delay.
  EXPECT_FALSE(
      jsonOf(get("/api/v2/deposits?q[status_eq]=5", demoToken)).at("deposits").as_array().empty());
}

TEST_F(FundsRoutesTest, AWithdrawalTakesItsDollarsAtOnceAndACancelGivesThemBack) {
  verify();
  // Taken before any request: the refusals must leave the balance alone, and the cancel at the end
  // must bring both figures back to exactly here.
  const double balance = balanceOf(demoId);
  const double value = nodeValue("account_value");
  const struct {
    const char* form;
    int status;
  } refusals[] = {
      {"payment_type=9&no=6222021234567890&amount=250", 422},       // no such bank
      {"payment_type=1&no=622202123456789&amount=250", 422},        // 15 digits
      {"payment_type=1&no=62220212345678a0&amount=250", 422},       // not digits
      {"payment_type=1&no=6222021234567890&amount=99.99", 422},     // under 100
      {"payment_type=1&no=6222021234567890&amount=99999999", 422},  // over the free money
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.form);
    EXPECT_EQ(post("/api/v2/withdraws", refusal.form, demoToken)->status, refusal.status);
  }
  // A refused withdrawal takes nothing, not even for a moment that would still show here.
  EXPECT_EQ(balanceOf(demoId), balance);

  const auto created =
      post("/api/v2/withdraws", "payment_type=2&no=6222021234567890123&amount=250", demoToken);
  ASSERT_EQ(created->status, 201) << created->body;
  const auto withdrawal = jsonOf(created).at("withdraw").as_object();
  const long long id = withdrawal.at("id").as_int64();
  // The fee comes out of the 250 asked for and is not added to it: 240 dollars are paid out at
  // 6.8, which makes 1632 yuan, while the account loses 250.
  EXPECT_NEAR(number(withdrawal.at("fee")), 10, 1e-9);
  EXPECT_NEAR(number(withdrawal.at("rmb_total_amount")), 240 * 6.8, 1e-9);
  EXPECT_EQ(text(withdrawal.at("name")), "张三");
  EXPECT_EQ(text(withdrawal.at("payment_type_name")), "中国建设银行");
  EXPECT_EQ(text(withdrawal.at("status_name")), "待收款");
  EXPECT_NEAR(balanceOf(demoId), balance - 250, 1e-6);
  EXPECT_NEAR(nodeValue("account_value"), value - 250, 1e-6);
  auto moved = transactionsOf(id);
  ASSERT_EQ(moved.size(), 2u);
  double sum = 0;
  for (const auto& transaction : moved) {
    EXPECT_EQ(text(transaction.at("status_name")), "处理中");
    sum += number(transaction.at("total_sum"));
  }
  // The withdrawal is booked as two rows, and together they must equal what left the balance.
  EXPECT_NEAR(sum, -250, 1e-9);

  EXPECT_EQ(del("/api/v2/withdraws/" + std::to_string(id), demoToken)->status, 200);
  // The second cancel is refused before the balance is read, so the check below also shows that
  // the money came back only once.
  EXPECT_EQ(del("/api/v2/withdraws/" + std::to_string(id), demoToken)->status, 410);
  EXPECT_NEAR(balanceOf(demoId), balance, 1e-6);
  EXPECT_NEAR(nodeValue("account_value"), value, 1e-6);
  for (const auto& transaction : transactionsOf(id))
    EXPECT_EQ(text(transaction.at("status_name")), "已取消");
}

}  // namespace
