#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/funds/QVPayStep.h"

class QVPayViewController;
class QVRemitDetailView;

// Step 3 of the deposit flow, "汇款详情": the online result or the remittance slip of the
// deposit (QVRemitDetailView). "完成" posts "QVPayPresentationWillPop" (object this step), which
// ends the flow.
class QVRemitDetailViewController : public QVViewController, public QVPayStep {
 public:
  QVRemitDetailViewController(std::weak_ptr<QVPayViewController> father,
                              std::shared_ptr<QVDepositModel> depositModel);
  ~QVRemitDetailViewController() override;

  std::shared_ptr<QVPayViewController> fatherVc() const { return father_.lock(); }
  std::shared_ptr<QVRemitDetailView> remitDetailView() const { return remitDetailView_.lock(); }
  void finish();

  // Overridden from QVPayStep:
  std::shared_ptr<QVDepositModel> depositModel() const override { return depositModel_; }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  std::weak_ptr<QVPayViewController> father_;
  std::shared_ptr<QVDepositModel> depositModel_;
  std::weak_ptr<QVRemitDetailView> remitDetailView_;
};
