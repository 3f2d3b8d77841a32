#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/containers/table_view.h"

namespace ui {
class Button;
class TextField;
}  // namespace ui

class QVConfirmAlert;
class QVRadioView;
class QVSurplusView;
struct QVHolds;

// "止盈/止损": a stop-profit order, a stop-loss order or both for one holding, presented in its
// own navigation stack by the positions page, the position detail screen and the product
// screen's holding panel (QVHoldingActions::openStopOrders). One table holds the form: the
// holding (QVTransDetailCell), its average price, the quantity with "－" and "＋", the
// stop-profit and stop-loss editors (QVSurplusView), the validity (QVRadioView), the note and
// "提交".
//
// Submit, in this order: no stop price at all: "请输入止盈/止损价格"; the quantity: empty
// "数量不能为空", not digits "请输入合法数量", below 1 "数量不能少于1个", above the holding
// "最多%ld个"; a stop price that is not a positive number: "止盈输入不合法" / "止损输入不合法";
// against the latest price |value ÷ q|: a long's stop-profit must lie above it
// ("止盈价应大于最新价") and its stop-loss below ("止损价应小于最新价"), a short's the other way
// round ("止盈价应小于最新价", "止损价应大于最新价"). Then the alert "注意"; "确定" sends each stop
// that is set at once (the stop-profit a limit order with "price", the stop-loss a stop order
// with "stop_px", the side against the holding's, the prices as typed), with "提交" disabled
// and the progress up until every request has answered.
//
// When every stop sent succeeded ("止损成功" when a stop-loss was among them) the dismissed
// block runs once and the screen dismisses itself. A failed stop shows the server's text
// after the stop's name ("止盈: …"); the screen stays with its input, except that a stop that
// was placed is emptied so it is not sent twice. The close item dismisses without anything.
class QVRestOrderViewController : public QVViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
 public:
  static constexpr int kRowCount = 10;

  QVRestOrderViewController();
  ~QVRestOrderViewController() override;

  const std::shared_ptr<QVHolds>& hold() const { return hold_; }
  void setHold(std::shared_ptr<QVHolds> hold);
  const QString& productID() const { return productID_; }
  void setProductID(const QString& productID) { productID_ = productID; }
  const std::function<void()>& dismissedBlock() const { return dismissedBlock_; }
  void setDismissedBlock(std::function<void()> block) { dismissedBlock_ = std::move(block); }

  void dismissVC();
  void subNum();
  void addNum();
  void numChange();
  void reverseCloseOut();
  // Validates the quantity and the stop prices; shows the first failure's text.
  bool judgeCommit();
  void killKeyboard();

  std::shared_ptr<ui::TableView> tableView();
  const std::shared_ptr<ui::TextField>& numTextField() const { return numTextField_; }
  const std::shared_ptr<QVSurplusView>& surplusView() const { return surplusView_; }
  const std::shared_ptr<QVSurplusView>& lossView() const { return lossView_; }
  const std::shared_ptr<QVRadioView>& radioView() const { return radioView_; }
  const std::shared_ptr<ui::Button>& reverseCloseOutBtn() const { return reverseCloseOutBtn_; }
  const std::shared_ptr<QVConfirmAlert>& confirmation() const { return confirmation_; }
  bool isChange() const { return isChange_; }
  bool isSubmitting() const { return kit_.isActing(QVAction::StopOrder); }

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Overridden from ui::TableViewDataSource:
  int numberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) override;
  // Overridden from ui::TableViewDelegate:
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  std::shared_ptr<ui::TableViewCell> buildRow(int row);
  void buildQuantityRow(ui::View& content);
  void buildEditorRow(ui::View& content, int kind);
  void changeViewHeight();
  // The stop-loss editor's change block: raises the table above the keyboard.
  void raiseForLoss();
  // The quantity field's whole number when it is digits only.
  std::optional<qint64> quantity() const;
  qint64 holdingSize() const;
  double latestPrice() const;
  void sendStops();
  void stopAnswered();
  void dismissSelf();

  QVScreenKit kit_{this};
  std::shared_ptr<QVHolds> hold_;
  QString productID_;
  std::function<void()> dismissedBlock_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::TextField> numTextField_;
  bool numFilled_ = false;
  std::shared_ptr<QVSurplusView> surplusView_;
  std::shared_ptr<QVSurplusView> lossView_;
  std::shared_ptr<QVRadioView> radioView_;
  std::shared_ptr<ui::Button> reverseCloseOutBtn_;
  std::shared_ptr<QVConfirmAlert> confirmation_;
  bool isChange_ = false;

  // The stops of the submission that is out.
  int pendingStops_ = 0;
  bool lossPlaced_ = false;
  // The failure text of each stop (by QVSurplusView kind), empty when it did not fail.
  std::array<QString, 2> stopFailures_;
};
