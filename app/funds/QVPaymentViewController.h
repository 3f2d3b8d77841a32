#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/core/QVScreenKit.h"
#include "app/funds/QVPayStep.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Button;
}

class QVPayViewController;

// Step 1 of the deposit flow, "支付方式": the channels of the options, UnionPay online chosen
// at first, and "去充值".
//
// - Rows show the options' entries by position 3, 0, 1, 2 (UnionPay online, Alipay, bank card,
//   WeChat); options with fewer entries show the positions they have, and rows after the
//   fourth show position 0 again. A tap on a row's mark selects that row alone; WeChat cannot
//   be chosen.
// - "去充值" with Alipay or a bank card moves to the remittance form (step 2) and sends
//   nothing. With UnionPay it creates the deposit (POST, "正在发送在线支付请求..."), fetches
//   its gateway order and starts the payment plug-in from the container's fade controller.
//   One tap pays once: further taps do nothing until the plug-in starts or a request fails.
//   After a failed order fetch the next tap fetches that deposit's order again rather than
//   creating another deposit.
// - The plug-in's answer removes the fade controller and shows "提示" ("支付成功",
//   "用户取消支付", "支付失败", or no message for any other answer); anything but "success"
//   marks the deposit not paid. "确定" moves to the result (step 3).
// - An answer that arrives once the flow moved on or closed starts nothing.
class QVPaymentViewController : public ui::ViewController,
                                public QVPayStep,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::AlertViewDelegate {
 public:
  explicit QVPaymentViewController(std::weak_ptr<QVPayViewController> father);
  ~QVPaymentViewController() override;

  std::shared_ptr<QVPayViewController> fatherVc() const { return father_.lock(); }
  void setDepositData(std::shared_ptr<QVDepositNew> options);
  void setDepositModel(std::shared_ptr<QVDepositModel> model) { depositModel_ = std::move(model); }
  long long paymentTag() const { return paymentTag_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }
  std::shared_ptr<ui::Button> nextBtn() const { return nextBtn_.lock(); }
  // The position in the options of each row.
  const std::vector<int>& rowPositions() const { return rowPositions_; }

  void nextStep();
  void dinPayWithOrderID(std::optional<qint64> depositID);
  // The plug-in's answer.
  void paymentResult(const QString& result);

  // Overridden from QVPayStep:
  std::shared_ptr<QVDepositNew> depositData() const override { return depositData_; }
  std::shared_ptr<QVDepositModel> depositModel() const override { return depositModel_; }
  qint64 payType() const override { return payType_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  void layoutView();
  void selectCode(long long code);
  void payOnline();
  bool isCurrentStep() const;

  QVScreenKit kit_{this};
  std::weak_ptr<QVPayViewController> father_;
  std::shared_ptr<QVDepositNew> depositData_;
  std::shared_ptr<QVDepositModel> depositModel_;
  qint64 payType_ = 0;
  long long paymentTag_ = 3;
  std::vector<int> rowPositions_;
  std::weak_ptr<ui::TableView> tableView_;
  std::weak_ptr<ui::Button> nextBtn_;
  // Out from "去充值" until the plug-in starts or a request fails.
  std::shared_ptr<const void> paying_;
  bool fetchingOrder_ = false;
  std::shared_ptr<ui::AlertView> resultAlert_;
};
