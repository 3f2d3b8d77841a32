/*
 * Shows the remittance form, checks the payer's account and creates the deposit. The amount comes
 * from the deposit handed over by the previous step, the account from the form. On success the
 * created deposit replaces the stored one and the container is told to move to step 3; on failure
 * an error is shown and the form stays.
 */
#include "app/funds/QVPayingViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/core/NSStringMatch.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPayingView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"

// The container is held weakly, so a step does not keep the flow alive. The payment type must be
// known here because viewDidLoad builds the form from it.
QVPayingViewController::QVPayingViewController(std::weak_ptr<QVPayViewController> father,
                                               qint64 payType)
    : father_(std::move(father)), payType_(payType) {}

QVPayingViewController::~QVPayingViewController() = default;

void QVPayingViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  auto form = ui::View::create<QVPayingView>(payType_);
  QVBind::control(*form->payment_button(), ui::ControlEvent::TouchUpInside, this,
                  &QVPayingViewController::postDeposit);
  view()->addSubview(form);
  payingView_ = form;
}

void QVPayingViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  // The form follows the view's size here because the transition sets the step's frame itself,
  // independently of loading.
  if (const auto form = payingView()) form->setFrame(view()->bounds());
}

void QVPayingViewController::touchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  QVViewController::touchesBegan(touches, event);
  // Ends editing when a touch reaches the controller's view, which puts the keyboard away.
  view()->endEditing(true);
}

void QVPayingViewController::postDeposit() {
  const auto form = payingView();
  if (!form) return;
  const QString account = form->payment_no_field()->text();
  // Rejected just when both patterns fail: a mobile number does not match as an e-mail address but
  // passes through the second test. Each account check applies to its own payment type.
  if (payType_ == QVPaymentType::Alipay && !NSStringMatch::matchEmail(account) &&
      !NSStringMatch::matchMobilePhone(account)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确的支付宝账号"));
    return;
  }
  if (payType_ == QVPaymentType::BankCard && !NSStringMatch::matchBankCard(account)) {
    QVHUD::showErrorWithStatus(QStringLiteral("请输入正确的银行卡号"));
    return;
  }
  // The amount falls back to 0 if the model, its deposit or the amount itself is absent.
  const double yuan =
      depositModel_ && depositModel_->deposit ? depositModel_->deposit->rmb_amount.value_or(0) : 0;
  kit_.request()
      .latch(QVAction::Deposit)
      .send(
          QVDepositTool::depositsWithPayment_type, payType_, std::nullopt, std::nullopt,
          std::optional<QString>(account), yuan,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVDepositModel> created) {
            if (!created) return;
            // Must come before the state change: setPayProcessState(3) asks this step for its
            // deposit while building the next one, and would otherwise pass on the old model.
            depositModel_ = std::move(created);
            // If the container is already gone, the new deposit is stored but no step follows.
            if (const auto father = fatherVc()) father->setPayProcessState(3);
          },
          [](int status, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            // This handler captures nothing and so does not touch the controller; the message is
            // chosen from the status code.
            QVFundsTexts::showErrorCode(QVFundsTexts::kCreateDeposit, status);
          },
          nullptr);
}
