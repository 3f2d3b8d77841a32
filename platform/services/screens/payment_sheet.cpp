/*
 * Asks the person whether to pay an order and hands the yes or no to a callback. install registers
 * show with the shared Payment; show finds a controller to present from and puts the sheet up full
 * screen, or answers false when there is none. Both buttons end in finish, which takes choice_ out
 * of the sheet so that it is answered at most once. The views made in viewDidLoad belong to the
 * view tree and are held here weakly, so layout locks each one before using it.
 */
#include "platform/services/screens/payment_sheet.h"

#include "platform/graphics/font.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kBarHeight = 64;
constexpr double kStatusBarHeight = 20;
constexpr double kInset = 20;
constexpr double kLineHeight = 28;
constexpr double kButtonHeight = 44;
const QColor kBarColor(0x1d, 0x5b, 0x9b);

std::shared_ptr<ui::Button> makeButton(const QString& title, const QColor& background,
                                       const QColor& titleColor) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(titleColor, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(17));
  button->setBackgroundColor(background);
  button->layer().setCornerRadius(5);
  return button;
}

}  // namespace

void PaymentSheet::install() {
  Payment::shared().setAsker(
      [](const PaymentOrder& order, const std::shared_ptr<ui::ViewController>& presenter,
         std::function<void(bool)> choice) { show(order, presenter, std::move(choice)); });
}

std::shared_ptr<PaymentSheet> PaymentSheet::show(
    const PaymentOrder& order, const std::shared_ptr<ui::ViewController>& presenter,
    Choice choice) {
  std::shared_ptr<ui::ViewController> from = presenter;
  if (!from) {
    // The key window may have no root controller, so `from` can still be null after this and is
    // tested again below.
    if (const auto window = ui::Application::shared().keyWindow())
      from = window->rootViewController();
  }
  if (!from) {
    rt::logWarning(QStringLiteral("payment: no screen to show the order on"));
    // The callback still gets its answer here, so the payment is not left waiting for a sheet that
    // never appears.
    if (choice) choice(false);
    return nullptr;
  }
  auto sheet = ui::ViewController::create<PaymentSheet>(order, std::move(choice));
  sheet->setModalPresentationStyle(ui::ModalPresentationStyle::FullScreen);
  from->presentViewController(sheet, true);
  return sheet;
}

PaymentSheet::PaymentSheet(PaymentOrder order, Choice choice)
    : orderData_(std::move(order)), choice_(std::move(choice)) {}

std::shared_ptr<ui::Label> PaymentSheet::addLabel(const QString& text, double fontSize,
                                                  const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(fontSize));
  label->setTextColor(color);
  label->setNumberOfLines(0);
  // The view has to own the label before it is returned: viewDidLoad stores most results straight
  // into weak pointers, which would otherwise expire at once.
  view()->addSubview(label);
  return label;
}

void PaymentSheet::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));

  auto bar = ui::View::create<ui::View>();
  bar->setBackgroundColor(kBarColor);
  view()->addSubview(bar);
  bar_ = bar;
  auto title = addLabel(QStringLiteral("在线支付"), 18, Qt::white);
  title->setTextAlignment(gfx::TextAlignment::Center);
  title_ = title;

  const QColor dark(0x33, 0x33, 0x33);
  order_no_ = addLabel(QStringLiteral("订单号：%1").arg(orderData_.order_no), 15, dark);
  amount_ = addLabel(QStringLiteral("金额：%1 元").arg(orderData_.amount), 15, dark);
  product_ = addLabel(QStringLiteral("商品：%1").arg(orderData_.product_name), 15, dark);
  standIn_ = addLabel(
      QStringLiteral("这是本机的支付插件替身：确认后订单交给支付网关的本地替身，不会真实扣款。"),
      13, QColor(0x99, 0x99, 0x99));

  auto confirmButton = makeButton(QStringLiteral("确认支付"), kBarColor, Qt::white);
  // Neither the weak target nor the plain `this` in the handler owns the sheet, so a button inside
  // its view makes no ownership cycle.
  confirmButton->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                           [this](ui::Control&, const ui::Event*) { confirm(); });
  view()->addSubview(confirmButton);
  confirm_ = confirmButton;
  auto cancelButton = makeButton(QStringLiteral("取消支付"), Qt::white, dark);
  cancelButton->layer().setBorderWidth(0.5);
  cancelButton->layer().setBorderColor(QColor(0xcc, 0xcc, 0xcc));
  cancelButton->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                          [this](ui::Control&, const ui::Event*) { cancel(); });
  view()->addSubview(cancelButton);
  cancel_ = cancelButton;
}

// Stacks the content downwards, with y as the top edge of the next item. In a view 320 wide, inner
// is 280 and the first label starts at 84. Four labels of the minimum height 28 bring y to 220,
// which puts the confirm button at 240 and the cancel button at 296.
void PaymentSheet::viewDidLayoutSubviews() {
  const double width = view()->bounds().width();
  const double inner = width - 2 * kInset;
  if (const auto bar = bar_.lock()) bar->setFrame(QRectF(0, 0, width, kBarHeight));
  if (const auto title = title_.lock())
    title->setFrame(QRectF(0, kStatusBarHeight, width, kBarHeight - kStatusBarHeight));
  double y = kBarHeight + kInset;
  for (const auto& weak : {order_no_, amount_, product_, standIn_}) {
    const auto label = weak.lock();
    // A label that is gone takes no room, and those below it move up.
    if (!label) continue;
    // Short text still gets kLineHeight. Text that wraps and measures 45 gets 45 and pushes
    // everything below it down.
    const double height = std::max(kLineHeight, label->sizeThatFits(QSizeF(inner, 1000)).height());
    label->setFrame(QRectF(kInset, y, inner, height));
    y += height + 6;
  }
  y += kInset;
  if (const auto confirm = confirm_.lock())
    confirm->setFrame(QRectF(kInset, y, inner, kButtonHeight));
  y += kButtonHeight + 12;
  if (const auto cancel = cancel_.lock()) cancel->setFrame(QRectF(kInset, y, inner, kButtonHeight));
}

void PaymentSheet::confirm() {
  finish(true);
}

void PaymentSheet::cancel() {
  finish(false);
}

// The single way out for both buttons; `pay` is passed to the callback unchanged.
void PaymentSheet::finish(bool pay) {
  auto choice = std::move(choice_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly. A second tap
  // while the dismissal is animating then stops at the test below.
  choice_ = nullptr;
  if (!choice) return;
  // A sheet on no presentation (its presenter went away) answers at once.
  if (!presentingViewController()) {
    choice(pay);
    return;
  }
  // The completion captures copies of choice and pay but not `this`, so the answer does not depend
  // on the sheet outliving its dismissal.
  dismissViewControllerAnimated(true, [choice, pay] { choice(pay); });
}

}  // namespace svc
