#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace svc {
struct PaymentOrder;
}
namespace ui {
class ViewController;
}
struct DinpayOrder;

// How a deposit's gateway order becomes the payment plug-in's order, the one hand-over of the
// deposit flow's online payment and the order detail's pay-again.
namespace QVDinpayHandOver {

// `order_no` escaped into a legal URL text (UTF-8, "%XX" per byte): letters, digits, the URL's
// reserved punctuation ";/?:@&=+$,#" and "-_.!~*'()" stay, everything else is escaped.
QString escapeOrderNumber(const QString& orderNumber);
// `sign` escaped the same way and "+" too ("%2B"); "/" and "=" stay.
QString escapeSign(const QString& sign);

// The plug-in's fourteen fields: the merchant's from `merchant_code`, the amount from
// `order_amount`, the others from the fields of their names, `order_no` and `sign` escaped.
svc::PaymentOrder paymentOrder(const DinpayOrder& order);

// Starts the plug-in with the order in the mode of the settings ("payment.mode", "00"), its
// screens above `presenter`; `answer` hears its one answer.
void start(const DinpayOrder& order, std::shared_ptr<ui::ViewController> presenter,
           std::function<void(const QString& result)> answer);

}  // namespace QVDinpayHandOver
