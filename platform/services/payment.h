#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace net {
class HttpClient;
}
namespace ui {
class ViewController;
}

namespace svc {

// The payment plug-in's order: the fourteen text fields of a payment-gateway order, as the
// merchant's server prepared and signed them. The plug-in reads none of them but the order
// number, the amount and the product it shows; the gateway checks the signature.
struct PaymentOrder {
  QString merchant;  // the merchant's code
  QString interface_version;
  QString sign_type;
  QString notify_url;
  QString order_no;
  QString order_time;
  QString amount;  // the amount to pay, as text
  QString product_name;
  QString product_code;
  QString product_num;
  QString product_desc;
  QString extra_return_param;
  QString sign;
  QString redo_flag;
};

// The payment-gateway plug-in. start() runs one payment and answers it exactly once, on a
// later pass of the main loop, never inside the call: "success", "cancel" or "fail" (a test's
// implementation may answer any text).
//
// The local implementation pays nothing on its own. It asks the person through the installed
// asker (the program installs PaymentSheet, which presents the order above the presenter):
// - a cancel answers "cancel";
// - a confirmation sends the order to the payment gateway (the setting paymentGatewayUrl,
//   POST, the fields as a form under the gateway's names: merchant_code, order_amount and the
//   others by their own names) and answers "success" only when the gateway answered 200 with
//   {"result": "success"}; anything else, no answer included, is "fail";
// - with no asker installed, or no gateway address, it answers "fail".
// The order's fields are never logged. Main thread only.
class Payment {
 public:
  static inline const QString kSuccess = QStringLiteral("success");
  static inline const QString kCancel = QStringLiteral("cancel");
  static inline const QString kFail = QStringLiteral("fail");

  using Answer = std::function<void(const QString& result)>;
  // Shows `order` to the person above `presenter`, then calls `choice` once: true to pay.
  using Asker = std::function<void(const PaymentOrder& order,
                                   const std::shared_ptr<ui::ViewController>& presenter,
                                   std::function<void(bool pay)> choice)>;
  // A whole payment, in place of the local implementation (tests).
  using Implementation =
      std::function<void(const PaymentOrder& order, const QString& mode,
                         const std::shared_ptr<ui::ViewController>& presenter, Answer answer)>;

  static Payment& shared();

  void setAsker(Asker asker);
  bool hasAsker() const { return static_cast<bool>(asker_); }
  void setImplementationForTesting(Implementation implementation);
  bool hasImplementationForTesting() const { return static_cast<bool>(implementation_); }

  // Pays `order` in `mode` ("00"), the plug-in's screens above `presenter`.
  void start(const PaymentOrder& order, const QString& mode,
             std::shared_ptr<ui::ViewController> presenter, Answer answer);

  // The gateway's requests still out (tests wait for them).
  int requestsInFlight() const;

  // Forgets the asker and the test implementation.
  void resetForTesting();

 private:
  Payment() = default;
  void sendToGateway(const PaymentOrder& order, const Answer& answer);

  Asker asker_;
  Implementation implementation_;
  net::HttpClient* gateway_ = nullptr;
};

}  // namespace svc
