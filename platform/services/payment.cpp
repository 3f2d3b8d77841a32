/*
 * Runs a payment from the question to the person through to the gateway's verdict. start() wraps
 * the caller's answer so that one result gets through, then hands the order to a test
 * implementation if set, or else to the asker. A confirmed order goes to sendToGateway(), which
 * turns the gateway's reply into success or fail. The HTTP client is created at the first
 * confirmed order and reused afterwards.
 */
#include "platform/services/payment.h"

#include <boost/json/value.hpp>

#include "platform/json/parse.h"
#include "platform/net/http_client.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace svc {
namespace {

// One answer per payment, on a later pass of the main loop, whoever answers how often.
Payment::Answer once(Payment::Answer answer) {
  // Shared by every copy of the returned function. The answer is copied into several callbacks,
  // and a flag held by value would let each copy answer once.
  auto answered = std::make_shared<bool>(false);
  return [answer = std::move(answer), answered](const QString& result) {
    if (*answered) return;
    *answered = true;
    // An empty answer is accepted and simply drops the result.
    if (answer) rt::dispatch::main([answer, result] { answer(result); });
  };
}

// Two fields change their name on the way: merchant becomes merchant_code and amount becomes
// order_amount. Empty fields are listed as well.
net::Params gatewayForm(const PaymentOrder& order) {
  return {
      {QStringLiteral("merchant_code"), order.merchant},
      {QStringLiteral("interface_version"), order.interface_version},
      {QStringLiteral("sign_type"), order.sign_type},
      {QStringLiteral("notify_url"), order.notify_url},
      {QStringLiteral("order_no"), order.order_no},
      {QStringLiteral("order_time"), order.order_time},
      {QStringLiteral("order_amount"), order.amount},
      {QStringLiteral("product_name"), order.product_name},
      {QStringLiteral("product_code"), order.product_code},
      {QStringLiteral("product_num"), order.product_num},
      {QStringLiteral("product_desc"), order.product_desc},
      {QStringLiteral("extra_return_param"), order.extra_return_param},
      {QStringLiteral("sign"), order.sign},
      {QStringLiteral("redo_flag"), order.redo_flag},
  };
}

// Strict by design of the comparison: {"result": "success"} passes, while "SUCCESS", the value
// true, a missing key, an array or an absent body all count as not accepted.
bool gatewayAccepted(const net::Body& body) {
  const boost::json::value* value = body.get();
  if (!value || !value->is_object()) return false;
  const auto* result = value->as_object().if_contains("result");
  return result && result->is_string() && result->as_string() == "success";
}

}  // namespace

Payment& Payment::shared() {
  static Payment instance;
  return instance;
}

void Payment::setAsker(Asker asker) {
  asker_ = std::move(asker);
}

void Payment::setImplementationForTesting(Implementation implementation) {
  implementation_ = std::move(implementation);
}

int Payment::requestsInFlight() const {
  // Before the first confirmed order there is no client, hence 0.
  return gateway_ ? gateway_->requestsInFlight() : 0;
}

// The gateway client stays, so requests already sent are still counted and can still answer.
void Payment::resetForTesting() {
  asker_ = nullptr;
  implementation_ = nullptr;
}

void Payment::start(const PaymentOrder& order, const QString& mode,
                    std::shared_ptr<ui::ViewController> presenter, Answer answer) {
  Answer answerOnce = once(std::move(answer));
  // The test implementation takes precedence over an installed asker, and its result passes
  // through the same single-answer wrapper.
  if (implementation_) {
    implementation_(order, mode, presenter, answerOnce);
    return;
  }
  if (!asker_) {
    rt::logWarning(QStringLiteral("payment: nobody can be asked to pay"));
    answerOnce(kFail);
    return;
  }
  rt::logInfo(QStringLiteral("payment: an order in mode %1 shown").arg(mode));
  // The person's first choice counts; a second tap on the sheet changes nothing.
  auto chosen = std::make_shared<bool>(false);
  // The order is copied into the callback because the choice may come after the caller's reference
  // has ended. The separate `chosen` flag is needed besides the single answer: without it, a
  // cancel followed by a tap on pay would report "cancel" and yet send the order.
  asker_(order, presenter, [this, order, answerOnce, chosen](bool pay) {
    if (*chosen) return;
    *chosen = true;
    if (!pay) {
      rt::logInfo(QStringLiteral("payment: cancelled"));
      answerOnce(kCancel);
      return;
    }
    sendToGateway(order, answerOnce);
  });
}

void Payment::sendToGateway(const PaymentOrder& order, const Answer& answer) {
  // A session of its own: the gateway is not the API. Kept for the whole run, as the API's.
  if (!gateway_) {
    gateway_ = new net::HttpClient;
    gateway_->setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
  }
  // Set for each payment, not just at creation, so a changed setting applies to the next request.
  gateway_->setRequestDeadline(rt::settings().requestDeadline);
  const net::Params form = gatewayForm(order);
  // The gateway's whole address, so that nothing is added to its path.
  gateway_->send(
      net::Method::Post, rt::settings().paymentGateway(), &form,
      [answer](int, const net::HeaderFields&, net::Body body) {
        // The verdict comes from the body; a reply that arrives but does not say success ends as
        // "fail".
        const bool accepted = gatewayAccepted(body);
        rt::logInfo(accepted ? QStringLiteral("payment: the gateway accepted the payment")
                             : QStringLiteral("payment: the gateway answered without success"));
        answer(accepted ? kSuccess : kFail);
      },
      [answer](int status, const net::HeaderFields*, net::Body, const net::Error&) {
        rt::logWarning(
            QStringLiteral("payment: the gateway refused the payment (status %1)").arg(status));
        // Failures of the request end here as "fail" whatever their status, so the caller can't
        // tell them from a refusal in the body.
        answer(kFail);
      });
}

}  // namespace svc
