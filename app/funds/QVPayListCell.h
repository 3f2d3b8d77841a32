#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui
struct QVAccountTransaction;

// A row of the fund-transaction list, 59 points: the amount "%.2lf(<asset>)" and below it the
// time at the left, the kind in the middle, the state at 5/3 of the middle; a "#dddddd" line at
// the bottom from 15 points in.
class QVPayListCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("PayListCellID");
  static constexpr double kHeight = 59;

  static std::shared_ptr<QVPayListCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  void fillCellWithQVPay(const QVAccountTransaction& transaction);

  std::shared_ptr<ui::Label> amountLabel() const { return amount_; }
  std::shared_ptr<ui::Label> timeLabel() const { return time_; }
  std::shared_ptr<ui::Label> kindLabel() const { return kind_; }
  std::shared_ptr<ui::Label> stateLabel() const { return state_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> amount_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Label> kind_;
  std::shared_ptr<ui::Label> state_;
  std::shared_ptr<ui::View> line_;
};
