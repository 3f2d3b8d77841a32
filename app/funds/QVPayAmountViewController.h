#pragma once

#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "app/funds/QVPayStep.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/alert_view.h"

namespace ui {
class Button;
class Label;
class TextField;
}  // namespace ui

class QVPayViewController;

// Step 0 of the deposit flow, "充值金额": the amount in yuan, what it is worth in dollars at the
// server's rate, the bonus it earns and what reaches the account.
//
// - The options (GET "/api/v2/deposits/new") arrive with a verified name: the rate shows
//   ("%@人民币/美元"), the field opens and takes the focus, "下一步" is enabled. Without a name
//   the identity screen comes up from the container's fade controller, its father the
//   container; the step stays locked. A failure shows its status's text; the step stays
//   locked.
// - Every edit recomputes the figures: dollars = yuan ÷ rate, bonus by tier of the dollars,
//   arrival = dollars + bonus, each cut to two decimals, all in double precision; a rate of 0
//   (or none) keeps the figures. The field's text turns red above 1000 dollars.
// - "下一步" checks, against the shown dollar figure: 10 to 1000 dollars, a day's limit of at
//   least 10 left, the figure within the limit. Then the deposit (holding only the typed yuan
//   amount) goes to step 1.
// - A tap on the hot line asks "客服热线" and "拨打" calls it; one alert at a time.
// - Dragging the table hides the keyboard.
class QVPayAmountViewController : public QVViewController,
                                  public QVPayStep,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::AlertViewDelegate {
 public:
  static constexpr int kHotLineAlertTag = 1000;

  explicit QVPayAmountViewController(std::weak_ptr<QVPayViewController> father);
  ~QVPayAmountViewController() override;

  std::shared_ptr<QVPayViewController> fatherVc() const { return father_.lock(); }

  // Asks for the options again.
  void reloadData();
  void nextStep();
  void gotoTel();

  std::shared_ptr<ui::TableView> tableView();
  std::shared_ptr<ui::TextField> rmbTextField();
  std::shared_ptr<ui::Label> dollarLabel();
  std::shared_ptr<ui::Label> bonusLabel();
  std::shared_ptr<ui::Label> recordedLabel();
  std::shared_ptr<ui::Label> rateLabel();
  std::shared_ptr<ui::Button> nextBtn();
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

  // Overridden from QVPayStep:
  std::shared_ptr<QVDepositNew> depositData() const override { return depositData_; }
  std::shared_ptr<QVDepositModel> depositModel() const override { return depositModel_; }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  // Overridden from ui::AlertViewDelegate:
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  enum class Load { Options };

  void getDeopsitData();
  void showOptions(std::shared_ptr<QVDepositNew> options);
  void openIdentity();
  void reloadNumLabel();
  void valueChange();
  static void showErrorCode(int status);

  std::shared_ptr<ui::Label> makeFigureLabel();
  void fillFigureRow(ui::TableViewCell& cell, int row, double height);
  void fillInfoRow(ui::TableViewCell& cell);
  void fillButtonRow(ui::TableViewCell& cell);

  QVScreenKit kit_{this};
  std::weak_ptr<QVPayViewController> father_;
  std::shared_ptr<QVDepositNew> depositData_;
  std::shared_ptr<QVDepositModel> depositModel_;
  std::shared_ptr<ui::AlertView> alertView_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::TextField> rmbTextField_;
  std::shared_ptr<ui::Label> dollarLabel_;
  std::shared_ptr<ui::Label> bonusLabel_;
  std::shared_ptr<ui::Label> recordedLabel_;
  std::shared_ptr<ui::Label> rateLabel_;
  std::shared_ptr<ui::Button> nextBtn_;
};
