#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "app/base/QVViewController.h"
#include "platform/ui/containers/table_view.h"

class QVWithdrawalRemitList;
struct QVWithdrawModel;

// The withdrawal slip ("取款信息"), pushed once a withdrawal was created: a grouped table of
// the slip's rows (QVWithdrawalRemitList) with the arrival note as the section's footer. Its
// back item returns to the root of the stack, past the form.
class QVWithdrawalRemitViewController : public QVViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
 public:
  void setWithdrawModel(std::shared_ptr<QVWithdrawModel> model) {
    withdrawModel_ = std::move(model);
  }
  void setPayment_types(std::vector<QStringList> types) { payment_types_ = std::move(types); }
  const std::shared_ptr<QVWithdrawalRemitList>& list() const { return list_; }
  std::shared_ptr<ui::TableView> tableView() const { return tableView_.lock(); }

  void pop();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  QString titleForFooterInSection(ui::TableView& tableView, int section) override;

 private:
  std::shared_ptr<QVWithdrawModel> withdrawModel_;
  std::vector<QStringList> payment_types_;
  std::shared_ptr<QVWithdrawalRemitList> list_;
  std::weak_ptr<ui::TableView> tableView_;
};
