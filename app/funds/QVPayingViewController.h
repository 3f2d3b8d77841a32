#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/funds/QVPayStep.h"

class QVPayViewController;
class QVPayingView;

// Step 2 of the deposit flow, "进行充值": the account an offline remittance is paid from.
//
// - "生成汇款单" checks the account: an Alipay account is an e-mail address or a mobile number
//   ("请输入正确的支付宝账号"), a bank card 16 or 19 digits ("请输入正确的银行卡号"). Then it
//   creates the deposit (POST "payment_type", "payment_no" as typed, "rmb_amount" of step 0),
//   without a HUD; one tap creates one deposit. The created deposit goes to the remittance
//   detail (step 3). A failure shows its status's text and keeps the form as typed.
// - A touch outside the controls hides the keyboard.
class QVPayingViewController : public QVViewController, public QVPayStep {
 public:
  QVPayingViewController(std::weak_ptr<QVPayViewController> father, qint64 payType);
  ~QVPayingViewController() override;

  std::shared_ptr<QVPayViewController> fatherVc() const { return father_.lock(); }
  void setDepositModel(std::shared_ptr<QVDepositModel> model) { depositModel_ = std::move(model); }
  std::shared_ptr<QVPayingView> payingView() const { return payingView_.lock(); }

  void postDeposit();

  // Overridden from QVPayStep:
  std::shared_ptr<QVDepositModel> depositModel() const override { return depositModel_; }
  qint64 payType() const override { return payType_; }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

 private:
  QVScreenKit kit_{this};
  std::weak_ptr<QVPayViewController> father_;
  qint64 payType_;
  std::shared_ptr<QVDepositModel> depositModel_;
  std::weak_ptr<QVPayingView> payingView_;
};
