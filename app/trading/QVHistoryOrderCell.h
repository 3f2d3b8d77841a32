#pragma once

#include "app/trading/QVTransTrustCell.h"

// The row of the all-orders page: the pending-order row (QVTransTrustCell, same texts and
// rules) with a third column between the quantity and the status: the filled quantity ("--"
// when absent) over the average fill price (" -- " when absent), set off from the status by a
// thin "#dddddd" line. The status sits 10 points from the right edge; the blink overlay
// follows the content's edges.
class QVHistoryOrderCell : public QVTransTrustCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("TransHistoryTrustID");

  static std::shared_ptr<QVHistoryOrderCell> cellWithTableView(ui::TableView& tableView);

  QVHistoryOrderCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
  ~QVHistoryOrderCell() override;

  const std::shared_ptr<ui::Label>& successNumberLabel() const { return successNumberLabel_; }
  const std::shared_ptr<ui::Label>& entrustMoneyLabel() const { return entrustMoneyLabel_; }
  const std::shared_ptr<ui::Label>& lineLabel() const { return lineLabel_; }

 protected:
  void initialize() override;
  // Overridden from QVTransTrustCell:
  void fillExtras(const QVOrder* order) override;
  void layoutStatusColumn() override;
  bool blinkFollowsContent() const override { return true; }

 private:
  std::shared_ptr<ui::Label> successNumberLabel_;
  std::shared_ptr<ui::Label> entrustMoneyLabel_;
  std::shared_ptr<ui::Label> lineLabel_;
};
