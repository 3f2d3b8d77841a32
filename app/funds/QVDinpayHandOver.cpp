/*
 * Converts a deposit's gateway order into the payment service's order and starts the payment with
 * it. The order number and the signature are percent-encoded on the way, while the other fields
 * are copied unchanged.
 */
#include "app/funds/QVDinpayHandOver.h"

#include <QByteArray>

#include "app/api/QVDeposit.h"
#include "platform/runtime/settings.h"
#include "platform/services/payment.h"

namespace QVDinpayHandOver {
namespace {

// The characters a URL may hold as they are besides letters and digits.
constexpr char kLegalPunctuation[] = "-_.!~*'();/?:@&=+$,#";

// The list passed to toPercentEncoding() names what stays unescaped, so removing a character from
// it makes that character escaped. "%" is not in the list: text that is already escaped would be
// escaped again, "%2B" becoming "%252B", so pass raw text.
QString escape(const QString& text, const QByteArray& alsoEscaped) {
  QByteArray legal(kLegalPunctuation);
  for (const char c : alsoEscaped)
    legal.remove(legal.indexOf(c), 1);
  return QString::fromLatin1(text.toUtf8().toPercentEncoding(legal));
}

}  // namespace

QString escapeOrderNumber(const QString& orderNumber) {
  return escape(orderNumber, {});
}

QString escapeSign(const QString& sign) {
  // A bare "+" is commonly decoded as a space in form data, which would alter the signature;
  // "a+b/c=" becomes "a%2Bb/c=".
  return escape(sign, QByteArrayLiteral("+"));
}

svc::PaymentOrder paymentOrder(const DinpayOrder& order) {
  svc::PaymentOrder made;
  made.merchant = order.merchant_code;
  made.interface_version = order.interface_version;
  made.sign_type = order.sign_type;
  made.sign = escapeSign(order.sign);
  made.notify_url = order.notify_url;
  made.order_no = escapeOrderNumber(order.order_no);
  made.order_time = order.order_time;
  made.amount = order.order_amount;
  made.product_name = order.product_name;
  made.product_code = order.product_code;
  made.product_num = order.product_num;
  made.product_desc = order.product_desc;
  made.redo_flag = order.redo_flag;
  made.extra_return_param = order.extra_return_param;
  return made;
}

void start(const DinpayOrder& order, std::shared_ptr<ui::ViewController> presenter,
           std::function<void(const QString& result)> answer) {
  // The mode is read from the settings at each start, so a changed setting applies to the next
  // payment.
  svc::Payment::shared().start(
      paymentOrder(order), rt::settings().serviceKey(QLatin1String(rt::servicekey::kPaymentMode)),
      std::move(presenter), std::move(answer));
}

}  // namespace QVDinpayHandOver
