/*
 * Turns a press of buy or sell into an order request, or into the login, an error text or the
 * funds alert. postOrder() runs its checks in a fixed order and the first that fails ends the
 * press, so the request is built from texts already known to parse. The screen and kit are held by
 * reference and must outlive this object; the panel is reached weakly from the callbacks, since
 * the answer may come after it is gone.
 */
#include "app/trading/QVOrderPlacement.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/core/QVScreenKit.h"
#include "app/core/widgets/UIAlertViewQuick.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVTradingGuide.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"

namespace {

constexpr int kTradingTab = 2;

// Hundreds of digits read as infinity, which would go out as "inf": not a number to send.
bool isFiniteNumber(const QString& text) {
  return std::isfinite(QLocale::c().toDouble(text));
}

// The pattern also matches an empty text, hence the separate test. "007" passes and goes out as 7,
// "000" fails the zero test, and "1.5" or "-1" fail the pattern.
bool validQuantity(const QString& text) {
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]*$"));
  return !text.isEmpty() && kDigits.match(text).hasMatch() && QLocale::c().toDouble(text) != 0 &&
         isFiniteNumber(text);
}

// Digits are needed on both sides of the point: "1.25" passes, ".5" and "5." do not. Unlike the
// quantity, "0" is accepted.
bool validPrice(const QString& text) {
  static const QRegularExpression kNumber(QStringLiteral("^\\d+(\\.\\d+)?$"));
  return !text.isEmpty() && kNumber.match(text).hasMatch() && isFiniteNumber(text);
}

// The panel keeps its choices as texts and the request takes numbers: "2" becomes 2. Absent and
// unparsable texts both leave `ok` false and give no value.
std::optional<qint64> code(const std::optional<QString>& text) {
  bool ok = false;
  const qint64 value = text ? text->toLongLong(&ok) : 0;
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

// Use this instead of the constructor: weak_from_this() yields an empty pointer unless a
// shared_ptr owns the object, and then the delayed funds alert would not appear and the alert
// would have no delegate.
std::shared_ptr<QVOrderPlacement> QVOrderPlacement::create(ui::ViewController& screen,
                                                           QVScreenKit& kit) {
  return std::make_shared<QVOrderPlacement>(screen, kit);
}

QVOrderPlacement::QVOrderPlacement(ui::ViewController& screen, QVScreenKit& kit)
    : screen_(screen), kit_(kit) {}

QVOrderPlacement::~QVOrderPlacement() {
  // Index 1 is the cancelling button; the click handler acts on 0 only, so teardown cannot push
  // the deposit screen.
  if (fundsAlert_) fundsAlert_->dismissWithClickedButtonIndex(1, false);
}

void QVOrderPlacement::postOrder(QVMarketTradeView& panel,
                                 const std::shared_ptr<QVProduct>& product, bool& canAlert) {
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(screen_);
    return;
  }
  if (!validQuantity(panel.amount())) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入合法数量"));
    return;
  }
  const bool limit = panel.orderType() == QStringLiteral("2");
  if (limit && !validPrice(panel.delegate_price())) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入合法金额"));
    return;
  }
  if (panel.notEnough() && canAlert) {
    // `canAlert` is the caller's own flag, so clearing it lasts beyond this call: the next press
    // skips this branch and sends, even with `notEnough` still set.
    canAlert = false;
    if (panel.isEditing()) {
      panel.endEditing(true);
      // The screen may close within the half second, so the timer holds only a weak pointer.
      rt::dispatch::after(0.5, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->showFundsAlert();
      });
    } else {
      showFundsAlert();
    }
    return;
  }
  panel.endEditing(true);
  const std::weak_ptr<ui::View> weakPanel = panel.shared_from_this();
  const auto enableButtons = [weakPanel] {
    if (const auto view = std::static_pointer_cast<QVMarketTradeView>(weakPanel.lock()))
      view->setOrderButtonsEnabled(true);
  };
  // The price is 0 unless this is a limit order, so text left in the price field is not sent with
  // a market order.
  const bool sent =
      kit_.request()
          .latch(QVAction::Order)
          .finally(enableButtons)
          .send(
              QVOrderTool::ordersCreatWithQty, QLocale::c().toDouble(panel.amount()),
              product ? product->id : std::nullopt, code(panel.side()), code(panel.orderType()),
              code(panel.time()), limit ? QLocale::c().toDouble(panel.delegate_price()) : 0.0,
              std::nullopt,
              [this, weakPanel](int, const net::HeaderFields&, std::shared_ptr<QVOrderModel>) {
                if (const auto view = std::static_pointer_cast<QVMarketTradeView>(weakPanel.lock()))
                  placed(*view);
              },
              [](int status, const net::HeaderFields*, std::shared_ptr<QVError> error,
                 const net::Error&) {
                // A 401 ends the sign-in, which says so itself ("登录失效").
                if (status == 401) return;
                QVHUD::showErrorWithStatus(error && error->error && !error->error->isEmpty()
                                               ? *error->error
                                               : QStringLiteral("下单失败,请稍后再试!"));
              },
              nullptr);
  // When send() reports that nothing went out, the buttons keep their state, as there is no answer
  // to wait for.
  if (sent) panel.setOrderButtonsEnabled(false);
}

// Outside the tour only the quantity is cleared. A missing tab bar or navigation controller skips
// its own step, and the notification is still posted, last.
void QVOrderPlacement::placed(QVMarketTradeView& panel) {
  panel.amountField()->setText(QString());
  if (!QVTradingGuide::isRunning()) return;
  if (auto* tabs = screen_.tabBarController()) tabs->setSelectedIndex(kTradingTab);
  if (auto* navigation = screen_.navigationController())
    navigation->popToRootViewControllerAnimated(false);
  QVNotify::post(QVNotes::LossOrSurplus, nullptr, 0);
}

void QVOrderPlacement::showFundsAlert() {
  fundsAlert_ = UIAlertViewQuick::showWithTitle(
      QStringLiteral("提示信息"), QStringLiteral("您的可用资金不足,是否充值?"), weak_from_this(),
      QStringLiteral("充值"), QStringLiteral("取消"));
}

// The kept pointer tells this alert from others. viewIfLoaded() avoids loading a view just to end
// its editing.
void QVOrderPlacement::alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) {
  if (&alert != fundsAlert_.get() || buttonIndex != 0) return;
  if (const auto& root = screen_.viewIfLoaded()) root->endEditing(true);
  if (auto deposit = QVScreens::shared().make(QVScreenNames::kPayViewController))
    UIViewControllerPush::push(screen_, deposit, true);
}
