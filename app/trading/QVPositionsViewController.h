#pragma once

#include <memory>
#include <vector>

#include "app/core/QVScreenKit.h"
#include "app/trading/QVTradingListPage.h"

class QVConfirmAlert;
class QVRestOrderViewController;
class QVTransactionViewController;
struct QVHolds;

// Page 0 of the trading tab, "持仓": the account's open holdings, longs (a whole quantity of 0 or
// more) in section 0 and shorts in section 1, each sorted by converted profit, largest first
// (QVTransactionCell rows). The list comes from the tab (setPositionsArr); the page's one
// request is the close.
//
// - Pull-down (and reloadData) puts the realtime feed online and ends 1 s later.
// - The row's action icon opens the action shade: close (after the confirmation, at market,
//   under the close latch: while a close is out the shade's close does nothing), add (pushes
//   the product detail screen) or stop orders (presents the stop-order screen; once it placed
//   its orders the tab shows its pending orders and its stack pops one screen).
// - A closed holding shows the close notice on the tab; during the guided tour the tour shows
//   its fifth step and the tab moves to its trades. A failed close shows "平仓失败,请稍后再试!".
// - A row tap pushes the product detail screen (during the tour it opens the shade instead).
class QVPositionsViewController : public QVTradingListPage {
 public:
  // `parent`: the trading tab that holds the page (not owned; may be null).
  explicit QVPositionsViewController(QVTransactionViewController* parent = nullptr);
  ~QVPositionsViewController() override;

  QVTransactionViewController* parentsViewController() const { return parent_; }
  void setParentsViewController(QVTransactionViewController* parent) { parent_ = parent; }

  void setPositionsArr(const std::vector<std::shared_ptr<QVHolds>>& holds);
  const std::vector<std::shared_ptr<QVHolds>>& roseArray() const { return roseArray_; }
  const std::vector<std::shared_ptr<QVHolds>>& fallArray() const { return fallArray_; }
  const std::shared_ptr<QVHolds>& selectHold() const { return selectHold_; }

  // Sends the close of selectHold.
  void unwind();
  // Opens the stop-order screen for selectHold.
  void reverseCloseOut();
  // Shows the close confirmation for selectHold.
  void closeOut();
  // Runs the shade's choice for `hold`.
  void handleAction(int index, const std::shared_ptr<QVHolds>& hold);

  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  const std::shared_ptr<QVRestOrderViewController>& stopOrders() const { return stopOrders_; }
  bool isClosing() const { return kit_.isActing(QVAction::Close); }

  // Overridden from QVTradingListPage:
  void refreshView() override;
  void viewDidLoad() override;

  // Overridden from ui::TableViewDataSource:
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForHeaderInSection(ui::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;

 private:
  const std::shared_ptr<QVHolds>& holdAt(const ui::IndexPath& path) const;
  void openShade(QRectF iconRect, std::shared_ptr<QVHolds> hold);
  void pushProductDetail(const QVHolds& hold, bool withPrecision);
  void closeSucceeded();

  QVScreenKit kit_{this};
  QVTransactionViewController* parent_;
  std::vector<std::shared_ptr<QVHolds>> roseArray_;
  std::vector<std::shared_ptr<QVHolds>> fallArray_;
  std::shared_ptr<QVHolds> selectHold_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
  std::shared_ptr<QVRestOrderViewController> stopOrders_;
};
