/*
 * Runs payments through the shared Payment object, from the order to the single result string the
 * app receives. The asker plays the person; a confirmed order is posted to a broker acting as the
 * gateway, whose log shows what was sent. The result has to arrive after start has returned, so
 * each payment turns the event loop until the answer is in and no request is left. Asker, replaced
 * implementation and settings are shared state, which the fixture sets before a test and takes
 * back after it.
 */
#include "platform/services/payment.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <boost/json.hpp>
#include <optional>

#include "platform/runtime/event_loop.h"
#include "tests/platform/services/scoped_settings.h"
#include "tools/broker/server.h"

namespace {

using svc::Payment;
using svc::PaymentOrder;
namespace json = boost::json;

// The number and the signature already contain percent sequences, and the signature also "/" and
// "=". A stray decoding or a second encoding on the way would therefore change what the gateway
// reads.
PaymentOrder order() {
  PaymentOrder made;
  made.merchant = QStringLiteral("1111110166");
  made.order_no = QStringLiteral("QV%2042");
  made.amount = QStringLiteral("1000");
  made.product_name = QStringLiteral("账户充值");
  made.sign = QStringLiteral("ab%2Bc/d=");
  return made;
}

// The local plug-in against a gateway that is a broker on a loopback port.
class PaymentTest : public ::testing::Test {
 protected:
  // The settings are initialised from the gateway's address, so the gateway has to be declared,
  // and thus constructed, before them.
  PaymentTest()
      : settings([this](rt::AppSettings& s) {
          s.paymentGatewayUrl = QString::fromStdString(gateway.baseUrl()) + "/gateway/pay";
        }) {
    Payment::shared().resetForTesting();
  }
  ~PaymentTest() override { Payment::shared().resetForTesting(); }

  // The person answers `pay` (once, or twice when `twice`).
  void askerAnswers(bool pay, bool twice = false) {
    // Keeps the order it was shown and answers before returning. With `twice` the second answer
    // contradicts the first, so taking it would turn a payment into a cancel or the reverse.
    Payment::shared().setAsker([this, pay, twice](const PaymentOrder& shown,
                                                  const std::shared_ptr<ui::ViewController>&,
                                                  std::function<void(bool)> choice) {
      asked = shown;
      choice(pay);
      if (twice) choice(!pay);
    });
  }
  // Collects every answer rather than the last one, so a duplicate shows as a second element.
  std::vector<QString> pay() {
    std::vector<QString> answers;
    Payment::shared().start(order(), QStringLiteral("00"), nullptr,
                            [&answers](const QString& result) { answers.push_back(result); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // Waits for the requests as well as the answer, then drains the loop: a late second answer
    // must land while the local vector still exists.
    rt::runUntil([&] { return !answers.empty() && Payment::shared().requestsInFlight() == 0; }, 20);
    rt::runUntilIdle();
    return answers;
  }

  broker::Server gateway;
  ScopedSettings settings;
  // Stays empty until the asker is called, so it also tells whether the person was asked at all.
  std::optional<PaymentOrder> asked;
};

TEST_F(PaymentTest, ACancelAnswersCancelAndSendsNothing) {
  askerAnswers(false);
  EXPECT_EQ(pay(), std::vector<QString>{Payment::kCancel});
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->order_no, QStringLiteral("QV%2042"));
  EXPECT_TRUE(gateway.received().empty());
}

TEST_F(PaymentTest, AConfirmationPaysOnlyWhenTheGatewayAccepts) {
  struct Case {
    const char* what;
    std::optional<broker::Answer> answer;  // nothing: nobody listens
    QString result;
  };
  // A 200 status is not enough: the body has to be JSON whose result is "success". The other rows,
  // the missing answer included, end in kFail.
  const Case cases[] = {
      {"accepted", broker::Answer::json(200, json::object{{"result", "success"}}),
       Payment::kSuccess},
      {"refused", broker::Answer::json(422, json::object{{"result", "fail"}}), Payment::kFail},
      {"a 200 without success", broker::Answer::json(200, json::object{{"result", "maybe"}}),
       Payment::kFail},
      {"not JSON", broker::Answer::raw(200, "ok", "text/plain"), Payment::kFail},
      {"no answer", std::nullopt, Payment::kFail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The broker lives through all cases, so its log is emptied for the count of one request below
    // to concern this case alone.
    gateway.clearLog();
    // Declared outside the branch because the changed address has to last through pay() further
    // down.
    std::optional<ScopedSettings> closed;
    if (c.answer) {
      gateway.script("POST", "/gateway/pay", *c.answer);
    } else {
      // Port 0 lets the system pick a free port. It is read before closing, since a closed server
      // no longer reports it, and afterwards nobody listens there.
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      const quint16 port = probe.serverPort();
      probe.close();
      closed.emplace([port](rt::AppSettings& s) {
        s.paymentGatewayUrl = QStringLiteral("http://127.0.0.1:%1/gateway/pay").arg(port);
      });
    }
    askerAnswers(true, true);
    EXPECT_EQ(pay(), std::vector<QString>{c.result})
        << "one answer, however often the person answers";
    // Nothing reached the broker in this case, so there is no request to look at.
    if (!c.answer) continue;
    const auto sent = gateway.received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("merchant_code"), "1111110166");
    EXPECT_EQ(sent[0].formValue("order_amount"), "1000");
    EXPECT_EQ(sent[0].formValue("order_no"), "QV%2042")
        << "the order's fields as the app gave them";
    EXPECT_EQ(sent[0].formValue("sign"), "ab%2Bc/d=");
    // The gateway is not the app's own server, so the access token header must not go to it.
    EXPECT_FALSE(sent[0].header("X-Access-Token"));
  }
}

// Without an asker nobody can confirm, so the payment fails. The replaced implementation answers
// at once with text of its own, which comes through unchanged ("odd " plus the mode "00"); pay()
// still insists that it comes after the call.
TEST_F(PaymentTest, WithNobodyToAskItFailsAndATestCanAnswerAnything) {
  EXPECT_EQ(pay(), std::vector<QString>{Payment::kFail});
  Payment::shared().setImplementationForTesting(
      [](const PaymentOrder&, const QString& mode, const std::shared_ptr<ui::ViewController>&,
         Payment::Answer answer) { answer(QStringLiteral("odd ") + mode); });
  EXPECT_EQ(pay(), std::vector<QString>{QStringLiteral("odd 00")});
}

}  // namespace
