#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/services/payment.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

namespace svc {

// How the local payment plug-in asks the person: a screen presented above the presenter,
// titled "在线支付", with the order's number, amount and product, a line saying that this is
// the local stand-in of the payment plug-in, and "确认支付" / "取消支付". Either button
// dismisses the screen and then answers; the plug-in sends a confirmed order to the gateway.
class PaymentSheet : public ui::ViewController {
 public:
  using Choice = std::function<void(bool pay)>;

  // Makes the sheet the shared Payment's asker.
  static void install();
  // Presents a sheet for `order` above `presenter` (the key window's root without one); with
  // neither it answers "not paid" at once.
  static std::shared_ptr<PaymentSheet> show(const PaymentOrder& order,
                                            const std::shared_ptr<ui::ViewController>& presenter,
                                            Choice choice);

  PaymentSheet(PaymentOrder order, Choice choice);

  std::shared_ptr<ui::Label> orderLabel() const { return order_no_.lock(); }
  std::shared_ptr<ui::Label> amountLabel() const { return amount_.lock(); }
  std::shared_ptr<ui::Label> productLabel() const { return product_.lock(); }
  std::shared_ptr<ui::Button> confirmButton() const { return confirm_.lock(); }
  std::shared_ptr<ui::Button> cancelButton() const { return cancel_.lock(); }

  void confirm();
  void cancel();

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> addLabel(const QString& text, double fontSize, const QColor& color);
  void finish(bool pay);

  PaymentOrder orderData_;
  Choice choice_;
  std::weak_ptr<ui::View> bar_;
  std::weak_ptr<ui::Label> title_;
  std::weak_ptr<ui::Label> order_no_;
  std::weak_ptr<ui::Label> amount_;
  std::weak_ptr<ui::Label> product_;
  std::weak_ptr<ui::Label> standIn_;
  std::weak_ptr<ui::Button> confirm_;
  std::weak_ptr<ui::Button> cancel_;
};

}  // namespace svc
